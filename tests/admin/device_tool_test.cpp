// sondrel-tool device, run as a process against a scratch home folder: the files it writes are the
// console's (read back with the device classes), owner-only; bad names, addresses and labels are refused.
#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
// Outcome of one tool run: the exit code and both output streams, decoded with the local 8-bit
// codec.
struct ToolRun
{
    int code;
    QString out;
    QString err;
};

class DeviceTool : public ::testing::Test
{
protected:
    // Runs the tool's "device" subcommand with HOME set to the scratch folder and XDG_CONFIG_HOME
    // removed, so every file the tool writes lands under m_home. A run lasting more than 60 s
    // returns code -1 with "did not finish" in err, which fails every code check below.
    ToolRun tool(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        env.remove("XDG_CONFIG_HOME");
        p.setProcessEnvironment(env);
        p.start(SONDREL_TOOL, QStringList{"device"} + args);
        if (!p.waitForFinished(60000))
            return {-1, {}, "did not finish"};
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }
    // Builds the maps folder of a data folder under Documents/Melkar in the scratch home. The
    // default "sondrel" is the folder the tool uses when no -data is given, as the second test
    // shows.
    QDir maps(const QString& data = "sondrel") const
    {
        return QDir(m_home.path() + "/Documents/Melkar/" + data + "/maps");
    }

    // Each test gets a new folder, and it is removed with the fixture, so no test sees another
    // test's device files.
    QTemporaryDir m_home;
};
} // namespace

TEST_F(DeviceTool, AddListLabelRemoveAsTheConsoleWritesThem)
{
    ToolRun r = tool({"add", "Studio_1 FM", "10. 1. 2.3  "});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString path = maps().filePath("Studio_1 FM.cfg");
    struct stat st = {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0);
    // After masking with 0777, only the owner's read and write bits may be set.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    {
        tcDeviceList list(maps());
        ASSERT_EQ(list.load(), 1);
        EXPECT_EQ(list.entry(0)->address(), "10.1.2.3");
        // Label 7 was never set, so it must read as the console's default for the eighth label.
        EXPECT_EQ(list.entry(0)->label(7), "Proc. H");
    }

    r = tool({"labels", "Studio_1 FM", "Main", "", "Talk"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Setting "Main", "", "Talk" fills labels A to C, and the empty argument leaves B at its
    // default. D is not given and keeps its default too. The tool prints one line per label
    // letter, a tab, then the text; startsWith is used because E to H follow.
    EXPECT_TRUE(r.out.startsWith("A\tMain\nB\tProc. B\nC\tTalk\nD\tProc. D\n")) << r.out.toStdString();
    // Adding an existing device changes its address and keeps its labels.
    ASSERT_EQ(tool({"add", "Studio_1 FM", "10.1.2.4"}).code, 0);
    ASSERT_EQ(tool({"add", "Backup", "192.168.0.9"}).code, 0);
    // Another letter case is the same device name: refused, not a second entry.
    r = tool({"add", "BACKUP", "192.168.0.10"});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains("is taken by the device \"Backup\"")) << r.err.toStdString();
    {
        tcDeviceEntry e("Studio_1 FM", maps());
        EXPECT_EQ(e.address(), "10.1.2.4");
        EXPECT_EQ(e.label(0), "Main");
        EXPECT_EQ(e.label(2), "Talk");
    }
    r = tool({"list"});
    ASSERT_EQ(r.code, 0);
    // Each line is the name, a tab, then the address, sorted by name, so "Backup" comes before
    // "Studio_1 FM".
    EXPECT_EQ(r.out, "Backup\t192.168.0.9\nStudio_1 FM\t10.1.2.4\n");

    ASSERT_EQ(tool({"remove", "Backup"}).code, 0);
    EXPECT_FALSE(QFile::exists(maps().filePath("Backup.cfg")));
    // The file is already gone, so a second remove of the same name exits 1.
    EXPECT_EQ(tool({"remove", "Backup"}).code, 1);
}

TEST_F(DeviceTool, DataFolderOptionAndTheSelectedDevice)
{
    ASSERT_EQ(tool({"-data", "bench", "add", "U", "127.0.13.7"}).code, 0);
    EXPECT_TRUE(QFile::exists(maps("bench").filePath("U.cfg")));
    EXPECT_FALSE(QFile::exists(maps().filePath("U.cfg")));
    // Writes the console's store with a DEVICE name of "U". The list must then mark that device as
    // selected in a third column.
    QFile config(m_home.path() + "/Documents/Melkar/bench/Sondrel_zephan.ini");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<INI><DEVICE name=\"U\"/></INI>");
    config.close();
    ToolRun r = tool({"list", "-data", "bench"});
    EXPECT_EQ(r.out, "U\t127.0.13.7\tselected\n");
}

TEST_F(DeviceTool, RefusesWhatTheConsoleWouldRefuse)
{
    // One refusal: the arguments, the expected exit code, and a fragment the error stream must
    // contain.
    struct Case
    {
        QStringList args;
        int code;
        const char* message;
    } const cases[] = {
        {{"add", "Studio-1", "10.1.2.3"}, 2, "is not a device name"},
        {{"add", "..", "10.1.2.3"}, 2, "is not a device name"},
        {{"add", "a\\b", "10.1.2.3"}, 2, "is not a device name"},
        {{"add", QString(41, 'a'), "10.1.2.3"}, 2, "is not a device name"},
        {{"add", "U", "10.1.2"}, 2, "is not a dotted IPv4 address"},
        {{"add", "U", "10.1.2.256"}, 2, "is not a dotted IPv4 address"},
        {{"add", "U", "300.1.2.3"}, 2, "is not a dotted IPv4 address"},
        {{"add", "U", "192.168.1."}, 2, "is not a dotted IPv4 address"},
        {{"add", "   ", "10.1.2.3"}, 2, "needs at least one letter"},
        {{"labels", "U", "123456789"}, 2, "longer than 8 characters"},
        {{"labels", "nobody"}, 1, "no device \"nobody\""},
        {{"frobnicate"}, 2, "usage:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ToolRun r = tool(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    // No refused case may leave any file, hidden ones included, in the default maps folder.
    EXPECT_TRUE(maps().entryList(QDir::Files | QDir::Hidden).isEmpty());
}
