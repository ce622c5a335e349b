// Log sinks: dropped without a sink, the file sink appends one line per call.
#include "base/tcLog.h"

#include <gtest/gtest.h>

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
} // namespace

TEST(tcLog, FileSinkTruncatesAtStartThenAppends)
{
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
    tc_set_log_sinks(nullptr, nullptr);
    tc_slog("dropped\n");
    EXPECT_EQ(read_all(path), "RX UNKNOWN MSGID: 1234\nshort line\n");
}
