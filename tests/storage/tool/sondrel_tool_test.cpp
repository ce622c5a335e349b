// sondrel-tool's storage commands, run as a process: output formats, exit codes, help, a full disk, names
// the files cannot hold.
#include "common/file_tree.h"
#include "common/full_disk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <map>

namespace {
// Result of one tool run: code is the exit code, or -1 when the process did not finish within 60
// s; out and err hold the raw bytes of stdout and stderr.
struct ToolRun
{
    int code;
    QByteArray out;
    QByteArray err;
};

// home, when given, becomes HOME: the console's data folders then lie in home/Documents/Melkar.
ToolRun tool(const QStringList& args, const QString& cwd = QString(), const QString& home = QString())
{
    QProcess p;
    if (!cwd.isEmpty())
        p.setWorkingDirectory(cwd);
    if (!home.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        // The XDG variables are dropped so that inherited values cannot point the tool's
        // configuration or documents folders away from the given home.
        env.remove("XDG_CONFIG_HOME");
        env.remove("XDG_DOCUMENTS_DIR");
        p.setProcessEnvironment(env);
    }
    p.start(SONDREL_TOOL, args);
    // On a timeout, err carries the message and out stays empty, and QProcess's destructor ends
    // the still-running process.
    if (!p.waitForFinished(60000))
        return {-1, {}, "did not finish"};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Returns the literal "<missing>" when the file cannot be opened, so a file that was absent before
// a failed write and is still absent compares equal.
QByteArray bytes_of(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

// Both the JSON and the tab-separated listing are checked: JSON with every text of every
// parameter, then TSV with one header line and one row per parameter.
TEST(SondrelTool, ParamsJsonListsBothTablesInOrder)
{
    ToolRun r = tool({"params", "--json", "--all-texts"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QJsonParseError error;
    QJsonObject doc = QJsonDocument::fromJson(r.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    QJsonArray processor = doc["processor"].toArray();
    QJsonArray globals = doc["globals"].toArray();
    ASSERT_EQ(processor.size(), 96);
    ASSERT_EQ(globals.size(), 2);
    // "Input Gain": the level table, -36 dB at index 68, +12 dB at 164, 0 dB at 140.
    QJsonObject gain = processor[0].toObject();
    EXPECT_EQ(gain["id"].toInt(), 258);
    EXPECT_EQ(gain["name"].toString(), "Input Gain");
    EXPECT_EQ(gain["type"].toString(), "float");
    EXPECT_EQ(gain["min_raw"].toInt(), 68);
    EXPECT_EQ(gain["max_raw"].toInt(), 164);
    EXPECT_EQ(gain["default_raw"].toInt(), 140);
    EXPECT_EQ(gain["default_text"].toString(), "  0.0 dB");
    QJsonArray texts = gain["texts"].toArray();
    // 97 texts, one for each raw value from 68 to 164 inclusive (164 - 68 + 1).
    ASSERT_EQ(texts.size(), 97);
    EXPECT_EQ(texts[0].toString(), "-36.0 dB");
    EXPECT_EQ(texts[96].toString(), "+12.0 dB");
    // What travels on the wire for those raw values: the engineering value in dB.
    QJsonArray wire = gain["wire"].toArray();
    ASSERT_EQ(wire.size(), 97);
    EXPECT_EQ(wire[0].toDouble(), -36.0);
    // Index 72 is raw value 68 + 72 = 140, the default, so the wire value there is 0 dB.
    EXPECT_EQ(wire[72].toDouble(), 0.0);
    EXPECT_EQ(wire[96].toDouble(), 12.0);
    // The last processor parameter has bracketed index texts, such as "[7]" for raw value 7.
    EXPECT_EQ(processor[95].toObject()["texts"].toArray()[7].toString(), "[7]");
    EXPECT_EQ(globals[0].toObject()["type"].toString(), "bool");
    EXPECT_FALSE(globals[1].toObject().contains("texts")); // "RemotePw" spans 2^32 values

    ToolRun tsv = tool({"params"});
    ASSERT_EQ(tsv.code, 0);
    QList<QByteArray> lines = tsv.out.trimmed().split('\n');
    // One header line, 96 processor rows and 2 global rows.
    ASSERT_EQ(lines.size(), 1 + 96 + 2);
    // Id 258 is printed in hex as 0x0102, followed by min, max and default raw values and the
    // default text.
    EXPECT_EQ(lines[1], "processor\t0x0102\tInput Gain\tfloat\t68\t164\t140\t  0.0 dB");
}

TEST(SondrelTool, PresetNewShowPackAndList)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("fav/Sub");
    ASSERT_EQ(tool({"preset", "new", "Morning Show", "fav/a.qzl"}, dir.path()).code, 0);
    ASSERT_EQ(tool({"preset", "new", "Late", "fav/Sub/b.qzl", "--sg-flag", "7"}, dir.path()).code, 0);

    ToolRun show = tool({"preset", "show", "fav/Sub/b.qzl"}, dir.path());
    ASSERT_EQ(show.code, 0) << show.err.toStdString();
    QList<QByteArray> lines = show.out.trimmed().split('\n');
    // Five header lines (name, sg_flag, and the lines up to index 4), then one row per processor
    // parameter.
    ASSERT_EQ(lines.size(), 5 + 96);
    EXPECT_EQ(lines[0], "name\tLate");
    EXPECT_EQ(lines[1], "sg_flag\t7\tGUI Lite mapver=7");
    EXPECT_TRUE(lines[3].startsWith("crc_follow_io\t")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith("\t3"));
    // lines[5 + 6] is the seventh parameter row.
    EXPECT_EQ(lines[5 + 6], "0x0180\tOutput Gain\t- 6.0 dB");

    // Entry paths in the package are relative to the folder given to build: "fav/Sub/b.qzl" is
    // listed as "Sub/b.qzl".
    ASSERT_EQ(tool({"pkg", "build", "fav", "Show.pkg"}, dir.path()).code, 0);
    ToolRun list = tool({"pkg", "list", "Show.pkg"}, dir.path());
    ASSERT_EQ(list.code, 0);
    EXPECT_EQ(list.out, "706\ta.qzl\n"
                        "698\tSub/b.qzl\n");

    // Exit code 2 marks a refused command line or argument (a colon in the name, a name one
    // character longer than 40, --all-texts without --json, a missing subcommand); 1 marks a file
    // that is missing or of the wrong kind.
    struct Case
    {
        QStringList args;
        int code;
    } failures[] = {
        {{"preset", "new", "a:b", "x.qzl"}, 2},
        {{"preset", "new", "12345678901234567890123456789012345678901", "x.qzl"}, 2},
        {{"preset", "show", "missing.qzl"}, 1},
        {{"preset", "show", "Show.pkg"}, 1},
        {{"fpp", "list", "Show.pkg"}, 1},
        {{"pkg", "list", "fav/a.qzl"}, 1},
        {{"pkg", "build", "nowhere", "x.pkg"}, 1},
        {{"sgmap", "show", "fav/a.qzl"}, 1},
        {{"params", "--all-texts"}, 2},
        {{"preset"}, 2},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ToolRun r = tool(c.args, dir.path());
        EXPECT_EQ(r.code, c.code);
        // Each failure writes only to stderr and leaves stdout empty.
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// Writes a package by hand, with a 16-byte header and one entry record whose length byte is the
// 11-byte path, followed by the path itself.
TEST(SondrelTool, PackageNamesArePrintedWithoutControlCharacters)
{
    // A package entry named with a terminal escape and a line feed: listed with "?" in their place.
    QTemporaryDir dir;
    const QByteArray path = "x\x1b[2J\ny.qzl";
    QByteArray pkg = QByteArray::fromHex("bbbbaaaa") + QByteArray(12, '\0');
    pkg += QByteArray::fromHex("cdab") + char(path.size()) + '\0' + QByteArray(4, '\0') + path;
    QFile f(dir.filePath("Odd.pkg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pkg);
    f.close();
    ToolRun list = tool({"pkg", "list", "Odd.pkg"}, dir.path());
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    // The escape byte and the line feed each become "?", so the listed name stays on one line.
    EXPECT_EQ(list.out, "0\tx?[2J?y.qzl\n");
}

TEST(SondrelTool, SgmapRoundTripAndShow)
{
    QTemporaryDir dir;
    QString xml = QString(SONDREL_SOURCE_DIR) + "/data/Sondrel_sgmap.xml";
    // The XML is encoded to binary and decoded back; the decoded bytes must equal the source file
    // exactly.
    ASSERT_EQ(tool({"sgmap", "encode", xml, "m.bin"}, dir.path()).code, 0);
    ToolRun decoded = tool({"sgmap", "decode", "m.bin"}, dir.path());
    QFile source(xml);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(decoded.out, source.readAll());

    ToolRun show = tool({"sgmap", "show", "m.bin"}, dir.path());
    ASSERT_EQ(show.code, 0) << show.err.toStdString();
    EXPECT_TRUE(show.err.isEmpty());
    // show prints product and mapver lines first, then each table with its offset and the values
    // of each of its entries.
    EXPECT_TRUE(show.out.startsWith("product\tSondrel\nmapver\t1\n"));
    EXPECT_TRUE(show.out.contains(
        "table 1\tBass\toffset -5\n  0x128A\tShelf EQ 3 Lift\trelative\t-5,-4,-3,-2,-1,0,1,2,3,4,5\n"));
}

TEST(SondrelTool, EveryCommandHasHelp)
{
    // Each command's --help exits 0 and prints its usage on stdout.
    for (const char* command : {"params", "preset", "sgmap", "pkg", "fpp"}) {
        SCOPED_TRACE(command);
        ToolRun r = tool({command, "--help"});
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.out.startsWith("usage: sondrel-tool ")) << r.out.toStdString();
    }
}

TEST(SondrelTool, ConfigSetsAndReadsKeysOfTheApplicationStore)
{
    QTemporaryDir home;
    // Runs "config -data bench" with HOME set to the temporary folder and trims stdout; unlike
    // tool(), it leaves XDG_DOCUMENTS_DIR in place.
    auto run = [&](const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.remove("XDG_CONFIG_HOME");
        p.setProcessEnvironment(env);
        p.start(SONDREL_TOOL, QStringList{"config", "-data", "bench"} + args);
        p.waitForFinished(60000);
        return ToolRun{p.exitCode(), p.readAllStandardOutput().trimmed(), p.readAllStandardError()};
    };
    // get on a key that was never set exits 1.
    EXPECT_EQ(run({"get", "DEVICE", "name"}).code, 1) << "a missing key prints nothing";
    ASSERT_EQ(run({"set", "DEVICE", "name", "Stand_in"}).code, 0);
    ASSERT_EQ(run({"set", "OPTIONS", "ONLINE", "1"}).code, 0);
    EXPECT_EQ(run({"get", "DEVICE", "name"}).out, "Stand_in");
    // -data picks the subfolder under Documents/Melkar in which the store lies.
    const QString store = home.filePath("Documents/Melkar/bench/Sondrel_zephan.ini");
    EXPECT_EQ(run({"path"}).out, store.toUtf8());
    EXPECT_TRUE(QFile::exists(store));
    // set without a key and value is refused as a usage error.
    EXPECT_EQ(run({"set", "DEVICE"}).code, 2);
}

// Every write command is run on a filled disk: each must exit 1, name the file together with the
// system's error text, leave the file's old bytes or its absence unchanged, and leave no new entry
// in the tree.
TEST(SondrelTool, AFullDiskFailsNamingTheFileAndKeepsTheOldOne)
{
    tcTmpfsMount disk(1024);
    // The test is skipped, not failed, when the mount cannot be made.
    if (!disk.ok())
        GTEST_SKIP() << disk.skip_reason();
    const QString root = disk.path();
    // Both cwd and HOME are root in each run, so the data folder lies under root.
    const QString data = root + "/Documents/Melkar/sondrel";
    struct Case
    {
        const char* what;
        QList<QStringList> prepare; // run while there is room
        QStringList args;           // run on the full disk
        QString file;               // what args writes
    } cases[] = {
        {"preset new",
         {{"preset", "new", "Old", root + "/a.qzl"}},
         {"preset", "new", "New", root + "/a.qzl"},
         root + "/a.qzl"},
        {"device add, existing device",
         {{"device", "add", "Studio", "10.0.0.1"}},
         {"device", "add", "Studio", "10.0.0.2"},
         data + "/maps/Studio.cfg"},
        {"device add, new device", {}, {"device", "add", "Other", "10.0.0.3"}, data + "/maps/Other.cfg"},
        {"device labels", {}, {"device", "labels", "Studio", "Talk"}, data + "/maps/Studio.cfg"},
        {"config set",
         {{"config", "set", "DEVICE", "name", "Studio"}},
         {"config", "set", "DEVICE", "name", "Other"},
         data + "/Sondrel_zephan.ini"},
        {"pkg build",
         {{"preset", "new", "Packed", "fav/p.qzl"}, {"pkg", "build", "fav", root + "/Show.pkg"}},
         {"pkg", "build", "fav", root + "/Show.pkg"},
         root + "/Show.pkg"},
    };
    QDir(root).mkpath("fav");
    // Every prepare step runs before any case is tried: "device labels" has no step of its own and
    // relies on the Studio.cfg written by the "device add, existing device" step.
    for (const Case& c : cases)
        for (const QStringList& args : c.prepare)
            ASSERT_EQ(tool(args, root, root).code, 0) << c.what;
    std::map<QString, QByteArray> before;
    for (const Case& c : cases)
        before[c.what] = bytes_of(c.file);
    // Makes sure the prepare steps really produced a file, so the comparison below is not between
    // two "<missing>" markers.
    ASSERT_NE(before["device add, existing device"], "<missing>");
    ASSERT_TRUE(disk.fill());
    // The tree is taken after fill, so any temporary file created by a failed write shows up as a
    // difference.
    const QStringList tree = tree_of(root);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToolRun r = tool(c.args, root, root);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains("Cannot write \"" + c.file.toUtf8() + "\": No space left on device"))
            << r.err.toStdString();
        EXPECT_EQ(bytes_of(c.file), before[c.what]);
    }
    EXPECT_EQ(tree_of(root), tree) << "no temporary file left behind";
}

// Names the store or a device file cannot hold are refused with exit 2 and a message, and neither
// file nor the folder tree changes; values with control characters are still stored.
TEST(SondrelTool, NamesTheFilesCannotHoldAreRefused)
{
    QTemporaryDir home;
    ASSERT_EQ(tool({"config", "set", "DEVICE", "name", "Studio"}, home.path(), home.path()).code, 0);
    ASSERT_EQ(tool({"device", "add", "Studio", "10.0.0.1"}, home.path(), home.path()).code, 0);
    const QString store = home.filePath("Documents/Melkar/sondrel/Sondrel_zephan.ini");
    const QString device = home.filePath("Documents/Melkar/sondrel/maps/Studio.cfg");
    const QByteArray store_before = bytes_of(store);
    const QByteArray device_before = bytes_of(device);
    // Snapshot taken after the two valid writes; every refused case is compared against it.
    const QStringList tree = tree_of(home.path(), QDir::AllEntries);
    struct Case
    {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"config", "set", "B<x", "k", "v"}, "\"B<x\" is not a name the configuration store can hold"},
        {{"config", "set", "DEVICE", "a:b", "v"}, "\"a:b\" is not a name"},
        {{"config", "set", "1st", "k", "v"}, "\"1st\" is not a name"},
        {{"config", "set", "INI", "k", "v"}, "\"INI\" is the store's root"},
        {{"config", "set", "DEVICE", "name", "bell\a"}, "holds a control character"},
        {{"config", "-data", "..", "set", "DEVICE", "name", "x"}, "-data \"..\" is not a data folder name"},
        {{"config", "-data", "/tmp", "path"}, "-data \"/tmp\" is not a data folder name"},
        {{"device", "-data", "a/b", "list"}, "-data \"a/b\" is not a data folder name"},
        {{"device", "-data", ".", "add", "X", "10.0.0.1"}, "-data \".\" is not a data folder name"},
        {{"device", "labels", "Studio", "Li\nne"}, "a label holds a line feed or another control character"},
        {{"device", "labels", "Studio", "Tab\t"}, "a label holds a line feed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ToolRun r = tool(c.args, home.path(), home.path());
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
    // Together with the tree check, shows that a refused command wrote nothing, not even a
    // temporary file.
    EXPECT_EQ(bytes_of(store), store_before);
    EXPECT_EQ(bytes_of(device), device_before);
    EXPECT_EQ(tree_of(home.path(), QDir::AllEntries), tree);

    // A line feed in a value is kept and read back as it was.
    ASSERT_EQ(
        tool({"config", "set", "NOTES", "text", "two\nlines\tand a tab"}, home.path(), home.path()).code, 0);
    EXPECT_EQ(tool({"config", "get", "NOTES", "text"}, home.path(), home.path()).out,
              "two\nlines\tand a tab\n");
    // The earlier valid value survives both the refused writes and the later NOTES write.
    EXPECT_EQ(tool({"config", "get", "DEVICE", "name"}, home.path(), home.path()).out, "Studio\n");
}

TEST(SondrelTool, PackageBuildSaysWhichPathIsTooDeep)
{
    QTemporaryDir dir;
    // Six folders of 200 characters and a file: more than the 1023 bytes an entry path may have.
    QString deep = "fav";
    for (int i = 0; i < 6; ++i)
        deep += "/" + QString(200, QChar('a' + i));
    ASSERT_TRUE(QDir(dir.path()).mkpath(deep));
    ASSERT_EQ(tool({"preset", "new", "Deep", deep + "/d.qzl"}, dir.path()).code, 0);
    ToolRun r = tool({"pkg", "build", "fav", "Deep.pkg"}, dir.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("/d.qzl\": its path inside the package is 1211 bytes long, at most 1023 fit"))
        << r.err.toStdString();
    // A failed build leaves no partial package file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("Deep.pkg")));
}
