// The real main window against the stand-in unit: one console installation (staged default skin and map
// file, a data folder "t" selecting the device "unit"), its unit as a child process on a loopback address
// of the test's own, and the operator's wheel and drags on the shown window.
#pragma once

#include "admin/tcDeviceEntry.h"
#include "app/KX9Widget.h"
#include "core/tcAppContext.h"
#include "link/tcMessages.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitProcess.h"
#include "skin/tcGuiDisplay.h"
#include "storage/tcConfigStore.h"

#include <gtest/gtest.h>

#include "../app/app_test_home.h"
#include "common/prompt_answers.h"
#include "common/test_app.h"

#include <QFile>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

inline const QString kStage = QStringLiteral(SONDREL_STAGE_DIR);
inline const std::string kUnit = std::string(SONDREL_STAGE_DIR) + "/sondrel-unit";

// One console installation: the staged skin and map file in its application folder, a data folder "t"
// whose store selects the device "unit" at `address` with on-line mode on. Runs may follow each other.
class ConsoleRun : public ::testing::Test
{
protected:
    void SetUp() override { test_app(); }
    void TearDown() override
    {
        m_widget.reset();
        m_unit.stop();
    }

    void install(const char* address, std::vector<std::string> unit_args = {})
    {
        stage(address, true);
        start_unit(address, std::move(unit_args));
    }
    // The unit alone (again, after it was stopped), logging into "unit.log".
    void start_unit(const char* address, std::vector<std::string> unit_args = {})
    {
        m_unit.set_log_file(m_home.path("unit.log").toStdString());
        std::vector<std::string> args = {"--listen", address, "--port", std::to_string(kUnitPort),
                                         "--verbose"};
        args.insert(args.end(), unit_args.begin(), unit_args.end());
        std::string error;
        ASSERT_TRUE(m_unit.start(kUnit, args, error)) << error;
    }
    // The application folder and a data folder "t" selecting the device "unit" at address.
    void stage(const char* address, bool online)
    {
        QDir().mkpath(m_home.app("gl_skins"));
        QFile::copy(kStage + "/gl_skins/default.skin", m_home.app("gl_skins/default.skin"));
        QFile::copy(kStage + "/Sondrel_sgmap.bin", m_home.app("Sondrel_sgmap.bin"));
        QDir().mkpath(m_home.data("t", "maps"));
        {
            tcDeviceEntry entry("unit", QDir(m_home.data("t", "maps")));
            entry.set_address(address);
            ASSERT_EQ(entry.save(), 0);
        }
        tcConfigStore store(m_home.data("t", "Sondrel_zephan.ini"));
        store.set_string("DEVICE", "name", "unit");
        store.set_int("OPTIONS", "ONLINE", online ? 1 : 0);
        ASSERT_EQ(store.flush(), 0);
    }

    // Starts the console; every change of connection state is recorded.
    KX9Widget& start()
    {
        m_widget = std::make_unique<KX9Widget>();
        m_answers.while_open = [this](const tcPrompt::Message& m) { m_boxes << m.title + "|" + m.text; };
        m_widget->set_prompt_answerer(&m_answers);
        m_widget->initialise({"sondrel", "-data", "t"});
        m_states.clear();
        QObject::connect(&status(), &tcAppStatus::sig_changed, m_widget.get(), [this] {
            if (m_states.empty() || m_states.back() != status().connection_state())
                m_states.push_back(status().connection_state());
        });
        return *m_widget;
    }
    tcAppContext& context() { return m_widget->context(); }
    tcAppStatus& status() { return context().status; }
    QString skin_text(const char* name)
    {
        auto* display = dynamic_cast<tcGuiDisplay*>(m_widget->bench()->find_object(name));
        return display ? display->shown_text() : QString("(no %1)").arg(name);
    }
    bool wait_online()
    {
        return wait_for_event([&] { return status().status_text() == "Online"; });
    }
    // The operator on the shown window: wheel notches (+ up, - down) or a drag upwards over an object.
    QPoint centre_of(const char* name)
    {
        const tcGuiObject* o = m_widget->bench()->find_object(name);
        return o ? QPoint(o->m_x + o->m_width / 2, o->m_y + o->m_height / 2) : QPoint(-1, -1);
    }
    void wheel(const char* name, int notches)
    {
        const QPointF at = centre_of(name);
        for (int k = 0; k < std::abs(notches); ++k) {
            QWheelEvent e(at, m_widget->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(m_widget.get(), &e);
        }
    }
    void drag_up(const char* name, int pixels)
    {
        const QPoint at = centre_of(name);
        QTest::mousePress(m_widget.get(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(m_widget.get(), at - QPoint(0, pixels));
        QTest::mouseRelease(m_widget.get(), Qt::LeftButton, Qt::NoModifier, at - QPoint(0, pixels));
    }
    // What the unit's front panel shows for a processor's parameter ("ok: TEXT").
    std::string unit_value(char processor, const char* id)
    {
        std::string answer;
        m_unit.panel(std::string("get ") + processor + " " + id, answer);
        return answer;
    }
    int unit_log_count(const char* text)
    {
        QFile f(m_home.path("unit.log"));
        return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count(text)) : 0;
    }

    TempHome m_home;
    tcUnitProcess m_unit;
    std::unique_ptr<KX9Widget> m_widget;
    std::vector<int> m_states;
    tcPromptAnswers m_answers; // every message of the console, answered
    QStringList m_boxes;       // "title|text" of each
};
