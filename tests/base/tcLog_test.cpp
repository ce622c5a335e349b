// Log sinks: dropped without a sink, debug lines only with the switch, the file sink appends line by line,
// turns over at its size limit and never follows a link in its place.
#include "base/tcLog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace {
std::string read_all(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Leaves the process-wide log as every other test expects it: no file, no sinks, default limit, no debug.
struct tcLogReset
{
    ~tcLogReset()
    {
        tcLogFile::stop();
        tc_set_log_sinks(nullptr, nullptr);
        tcLogFile::set_size_limit(tcLogFile::kDefaultSizeLimit);
        tc_set_log_debug(false);
    }
};
} // namespace

TEST(tcLog, FileSinkTruncatesAtStartThenAppends)
{
    tcLogReset reset;
    QTemporaryDir dir;
    std::string path = dir.filePath("skin.log").toStdString();
    {
        std::ofstream old(path);
        old << "old text\n";
    }
    tcLogFile::start(path);
    EXPECT_EQ(read_all(path), "");
    tc_log(kLogError, nullptr, "RX UNKNOWN MSGID: %04X\n", 0x1234);
    tc_slog("short %s\n", "line");
    EXPECT_EQ(read_all(path), "RX UNKNOWN MSGID: 1234\nshort line\n");
    tcLogFile::attach(path); // the same file: nothing truncated
    tc_slog("third\n");
    EXPECT_EQ(read_all(path), "RX UNKNOWN MSGID: 1234\nshort line\nthird\n");
    tc_set_log_sinks(nullptr, nullptr);
    tc_slog("dropped\n");
    EXPECT_EQ(read_all(path), "RX UNKNOWN MSGID: 1234\nshort line\nthird\n");
}

TEST(tcLog, DebugLinesOnlyWithTheSwitch)
{
    tcLogReset reset;
    QTemporaryDir dir;
    const std::string path = dir.filePath("skin.log").toStdString();
    tcLogFile::start(path);
    tc_log(kLogDebug, nullptr, "RX MSGID: %04X  settings\n", 0x4000);
    EXPECT_EQ(read_all(path), "");
    tc_set_log_debug(true);
    tc_log(kLogDebug, nullptr, "RX MSGID: %04X  settings\n", 0x4000);
    EXPECT_EQ(read_all(path), "RX MSGID: 4000  settings\n");
}

TEST(tcLog, FileTurnsOverAtItsLimitKeepingTheLatestLines)
{
    tcLogReset reset;
    QTemporaryDir dir;
    const std::string path = dir.filePath("skin.log").toStdString();
    tcLogFile::set_size_limit(10000);
    tcLogFile::start(path);
    for (int i = 0; i < 5000; ++i)
        tc_slog("line %05d\n", i); // 11 bytes each: 55,000 in all
    const std::string now = read_all(path);
    const std::string before = read_all(path + ".1");
    EXPECT_LE(now.size(), 10000u);
    EXPECT_LE(before.size(), 10000u);
    EXPECT_GT(before.size(), 10000u - 11);
    EXPECT_EQ(now.substr(now.size() - 11), "line 04999\n");
    // The two files meet where the turn happened: no line lost or cut there.
    const int last_before = std::stoi(before.substr(before.size() - 6, 5));
    EXPECT_EQ(now.substr(0, 11), QString::asprintf("line %05d\n", last_before + 1).toStdString());
}

TEST(tcLog, LinkInTheLogsPlaceIsNotFollowed)
{
    tcLogReset reset;
    QTemporaryDir dir;
    const std::string target = dir.filePath("elsewhere").toStdString();
    {
        std::ofstream t(target);
        t << "keep\n";
    }
    const std::string path = dir.filePath("skin.log").toStdString();
    ASSERT_TRUE(QFile::link(QString::fromStdString(target), QString::fromStdString(path)));
    tcLogFile::start(path);
    tc_slog("planted\n");
    EXPECT_EQ(read_all(target), "keep\n");
}
