// The real main window against the stand-in unit: started with on-line mode and a device in its store it
// logs in and shows the status in the default skin; the login prompt, the menu's on-line switch and
// version query, and closing while connected. Each test's unit has a loopback address of its own.
#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "admin/tcPswdChecksum.h"
#include "admin/tcPswdEntryDlg.h"
#include "app/KX9Widget.h"
#include "app/tcApMenu.h"
#include "app/tcAppContext.h"
#include "app/tcDeviceVersionDlg.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitProcess.h"
#include "skin/tcGuiDisplay.h"
#include "storage/tcConfigStore.h"

#include <gtest/gtest.h>

#include "../app/app_test_home.h"
#include "common/modal_answer.h"
#include "common/test_app.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

namespace {

const QString kStage = QStringLiteral(SONDREL_STAGE_DIR);
const std::string kUnit = std::string(SONDREL_STAGE_DIR) + "/sondrel-unit";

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
        store.set_int("OPTIONS", "ONLINE", 1);
        ASSERT_EQ(store.flush(), 0);

        m_unit.set_log_file(m_home.path("unit.log").toStdString());
        std::vector<std::string> args = {"--listen", address, "--port", std::to_string(kUnitPort),
                                         "--verbose"};
        args.insert(args.end(), unit_args.begin(), unit_args.end());
        std::string error;
        ASSERT_TRUE(m_unit.start(kUnit, args, error)) << error;
    }

    // Starts the console; every change of connection state is recorded.
    KX9Widget& start()
    {
        m_widget = std::make_unique<KX9Widget>();
        m_widget->set_box_func([this](tcApWidget::BoxKind, const QString& title, const QString& text) {
            m_boxes << title + "|" + text;
        });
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
    int unit_log_count(const char* text)
    {
        QFile f(m_home.path("unit.log"));
        return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count(text)) : 0;
    }

    TempHome m_home;
    tcUnitProcess m_unit;
    std::unique_ptr<KX9Widget> m_widget;
    std::vector<int> m_states;
    QStringList m_boxes;
};

} // namespace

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
