// sondrel-tool journal, run as a process against a journal whose writer is still open (a console that
// records): the same entries, groups and fields as the formats give, filters and refusals.
#include "journal_test_util.h"

#include "journal/tcJournalDb.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

namespace {
// What one run of the tool left behind: its exit code and both output streams, read only after the
// process finished.
struct ToolRun
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

class JournalToolTest : public ::testing::Test
{
protected:
    // Builds a journal with two heads. The first is a preset take on processor 1 with two changes
    // under it, linked by setting each change's parent to the take's group key. The second is a
    // standalone change on processor 0 one hour later. The take's device name holds a comma and
    // quotes so that the CSV export has to quote it.
    void SetUp() override
    {
        // The tool runs with HOME set to m_home and is given "-data j29", so the tests expect it
        // to find the journal in this folder.
        const QString folder = m_home.filePath(QStringLiteral("Documents/Melkar/j29"));
        ASSERT_TRUE(QDir().mkpath(folder));
        tcJournalSettings s;
        s.path = QDir(folder).filePath(QString::fromLatin1(kJournalFileName));
        m_writer = std::make_unique<tcJournalWriter>(s);
        const int64_t t0 = QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch();
        tcJournalEntry take;
        take.time_ms = t0;
        take.device = QStringLiteral("Studio, \"1\"");
        take.processor = 1;
        take.name = QStringLiteral("preset take");
        take.detail = QStringLiteral("12 Morning talk");
        take.origin = int(tcJournalOrigin::PresetTake);
        take.group = journal_new_group_key();
        m_writer->record(take);
        for (int i = 0; i < 2; ++i) {
            // Parameters 0x0101 and 0x0102 with new raw values 20 and 21, which is why the JSON
            // test reads "21" as the second change's new text.
            tcJournalEntry c = journal_change(1, 0x101 + i, 10, 20 + i, t0 + 1);
            c.device = take.device;
            c.origin = int(tcJournalOrigin::PresetTake);
            c.parent = take.group;
            m_writer->record(c);
        }
        // One hour after the take, so a --since at half past the take's hour selects only this
        // entry.
        m_writer->record(journal_change(0, 0x105, 3, 4, t0 + 3600 * 1000)); // 10:00, processor A
        // The writer stays open for the whole test, so this commit is what lets a separate tool
        // process see the entries.
        m_writer->flush();
    }

    // HOME points at the scratch folder and both XDG variables are removed, so the tool can only
    // resolve "-data" under the temporary home. "journal" is prepended to every argument list.
    ToolRun tool(QStringList args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        env.remove("XDG_CONFIG_HOME");
        env.remove("XDG_DOCUMENTS_DIR");
        p.setProcessEnvironment(env);
        args.prepend(QStringLiteral("journal"));
        p.start(QStringLiteral(SONDREL_TOOL), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

    QTemporaryDir m_home;
    std::unique_ptr<tcJournalWriter> m_writer;
};
} // namespace

TEST_F(JournalToolTest, JsonAndCsvCarryEveryFieldWithTheTakeChangesUnderTheirEntry)
{
    const ToolRun json = tool({"list", "-data", "j29", "--json"});
    ASSERT_EQ(json.code, 0) << json.err.toStdString();
    const QJsonArray items = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(items.size(), 2); // newest first: the processor A change, then the take
    EXPECT_EQ(items[0].toObject()["processor"].toString(), "A");
    EXPECT_EQ(items[0].toObject()["time"].toString(), "2026-12-15T10:00:00.000Z");
    EXPECT_EQ(items[0].toObject()["parameter"].toString(), "0x0105");
    EXPECT_EQ(items[0].toObject()["old_raw"].toInt(), 3);
    EXPECT_EQ(items[0].toObject()["origin"].toString(), "knob");
    const QJsonObject take = items[1].toObject();
    EXPECT_EQ(take["origin"].toString(), "preset take");
    EXPECT_EQ(take["detail"].toString(), "12 Morning talk");
    EXPECT_TRUE(take["old_raw"].isNull());
    const QJsonArray changes = take["changes"].toArray();
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0].toObject()["parameter"].toString(), "0x0101");
    EXPECT_EQ(changes[1].toObject()["new"].toString(), "21");

    const ToolRun csv = tool({"export", "-data", "j29"});
    ASSERT_EQ(csv.code, 0) << csv.err.toStdString();
    const QList<QByteArray> lines = csv.out.split('\n');
    ASSERT_EQ(lines.size(), 6); // header, 4 rows, the empty rest after the last CRLF
    EXPECT_EQ(
        lines[0],
        "id,time,device,address,processor,parameter,name,old,new,old_raw,new_raw,origin,detail,under\r");
    // The take's id from the JSON is reused in the CSV check. Newest first, lines[1] is the
    // processor A change and lines[2] is the take. lines[3] is its first change, whose last column
    // names the take's id.
    const QByteArray take_id = QByteArray::number(take["id"].toInt());
    // Inner quotes are doubled inside the quoted device field, processor 1 prints as B, and the
    // take has empty address and parameter fields.
    EXPECT_TRUE(
        lines[2].startsWith(take_id + ",2026-12-15T09:00:00.000Z,\"Studio, \"\"1\"\"\",,B,,preset take,"))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].endsWith(",preset take,," + take_id + "\r")) << lines[3].toStdString();
}

TEST_F(JournalToolTest, FiltersAndRefusals)
{
    struct Case
    {
        QStringList args;
        int code;
        int items; // -1: not JSON
    };
    // Exit code 2 is expected for malformed arguments and 1 for a data folder with no journal.
    // "--device Studio 1" matches only the standalone change, because the take uses another device
    // name. Lowercase "b" matches processor 1, and the take counts as one item. "--until
    // 09:30+01:00" is 08:30 UTC, which is before both entries, so the result is 0.
    const Case cases[] = {
        {{"--processor", "b"}, 0, 1},
        {{"--processor", "H"}, 0, 0},
        {{"--device", "Studio 1"}, 0, 1},
        {{"--since", "2026-12-15 09:30"}, 0, 1},
        {{"--until", "2026-12-15T09:30:00+01:00"}, 0, 0},
        {{"--since", "2026-12-15"}, 0, 2},
        {{"--processor", "J"}, 2, -1},
        {{"--since", "yesterday"}, 2, -1},
        {{"--device"}, 2, -1},
        {{"-data", "../x"}, 2, -1},
        {{"-data", "nojournal"}, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QStringList args{"list", "--json"};
        // Cases that bring their own -data replace the default folder instead of adding a second
        // one.
        if (!c.args.contains("-data"))
            args << "-data"
                 << "j29";
        const ToolRun r = tool(args + c.args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        // For refusals only the exit code and a non-empty error message are checked, because
        // stdout is not JSON.
        if (c.items >= 0)
            EXPECT_EQ(QJsonDocument::fromJson(r.out).array().size(), c.items);
        else
            EXPECT_FALSE(r.err.isEmpty());
    }
}
