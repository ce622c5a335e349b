// The journal of the real console (offscreen KX9Widget with the default skin) against the stand-in unit:
// what the operator and the unit do arrives in the journal as the entries an engineer expects, and
// sondrel-tool reads them while the console runs.
#include "e2e/console_run.h"

#include "app/tcJournalDlg.h"
#include "core/tcPrompt.h"
#include "journal/tcJournalDb.h"
#include "journal/tcJournalReader.h"
#include "journal/tcJournalRecorder.h"
#include "model/tcParamDesc.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// Answers every question with `answer` and keeps what it was shown.
class tcRecordingPrompt : public tcPrompt
{
public:
    Button ask(const Message& m) override
    {
        shown << m.title + "|" + m.text;
        return m.kind == Kind::Question ? answer : kOk;
    }
    Button answer = kNo;
    QStringList shown;
};

class JournalConsole : public ConsoleRun
{
protected:
    // Selects the row of entry `id` (top level or under a group) in the window.
    static bool select_entry(tcJournalDlg& dlg, int64_t id)
    {
        dlg.m_tree->clearSelection();
        for (QTreeWidgetItemIterator it(dlg.m_tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toLongLong() == id) {
                (*it)->setSelected(true);
                return true;
            }
        return false;
    }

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

TEST_F(JournalConsole, WindowUndoesOnTheUnitAndRefusesAnEntryChangedAgainUnlessConfirmed)
{
    install("127.0.29.3", {"--panel"});
    start();
    m_widget->show();
    tcRecordingPrompt prompt;
    context().prompt = &prompt;
    ASSERT_TRUE(wait_online());
    ASSERT_TRUE(wait_for_event([&] { return !heads().empty(); }));
    std::string answer;
    ASSERT_TRUE(m_unit.panel("set A 0x0102 -6", answer)); // a known start on both sides
    ASSERT_TRUE(wait_for_event([&] { return skin_text("IO_INP_DSPY") == "- 6.0 dB"; }));
    wheel("IO_INP_KNOB", 2); // -5.0: entry W1
    ASSERT_TRUE(wait_for_event([&] { return unit_value('A', "0x0102") == "ok: - 5.0 dB"; }));
    const int64_t w1 = heads().front().id;

    // Ctrl+J opens the window; the newest entry is the wheel gesture.
    QTest::keyClick(m_widget.get(), Qt::Key_J, Qt::ControlModifier);
    auto* dlg = m_widget->findChild<tcJournalDlg*>();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->isVisible());
    ASSERT_TRUE(select_entry(*dlg, w1));
    dlg->slot_undo();
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join("\n").toStdString();
    EXPECT_TRUE(wait_for_event([&] { return unit_value('A', "0x0102") == "ok: - 6.0 dB"; }))
        << unit_value('A', "0x0102");
    const tcJournalEntry undo = heads().front();
    EXPECT_EQ(undo.origin, int(tcJournalOrigin::Undo));
    EXPECT_EQ(undo.detail, QString("undo of #%1").arg(w1));

    // W1 has been changed since (by the undo, then by the front panel): refused, naming the parameter,
    // unless confirmed.
    ASSERT_TRUE(m_unit.panel("set A 0x0102 -3", answer));
    ASSERT_TRUE(wait_for_event([&] { return skin_text("IO_INP_DSPY") == "- 3.0 dB"; }));
    dlg->slot_refresh();
    ASSERT_TRUE(select_entry(*dlg, w1));
    dlg->slot_undo();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].contains("on processor A was changed again since #" + QString::number(w1)))
        << prompt.shown[0].toStdString();
    EXPECT_EQ(unit_value('A', "0x0102"), "ok: - 3.0 dB");
    prompt.answer = tcPrompt::kYes;
    dlg->slot_undo();
    EXPECT_TRUE(wait_for_event([&] { return unit_value('A', "0x0102") == "ok: - 6.0 dB"; }))
        << unit_value('A', "0x0102");

    // "Undo to here" on the first wheel entry: processor A as it was before it.
    wheel("IO_INP_KNOB", 1);
    ASSERT_TRUE(wait_for_event([&] { return unit_value('A', "0x0102") == "ok: - 5.5 dB"; }));
    prompt.shown.clear();
    dlg->slot_refresh();
    ASSERT_TRUE(select_entry(*dlg, w1));
    dlg->slot_undo_to_here();
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join("\n").toStdString();
    EXPECT_TRUE(wait_for_event([&] { return unit_value('A', "0x0102") == "ok: - 6.0 dB"; }))
        << unit_value('A', "0x0102");

    // Off line both are refused with the console's text.
    m_unit.stop();
    ASSERT_TRUE(wait_for_event([&] { return !status().is_connected(); }));
    ASSERT_TRUE(select_entry(*dlg, w1));
    dlg->slot_undo();
    dlg->slot_undo_to_here();
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_TRUE(prompt.shown[0].endsWith(QString(tcAppStatus::kNotOnlineText)));
    context().prompt = &context().unattended_prompt;
}

TEST_F(JournalConsole, DamagedJournalIsMovedAsideWithOneMessageAndRecordingGoesOn)
{
    stage("127.0.29.4", false);
    {
        QFile f(m_home.data("t", kJournalFileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    start();
    tcRecordingPrompt prompt;
    context().prompt = &prompt; // the writer's message is queued to the window: it arrives after this
    ASSERT_TRUE(wait_for_event([&] { return !prompt.shown.isEmpty(); }));
    EXPECT_TRUE(prompt.shown[0].startsWith("Change Journal|")) << prompt.shown[0].toStdString();
    EXPECT_TRUE(prompt.shown[0].contains("moved aside")) << prompt.shown[0].toStdString();
    context().tables->live.set(2)->set_raw(kIdInputGain, 10, kSourceOperator);
    const std::vector<tcJournalEntry> h = heads();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].processor, 2);
    EXPECT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(QDir(m_home.data("t")).entryList({"*.damaged-*"}, QDir::Files).size(), 1);
    context().prompt = &context().unattended_prompt;
}
