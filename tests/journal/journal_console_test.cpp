// The journal of the real console (offscreen KX9Widget with the default skin) against the stand-in unit:
// what the operator and the unit do arrives in the journal as the entries an engineer expects, and
// sondrel-tool reads them while the console runs.
#include "e2e/console_run.h"

#include "journal/tcJournalDb.h"
#include "journal/tcJournalReader.h"
#include "journal/tcJournalRecorder.h"
#include "model/tcParamDesc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {
class JournalConsole : public ConsoleRun
{
protected:
    QString journal_path()
    {
        return context().folders.data.absoluteFilePath(QString::fromLatin1(kJournalFileName));
    }
    // The heads newest first, after what the console holds open has been recorded.
    std::vector<tcJournalEntry> heads()
    {
        context().journal->flush();
        tcJournalReader reader;
        QString error;
        std::vector<tcJournalEntry> out;
        EXPECT_EQ(reader.open(journal_path(), error), 0) << error.toStdString();
        tcJournalFilter all;
        all.limit = 0;
        EXPECT_EQ(reader.list(all, out, error), 0) << error.toStdString();
        return out;
    }
    std::vector<tcJournalEntry> children(int64_t group)
    {
        tcJournalReader reader;
        QString error;
        std::vector<tcJournalEntry> out;
        EXPECT_EQ(reader.open(journal_path(), error), 0);
        EXPECT_EQ(reader.children(group, out, error), 0);
        return out;
    }
    // Heads recorded after the first `before` ones, oldest first.
    std::vector<tcJournalEntry> since(size_t before)
    {
        std::vector<tcJournalEntry> h = heads();
        std::vector<tcJournalEntry> out(h.rbegin() + long(before), h.rend());
        return out;
    }
};
} // namespace

TEST_F(JournalConsole, DragWheelFrontPanelAndTakeAreEntriesAsTheOperatorSeesThem)
{
    install("127.0.29.1", {"--panel"});
    start();
    m_widget->show();
    ASSERT_TRUE(wait_online());
    ASSERT_TRUE(wait_for_event([&] { return !heads().empty(); })); // the unit's picture, one group
    EXPECT_EQ(heads().front().name, "values read from the unit");
    SETTINGS& a = *context().tables->live.set(0);
    const uint32_t start_raw = a.get_raw(kIdInputGain);
    size_t before = heads().size();

    // One drag in several moves: one entry from the first old to the last new value.
    const QPoint at = centre_of("IO_INP_KNOB");
    QTest::mousePress(m_widget.get(), Qt::LeftButton, Qt::NoModifier, at);
    for (int y = 2; y <= 10; y += 2)
        QTest::mouseMove(m_widget.get(), at - QPoint(0, y));
    QTest::mouseRelease(m_widget.get(), Qt::LeftButton, Qt::NoModifier, at - QPoint(0, 10));
    const uint32_t dragged = a.get_raw(kIdInputGain);
    ASSERT_GT(dragged, start_raw + 1);
    wheel("IO_INP_KNOB", -3); // one gesture as well
    std::vector<tcJournalEntry> got = since(before);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].origin, int(tcJournalOrigin::Control));
    EXPECT_EQ(got[0].processor, 0);
    EXPECT_EQ(got[0].param, kIdInputGain);
    EXPECT_EQ(got[0].old_raw, start_raw);
    EXPECT_EQ(got[0].new_raw, dragged);
    EXPECT_EQ(got[0].device, "unit");
    EXPECT_EQ(got[0].address, "127.0.29.1");
    EXPECT_EQ(got[1].old_raw, dragged);
    EXPECT_EQ(got[1].new_raw, a.get_raw(kIdInputGain));
    EXPECT_EQ(got[1].new_text, skin_text("IO_INP_DSPY").trimmed());

    // The unit's front panel: an entry with the unit as origin.
    before = heads().size();
    std::string answer;
    ASSERT_TRUE(m_unit.panel("set B 0x0102 -9.5", answer));
    ASSERT_TRUE(wait_for_event([&] { return heads().size() > before; }));
    got = since(before);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].origin, int(tcJournalOrigin::Unit));
    EXPECT_EQ(got[0].processor, 1);
    EXPECT_EQ(got[0].new_text, "- 9.5 dB");

    // A unit preset taken into processor A: one entry with the unit's changes under it.
    before = heads().size();
    ASSERT_EQ(context().link->send_preset_recall(0, 0) > 0, true);
    ASSERT_TRUE(wait_for_event([&] { return unit_log_count("preset recall: slot 1") == 1; }));

    ASSERT_TRUE(wait_for_event([&] {
        const std::vector<tcJournalEntry> h = since(before);
        return h.size() == 1 && !children(h[0].group).empty();
    }));
    got = since(before);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].origin, int(tcJournalOrigin::PresetTake));
    EXPECT_TRUE(got[0].detail.startsWith("1 ")) << got[0].detail.toStdString();
    for (const tcJournalEntry& c : children(got[0].group))
        EXPECT_EQ(c.processor, 0);

    // sondrel-tool reads the same journal while the console runs.
    QProcess tool;
    tool.start(kStage + "/sondrel-tool", {"journal", "list", "-data", "t", "--json", "--limit", "0"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QJsonArray items = QJsonDocument::fromJson(tool.readAllStandardOutput()).array();
    const std::vector<tcJournalEntry> h = heads();
    ASSERT_EQ(size_t(items.size()), h.size());
    for (size_t i = 0; i < h.size(); ++i) {
        EXPECT_EQ(items[int(i)].toObject()["id"].toInteger(), h[i].id);
        EXPECT_EQ(items[int(i)].toObject()["new"].toString(), h[i].new_text);
    }
    EXPECT_EQ(items[0].toObject()["changes"].toArray().size(), int(children(h[0].group).size()));
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join("\n").toStdString();
}

TEST_F(JournalConsole, PasswordChangeIsRecordedWithoutItsValue)
{
    install("127.0.29.2", {"--panel"});
    start();
    ASSERT_TRUE(wait_online());
    constexpr uint32_t kNewCheck = 0x5CA2E8E5; // the checksum the password dialog hands over
    // What the password dialog's acceptance does: an operator change of the password global.
    context().tables->globals.set_int(kIdRemotePw, kNewCheck, kSourceOperator);
    ASSERT_TRUE(wait_for_event([&] { return unit_log_count("login password changed") == 1; }));
    const std::vector<tcJournalEntry> h = heads();
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.front().origin, int(tcJournalOrigin::Password));
    EXPECT_EQ(h.front().name, "password changed");
    m_widget->close(); // the journal is written back into its file
    QFile f(journal_path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    for (const QByteArray& form :
         {QByteArray::number(kNewCheck), QByteArray::number(kNewCheck, 16),
          QByteArray::number(kNewCheck, 16).toUpper(), QByteArray("\xE5\xE8\xA2\x5C", 4)})
        EXPECT_FALSE(bytes.contains(form)) << form.toHex().toStdString();
}
