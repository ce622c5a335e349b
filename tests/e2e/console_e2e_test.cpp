// The real main window against the stand-in unit: started with on-line mode and a device in its store it
// logs in and shows the status in the default skin; the login prompt, the menu's on-line switch and
// version query, closing while connected, and one parameter moved from the skin's knob and from the
// unit's front panel. Each test's unit has a loopback address of its own.
#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "admin/tcPswdChecksum.h"
#include "admin/tcPswdEntryDlg.h"
#include "app/KX9Widget.h"
#include "app/tcApMenu.h"
#include "app/tcDeviceVersionDlg.h"
#include "core/tcAppContext.h"
#include "link/tcLinkTables.h"
#include "link/tcMessages.h"
#include "presets/tcPresetTakeDlg.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitProcess.h"
#include "skin/tcGuiDisplay.h"
#include "skin/tcGuiKnob.h"
#include "storage/tcConfigStore.h"
#include "storage/tcPresetFile.h"

#include <gtest/gtest.h>

#include "common/modal_answer.h"
#include "common/test_app.h"
#include "console_run.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

TEST_F(ConsoleRun, StartsOnlineShowsTheStatusAndGoesOfflineFromTheMenu)
{
    install("127.0.132.1");
    start();
    ASSERT_TRUE(wait_online());
    EXPECT_EQ(m_states, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(skin_text("STAT_ONLINE"), "Online");
    ASSERT_TRUE(wait_for_event([&] { return unit_log_count("rx METER_REQ_MSG") == 1; }));
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join("\n").toStdString();

    QAction* online = m_widget->menu()->action("On-Line Mode...");
    ASSERT_NE(online, nullptr);
    EXPECT_TRUE(online->isChecked());
    online->trigger();
    ASSERT_TRUE(wait_for_event([&] { return status().status_text() == "Offline"; }));
    EXPECT_FALSE(online->isChecked());
    EXPECT_EQ(context().link, nullptr);
    EXPECT_EQ(skin_text("STAT_ONLINE"), "Offline");
    EXPECT_EQ(context().config->get_int("OPTIONS", "ONLINE", 1), 0);
}

TEST_F(ConsoleRun, RememberedLoginPromptsOnceAndTheNextStartGoesStraightOnline)
{
    install("127.0.132.2", {"--password", "secret"});
    tcModalAnswer answer([](QDialog* d) {
        auto* dlg = qobject_cast<tcPswdEntryDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        dlg->edit_pswd()->setText("secret");
        dlg->check_remember()->setChecked(true);
        dlg->findChild<QPushButton*>("okButton")->click();
    });
    start();
    ASSERT_TRUE(wait_online());
    EXPECT_EQ(answer.dialogs(), 1);
    EXPECT_EQ(context().devices->selected()->login_checksum(), pswd_checksum("secret"));
    m_widget->close();
    m_widget.reset();

    start();
    ASSERT_TRUE(wait_online());
    EXPECT_EQ(answer.dialogs(), 1);
    EXPECT_EQ(unit_log_count("login rejected"), 1);
}

TEST_F(ConsoleRun, VersionFromTheMenuShowsTheUnitsLines)
{
    install("127.0.132.3");
    start();
    ASSERT_TRUE(wait_online());
    QString text1;
    tcModalAnswer answer([&](QDialog* d) {
        auto* dlg = qobject_cast<tcDeviceVersionDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->parentWidget(), m_widget.get());
        wait_for_event([&] { return dlg->text1_label()->text() != "Querying version info..."; });
        text1 = dlg->text1_label()->text();
        dlg->accept();
    });
    m_widget->menu()->action("Version...")->trigger();
    EXPECT_EQ(answer.dialogs(), 1);
    EXPECT_EQ(text1, "Sondrel 8x stand-in unit");
}

TEST_F(ConsoleRun, ClosingWhileConnectedEndsTheLinkBeforeTheTables)
{
    install("127.0.132.4");
    start();
    ASSERT_TRUE(wait_online());
    // Meters stream in on the receive thread while the window closes.
    ASSERT_TRUE(wait_for_event([&] { return context().tables->meters.has_new_block(); }));
    EXPECT_TRUE(m_widget->close());
    EXPECT_EQ(context().link, nullptr);
    EXPECT_EQ(context().tables, nullptr);
    ASSERT_TRUE(wait_for_event([&] { return unit_log_count("console disconnected") == 1; }));
}

// "Input Gain" moved by the operator's wheel and drag on "IO_INP_KNOB" reaches the unit, and moved on the
// unit's front panel reaches "IO_INP_DSPY" and the knob; both sides always agree on the selected processor.
TEST_F(ConsoleRun, InputGainTravelsFromTheKnobToTheUnitAndFromTheUnitToTheDisplay)
{
    install("127.0.132.5", {"--panel"});
    start();
    m_widget->show();
    ASSERT_TRUE(wait_online());
    struct Step
    {
        const char* what;
        char processor;    // selected with its "VIEW_CH_" tab when not shown yet
        const char* panel; // a front-panel command of the unit (to a value the console does not show yet)
        int notches;       // wheel notches over the knob
        int drag_up;       // pixels the knob is dragged upwards (one step each)
        const char* text;  // afterwards on the unit and in the display
    };
    const Step steps[] = {
        {"unit sets", 'A', "set A 0x0102 -9.5", 0, 0, "- 9.5 dB"},
        {"wheel up", 'A', nullptr, 1, 0, "- 9.0 dB"},
        {"drag up", 'A', nullptr, 0, 6, "- 6.0 dB"},
        {"wheel down", 'A', nullptr, -3, 0, "- 7.5 dB"},
        {"unit sets the top", 'A', "set A 0x0102 12", 0, 0, "+12.0 dB"},
        {"wheel down from the top", 'A', nullptr, -1, 0, "+11.5 dB"},
        {"other processor, unit sets", 'C', "set C 0x0102 3", 0, 0, "+ 3.0 dB"},
        {"other processor, wheel up", 'C', nullptr, 1, 0, "+ 3.5 dB"},
    };
    tcLiveSettings& live = context().tables->live;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int p = s.processor - 'A';
        if (live.selected() != p) {
            const std::string tab = std::string("VIEW_CH_") + s.processor;
            QTest::mouseClick(m_widget.get(), Qt::LeftButton, Qt::NoModifier, centre_of(tab.c_str()));
            ASSERT_EQ(live.selected(), p);
        }
        const std::string expected = std::string("ok: ") + s.text;
        if (s.panel) {
            std::string answer;
            ASSERT_TRUE(m_unit.panel(s.panel, answer));
            EXPECT_EQ(answer, expected);
        }
        wheel("IO_INP_KNOB", s.notches);
        if (s.drag_up)
            drag_up("IO_INP_KNOB", s.drag_up);
        EXPECT_TRUE(wait_for_event([&] { return unit_value(s.processor, "0x0102") == expected; }))
            << unit_value(s.processor, "0x0102");
        EXPECT_TRUE(wait_for_event([&] { return skin_text("IO_INP_DSPY") == s.text; }))
            << skin_text("IO_INP_DSPY").toStdString();
        auto* knob = dynamic_cast<tcGuiKnob*>(m_widget->bench()->find_object("IO_INP_KNOB"));
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->m_value, static_cast<int>(live.set(p)->get_raw(0x0102)));
    }
    // Processor A kept its last value on both sides while C moved.
    EXPECT_EQ(unit_value('A', "0x0102"), "ok: +11.5 dB");
    EXPECT_EQ(QString::fromLatin1(live.set(0)->current_text(0x0102).c_str()), "+11.5 dB");
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join("\n").toStdString();
}

TEST_F(ConsoleRun, AFavoriteThatCannotBeReadInFullNeverReachesTheAir)
{
    install("127.0.142.10", {"--panel"});
    start();
    m_widget->show();
    ASSERT_TRUE(wait_online());
    std::string answer;
    ASSERT_TRUE(m_unit.panel("set A 0x0102 -3.5", answer));
    ASSERT_TRUE(wait_for_event([&] { return skin_text("IO_INP_DSPY") == "- 3.5 dB"; }));

    // Three favorites: "Night" is renamed away after the take dialog listed it, "Cut" ends inside a
    // record, "Day" is whole.
    const QDir favorites = context().folders.favorites;
    const auto write = [&](const char* name, float gain) {
        tcPresetSummary s;
        s.set_name(name);
        SETTINGS set;
        set.set_value(0x0102, gain, kSourceFile);
        ASSERT_EQ(write_preset(s, set, favorites.filePath(QString(name) + ".qzl")), 0);
    };
    write("Cut", -12.0f);
    write("Day", -9.0f);
    write("Night", -6.0f);
    QFile cut(favorites.filePath("Cut.qzl"));
    ASSERT_TRUE(cut.resize(cut.size() - 2));
    m_widget->slot_pset_take();
    auto* take = m_widget->findChild<tcPresetTakeDlg*>();
    ASSERT_NE(take, nullptr);
    ASSERT_TRUE(QFile::rename(favorites.filePath("Night.qzl"), favorites.filePath("Night Moved.qzl")));
    const int infos = unit_log_count("settings info for processor A");
    const auto row = [&](const char* text) -> QTreeWidgetItem* {
        QTreeWidgetItem* top = take->m_tree->topLevelItem(0);
        for (int i = 0; top && i < top->childCount(); ++i)
            if (top->child(i)->text(0) == text)
                return top->child(i);
        return nullptr;
    };

    m_answers.fallback = tcPrompt::kOk;
    m_answers.asked.clear();
    for (const char* name : {"Night", "Cut"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(row(name), nullptr);
        take->slot_tree_double_clicked(row(name), 0);
        EXPECT_EQ(m_answers.asked.back().text, "Error taking preset:\n" +
                                                   favorites.filePath(QString(name) + ".qzl") +
                                                   "\nFile Cannot Be Read");
        EXPECT_TRUE(wait_for_event([&] { return row("Night Moved") != nullptr; })); // refilled
        EXPECT_EQ(skin_text("IO_INP_DSPY"), "- 3.5 dB");
    }
    EXPECT_EQ(row("Night"), nullptr);
    EXPECT_EQ(m_answers.asked.size(), 2u);

    // The whole file goes on air; being sent after the two refused ones, its arrival shows that they sent
    // nothing: the unit took exactly one preset's worth of settings info, and went from -3.5 to -9.0.
    take->slot_tree_double_clicked(row("Day"), 0);
    EXPECT_TRUE(wait_for_event([&] { return unit_value('A', "0x0102") == "ok: - 9.0 dB"; }))
        << unit_value('A', "0x0102");
    EXPECT_EQ(unit_log_count("settings info for processor A"), infos + 1);
}

TEST_F(ConsoleRun, MetersRepaintedInPlaceLeaveTheFaceAWholeRepaintDraws)
{
    // Meter blocks repaint only the bars they change; the window must then hold exactly what painting the
    // whole face from scratch gives. No unit: the blocks are handed to the window directly.
    stage("127.0.132.9", false);
    KX9Widget& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    auto shown = [&w] {
        return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    auto whole = [&w] { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const int patterns[][2] = {{0, 0}, {255, 0}, {7, 31}, {128, 77}, {0, 0}}; // byte i = a + b * i
    for (size_t k = 0; k < std::size(patterns); ++k) {
        SCOPED_TRACE(k);
        uint8_t block[kMeterBlockSize];
        for (int i = 0; i < kMeterBlockSize; ++i)
            block[i] = uint8_t(patterns[k][0] + patterns[k][1] * i);
        const QImage before = shown();
        w.show_meters(block);
        // What the window shows catches up with the bars once their repaint has run.
        EXPECT_TRUE(wait_for_event([&] { return shown() == whole(); }));
        EXPECT_NE(shown(), before) << "the block moved the meters";
    }
}

TEST_F(ConsoleRun, AStormOfUnitChangesIsDrawnOnceAFrameEndingWithTheLast)
{
    // The receive thread's way in: processor A's output gain changed by the unit 20,000 times a second for a
    // quarter of a second. The window paints at most once a frame of its screen, and afterwards shows the
    // last value, exactly as a whole repaint of the face draws it.
    stage("127.0.132.10", false);
    KX9Widget& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(context().tables->live.selected(), 0);
    struct tcPaints : QObject
    {
        std::atomic<int> count{0};
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    w.installEventFilter(&paints);
    SETTINGS* set = context().tables->live.set(0);
    std::atomic<bool> over{false};
    QElapsedTimer t;
    t.start();
    std::thread unit([&] {
        for (int ms = 0; ms < 250; ++ms) {
            for (int i = 0; i < 20; ++i)
                set->set_value(0x0180, i % 2 ? -10.0f : -11.0f, kSourceUnit);
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the unit's pace, not a wait
        }
        set->set_value(0x0180, -12.5f, kSourceUnit);
        over = true;
    });
    EXPECT_TRUE(wait_for_event([&] { return over.load(); }));
    unit.join();
    EXPECT_TRUE(wait_for_event([&] { return skin_text("IO_OUT_DSPY") == "-12.5 dB"; }))
        << skin_text("IO_OUT_DSPY").toStdString();
    const int frames = int(t.elapsed() / tcGQGuiWidget::frame_ms(&w)) + 2;
    EXPECT_GE(paints.count, 2);
    EXPECT_LE(paints.count, frames) << "in " << t.elapsed() << " ms";
    auto shown = [&w] {
        return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_TRUE(
        wait_for_event([&] { return shown() == w.grab().toImage().convertToFormat(QImage::Format_RGB32); }));
}
