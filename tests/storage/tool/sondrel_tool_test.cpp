// sondrel-tool's storage commands, run as a process: output formats, exit codes, help.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {
struct ToolRun
{
    int code;
    QByteArray out;
    QByteArray err;
};

ToolRun tool(const QStringList& args, const QString& cwd = QString())
{
    QProcess p;
    if (!cwd.isEmpty())
        p.setWorkingDirectory(cwd);
    p.start(SONDREL_TOOL, args);
    if (!p.waitForFinished(60000))
        return {-1, {}, "did not finish"};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}
} // namespace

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
    ASSERT_EQ(texts.size(), 97);
    EXPECT_EQ(texts[0].toString(), "-36.0 dB");
    EXPECT_EQ(texts[96].toString(), "+12.0 dB");
    // What travels on the wire for those raw values: the engineering value in dB.
    QJsonArray wire = gain["wire"].toArray();
    ASSERT_EQ(wire.size(), 97);
    EXPECT_EQ(wire[0].toDouble(), -36.0);
    EXPECT_EQ(wire[72].toDouble(), 0.0);
    EXPECT_EQ(wire[96].toDouble(), 12.0);
    EXPECT_EQ(processor[95].toObject()["texts"].toArray()[7].toString(), "[7]");
    EXPECT_EQ(globals[0].toObject()["type"].toString(), "bool");
    EXPECT_FALSE(globals[1].toObject().contains("texts")); // "RemotePw" spans 2^32 values

    ToolRun tsv = tool({"params"});
    ASSERT_EQ(tsv.code, 0);
    QList<QByteArray> lines = tsv.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1 + 96 + 2);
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
    ASSERT_EQ(lines.size(), 5 + 96);
    EXPECT_EQ(lines[0], "name\tLate");
    EXPECT_EQ(lines[1], "sg_flag\t7\tGUI Lite mapver=7");
    EXPECT_TRUE(lines[3].startsWith("crc_follow_io\t")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith("\t3"));
    EXPECT_EQ(lines[5 + 6], "0x0180\tOutput Gain\t- 6.0 dB");

    ASSERT_EQ(tool({"pkg", "build", "fav", "Show.pkg"}, dir.path()).code, 0);
    ToolRun list = tool({"pkg", "list", "Show.pkg"}, dir.path());
    ASSERT_EQ(list.code, 0);
    EXPECT_EQ(list.out, "706\ta.qzl\n"
                        "698\tSub/b.qzl\n");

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
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.out.isEmpty());
    }
}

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
    EXPECT_EQ(list.out, "0\tx?[2J?y.qzl\n");
}

TEST(SondrelTool, SgmapRoundTripAndShow)
{
    QTemporaryDir dir;
    QString xml = QString(SONDREL_SOURCE_DIR) + "/data/Sondrel_sgmap.xml";
    ASSERT_EQ(tool({"sgmap", "encode", xml, "m.bin"}, dir.path()).code, 0);
    ToolRun decoded = tool({"sgmap", "decode", "m.bin"}, dir.path());
    QFile source(xml);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(decoded.out, source.readAll());

    ToolRun show = tool({"sgmap", "show", "m.bin"}, dir.path());
    ASSERT_EQ(show.code, 0) << show.err.toStdString();
    EXPECT_TRUE(show.err.isEmpty());
    EXPECT_TRUE(show.out.startsWith("product\tSondrel\nmapver\t1\n"));
    EXPECT_TRUE(show.out.contains(
        "table 1\tBass\toffset -5\n  0x128A\tShelf EQ 3 Lift\trelative\t-5,-4,-3,-2,-1,0,1,2,3,4,5\n"));
}

TEST(SondrelTool, EveryCommandHasHelp)
{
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
    EXPECT_EQ(run({"get", "DEVICE", "name"}).code, 1) << "a missing key prints nothing";
    ASSERT_EQ(run({"set", "DEVICE", "name", "Stand_in"}).code, 0);
    ASSERT_EQ(run({"set", "OPTIONS", "ONLINE", "1"}).code, 0);
    EXPECT_EQ(run({"get", "DEVICE", "name"}).out, "Stand_in");
    const QString store = home.filePath("Documents/Melkar/bench/Sondrel_zephan.ini");
    EXPECT_EQ(run({"path"}).out, store.toUtf8());
    EXPECT_TRUE(QFile::exists(store));
    EXPECT_EQ(run({"set", "DEVICE"}).code, 2);
}
