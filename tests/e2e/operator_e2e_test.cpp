// The operator on the real main window against the stand-in unit: a knob drag ends where the pointer
// ended whatever its pace, the live controls take no edits while no unit is logged in, the overview
// meters go dark with the others when the link is lost, the preset display follows a processor switch at
// once, long processor labels stay on their tabs, and a failed package install's box and the
// factory-presets question come one after the other. Each test's unit has a loopback address of its own
// (127.0.148.x).
#include "admin/tcDeviceList.h"
#include "app/tcApMenu.h"
#include "app/tcApTimers.h"
#include "groups/tcProductGroups.h"
#include "link/tcLinkTables.h"
#include "model/tcPresetSummary.h"
#include "skin/tcGuiKnob.h"
#include "skin/tcGuiMeter.h"

#include "console_run.h"

#include <QAction>
#include <QEventLoop>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>

namespace {
constexpr const char* kInputGain = "0x0102";

class OperatorRun : public ConsoleRun
{
protected:
    tcGuiKnob* knob(const char* name)
    {
        return dynamic_cast<tcGuiKnob*>(m_widget->bench()->find_object(name));
    }
    // Sets processor A's input gain on the unit's front panel and waits until the console shows it.
    void unit_sets_input_gain(const char* value, const QString& shown)
    {
        std::string answer;
        ASSERT_TRUE(m_unit.panel(std::string("set A ") + kInputGain + " " + value, answer));
        ASSERT_TRUE(wait_for_event([&] { return skin_text("IO_INP_DSPY") == shown; }))
            << skin_text("IO_INP_DSPY").toStdString();
    }
    bool throttle_idle() const { return !m_widget->move_throttle().isActive(); }
    // Everything the operator can do to a knob: wheel notches and a drag.
    void wheel_and_drag(const char* name)
    {
        wheel(name, 2);
        drag_up(name, 8);
    }
    uint32_t live_input_gain() { return context().tables->live.set(0)->get_raw(0x0102); }
};
} // namespace

// The value after a drag depends only on where the pointer ended: three 10-pixel moves upwards (30 steps
// of 0.5 dB) from -10.0 dB give +5.0 dB on the unit, at a hand's pace of 10 ms and slower than the 100 ms
// throttle, released at once or after a rest.
TEST_F(OperatorRun, AKnobDragEndsWhereThePointerEndedWhateverItsPace)
{
    install("127.0.148.1", {"--panel"});
    start();
    m_widget->show();
    ASSERT_TRUE(wait_online());
    struct Case
    {
        const char* what;
        int pace_ms;              // between moves; 0: each move once the throttle ran out (here about 200 ms)
        bool rest_before_release; // the pointer rests until the throttle ran out, then the button goes up
    } const cases[] = {
        {"10 ms apart, released at once", 10, false},
        {"10 ms apart, resting before the release", 10, true},
        {"slower than the throttle", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unit_sets_input_gain("-10", "-10.0 dB");
        const QPoint at = centre_of("IO_INP_KNOB");
        ASSERT_TRUE(wait_for_event([&] { return throttle_idle(); }));
        QTest::mousePress(m_widget.get(), Qt::LeftButton, Qt::NoModifier, at);
        for (int k = 1; k <= 3; ++k) {
            if (c.pace_ms > 0) {
                QTest::qWait(c.pace_ms);
            } else {
                ASSERT_TRUE(wait_for_event([&] { return throttle_idle(); }));
            }
            QTest::mouseMove(m_widget.get(), at - QPoint(0, 10 * k));
        }
        if (c.rest_before_release) {
            ASSERT_TRUE(wait_for_event([&] { return throttle_idle(); }));
        }
        QTest::mouseRelease(m_widget.get(), Qt::LeftButton, Qt::NoModifier, at - QPoint(0, 30));
        EXPECT_TRUE(wait_for_event([&] { return unit_value('A', kInputGain) == "ok: + 5.0 dB"; }))
            << unit_value('A', kInputGain);
        // Nothing more is on its way: once the throttle ran out, console and unit still agree.
        ASSERT_TRUE(wait_for_event([&] { return throttle_idle(); }));
        EXPECT_EQ(skin_text("IO_INP_DSPY"), "+ 5.0 dB");
        EXPECT_EQ(knob("IO_INP_KNOB")->m_value, int(live_input_gain()));
        EXPECT_TRUE(wait_for_event([&] { return unit_value('A', kInputGain) == "ok: + 5.0 dB"; }));
    }
}

// While no unit is logged in, the knobs keep their last values and nothing the operator tried reaches the
// unit afterwards; once logged in again, the knobs work.
TEST_F(OperatorRun, WithoutALoggedInUnitTheLiveControlsTakeNoEdits)
{
    const QString state = m_home.path("unit.state");
    install("127.0.148.2", {"--panel", "--state", state.toStdString()});
    start();
    m_widget->show();
    ASSERT_TRUE(wait_online());
    QAction* online = m_widget->menu()->action("On-Line Mode...");
    ASSERT_NE(online, nullptr);
    struct Case
    {
        const char* what;
        std::function<void()> lose; // ends the login
        std::function<void()> back; // brings it back
    } const cases[] = {
        {"on-line mode off", [&] { online->trigger(); }, [&] { online->trigger(); }},
        {"the unit gone",
         [&] {
             std::string answer;
             ASSERT_TRUE(m_unit.panel("save", answer));
             m_unit.stop();
         },
         [&] {
             start_unit("127.0.148.2", {"--panel", "--state", state.toStdString()});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unit_sets_input_gain("-4", "- 4.0 dB");
        const int tweak = knob("TWEEK_K_A")->m_value;
        c.lose();
        // The link's last report has arrived too: "Online" no longer stands for the old login.
        ASSERT_TRUE(
            wait_for_event([&] { return !status().is_connected() && status().status_text() == "Offline"; }));
        wheel_and_drag("IO_INP_KNOB");
        wheel_and_drag("TWEEK_K_A");
        EXPECT_EQ(skin_text("IO_INP_DSPY"), "- 4.0 dB");
        EXPECT_EQ(knob("IO_INP_KNOB")->m_value, int(live_input_gain()));
        EXPECT_EQ(QString::fromLatin1(context().tables->live.set(0)->current_text(0x0102).c_str()),
                  "- 4.0 dB");
        EXPECT_EQ(knob("TWEEK_K_A")->m_value, tweak);

        c.back();
        ASSERT_TRUE(wait_online());
        EXPECT_EQ(unit_value('A', kInputGain), "ok: - 4.0 dB");
        EXPECT_EQ(skin_text("IO_INP_DSPY"), "- 4.0 dB");
        wheel("IO_INP_KNOB", 1);
        EXPECT_TRUE(wait_for_event([&] { return unit_value('A', kInputGain) == "ok: - 3.5 dB"; }))
            << unit_value('A', kInputGain) << " shown " << skin_text("IO_INP_DSPY").toStdString() << " state "
            << status().connection_state() << " " << status().online();
    }
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join("\n").toStdString();
}

TEST_F(OperatorRun, TheOverviewMetersGoDarkWithTheOthersWhenTheLinkIsLost)
{
    install("127.0.148.3");
    start();
    ASSERT_TRUE(wait_online());
    const char* const meters[] = {"METER_INP", "METER_OUT", "METER_INP_CHAN", "METER_OUT_CHAN"};
    auto lit = [&](const char* name) {
        auto* m = dynamic_cast<tcGuiMeter*>(m_widget->bench()->find_object(name));
        int sum = 0;
        for (int i = 0; m && i < m->m_channels; ++i)
            sum += m->m_level[i] + m->m_peak[i];
        return sum;
    };
    // The unit's meters follow its gains: every meter shows something while connected.
    for (const char* name : meters)
        EXPECT_TRUE(wait_for_event([&] { return lit(name) > 0; })) << name;
    m_unit.stop();
    ASSERT_TRUE(wait_for_event([&] { return status().status_text() == "Offline"; }));
    for (const char* name : meters)
        EXPECT_EQ(lit(name), 0) << name;
}

TEST_F(OperatorRun, ThePresetDisplayFollowsAProcessorSwitchAtOnce)
{
    install("127.0.148.4");
    start();
    m_widget->show();
    ASSERT_TRUE(wait_online());
    // Only the switch may refresh it: the periodic check is stopped.
    m_widget->timers()->set_running(tcApTimers::kChecksum, false);
    tcLiveSettings& live = context().tables->live;
    auto preset_of = [&](int p) {
        tcPresetSummary summary;
        return live.copy_summary(p, summary) == 0 ? QString::fromLatin1(summary.name_text().c_str())
                                                  : QString();
    };
    ASSERT_TRUE(wait_for_event([&] { return !preset_of(2).isEmpty() && preset_of(2) != preset_of(0); }));
    for (const char* tab : {"VIEW_CH_C", "VIEW_CH_A", "VIEW_CH_C"}) {
        SCOPED_TRACE(tab);
        QTest::mouseClick(m_widget.get(), Qt::LeftButton, Qt::NoModifier, centre_of(tab));
        EXPECT_EQ(status().preset_name(), preset_of(live.selected()));
        EXPECT_EQ(skin_text("STAT_PRESET"), preset_of(live.selected()));
    }
}

// "WWWWWWWW", the widest label of 8 characters, stays on its tab (108 pixels) at 1x and 2x: nothing of it
// reaches past the tab's right edge, and it is drawn whole (one text run, not cut at the edge).
TEST_F(OperatorRun, TheWidestLabelStaysOnItsTab)
{
    stage("127.0.148.5", false);
    KX9Widget& w = start();
    ASSERT_NE(w.kx9_bench(), nullptr);
    tcDeviceEntry* device = context().devices->selected();
    ASSERT_NE(device, nullptr);
    const tcGuiObject* tab = w.bench()->find_object("VIEW_CH_B");
    ASSERT_NE(tab, nullptr);
    auto render = [&](const QString& label, qreal ratio) {
        device->set_label(1, label);
        refresh_processor_labels(*w.kx9_bench());
        QImage image(QSize(w.width(), w.height()) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        QPainter p(&image);
        w.bench()->paint(&p, QRect(0, 0, w.width(), w.height()));
        return image;
    };
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        // The pixels the label changes, against a one-letter label (what the tab shows without it).
        const QImage plain = render("W", ratio);
        const QImage wide = render("WWWWWWWW", ratio);
        int left = INT_MAX, right = -1;
        for (int y = int(tab->m_y * ratio); y < int((tab->m_y + tab->m_height) * ratio); ++y)
            for (int x = int(tab->m_x * ratio); x < int((tab->m_x + 2 * tab->m_width) * ratio); ++x)
                if (plain.pixel(x, y) != wide.pixel(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, 0) << "the label drew nothing";
        EXPECT_LT(right, int((tab->m_x + tab->m_width) * ratio)) << "the label runs past its tab";
        // Eight letters take most of the room the tab has for text, so none is missing.
        EXPECT_GT(right - left, int(tab->m_width * ratio / 2));
    }
}

// A package in the autoload folder that cannot be installed is reported in an "Error" box; a unit
// without presets, logged in meanwhile, gets its "Install Factory Presets" question only once that box is
// closed.
TEST_F(OperatorRun, TheFactoryPresetsQuestionWaitsForTheErrorBox)
{
    install("127.0.148.6", {"--no-presets"});
    QDir().mkpath(m_home.data("t", "presets/autoload"));
    QFile bad(m_home.data("t", "presets/autoload/broken.pkg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a package");
    bad.close();

    QStringList order;
    bool question_on_the_box = false;
    m_widget = std::make_unique<KX9Widget>();
    m_widget->show();
    QSignalSpy asked(m_widget.get(), &tcApWidget::sig_install_factory_presets);
    m_answers.answer("Install Factory Presets", tcPrompt::kNo);
    m_answers.while_open = [&](const tcPrompt::Message& m) {
        order << m.title + "|" + m.text;
        if (m.title != "Error")
            return;
        // The box stays open, its event loop running, until the unit has logged in and said it has no
        // presets; a question asked meanwhile would be asked on it.
        const size_t before = m_answers.asked.size();
        QEventLoop box_open;
        QObject::connect(m_widget.get(), &tcApWidget::sig_install_factory_presets, &box_open,
                         &QEventLoop::quit, Qt::QueuedConnection);
        QTimer::singleShot(10000, &box_open, &QEventLoop::quit); // the deadline
        // A box being shown posts events of its own, which lets the loop deliver the calls queued before it.
        QMetaObject::invokeMethod(
            &box_open, [] {}, Qt::QueuedConnection);
        box_open.exec();
        EXPECT_GT(asked.count(), 0) << "the unit did not log in while the box was open";
        question_on_the_box = m_answers.asked.size() != before;
    };
    m_widget->set_prompt_answerer(&m_answers);
    m_widget->initialise({"sondrel", "-data", "t"});
    ASSERT_TRUE(wait_for_event([&] { return m_answers.count("Install Factory Presets") > 0; }));
    EXPECT_FALSE(question_on_the_box);
    EXPECT_EQ(order, QStringList({"Error|Unable to install preset package",
                                  "Install Factory Presets|There are no presets installed. Press Yes if you "
                                  "would like to install presets now."}));
    EXPECT_EQ(m_answers.asked.back().kind, tcPrompt::Kind::Question);
    EXPECT_EQ(m_answers.asked.back().default_button, tcPrompt::kYes);
}
