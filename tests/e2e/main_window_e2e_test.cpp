// The product main window against the stand-in unit: the real KX9Widget, its connection lifecycle and link,
// sondrel-unit as a child process on a loopback address of its own (the console dials port 55901).
#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "app/KX9Widget.h"
#include "core/tcAppContext.h"
#include "link/tcLinkTables.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitProcess.h"
#include "storage/tcConfigStore.h"

#include <gtest/gtest.h>

#include "app/app_test_home.h"
#include "common/prompt_answers.h"
#include "common/test_app.h"

#include <memory>
#include <string>

namespace {
const std::string kUnit = std::string(SONDREL_STAGE_DIR) + "/sondrel-unit";

// A console prepared for one unit: its device entry selected and on-line mode on.
class MainWindowE2E : public ::testing::Test
{
protected:
    void start_unit(const char* address)
    {
        std::string error;
        ASSERT_TRUE(m_unit.start(kUnit, {"--listen", address, "--port", "55901"}, error)) << error;
        const QString data = m_home.data("e2e");
        QDir().mkpath(data + "/maps");
        tcConfigStore store(data + "/Sondrel_zephan.ini");
        store.set_string("DEVICE", "name", "Unit");
        store.set_int("OPTIONS", "ONLINE", 1);
        store.flush();
        tcDeviceList devices{QDir(data + "/maps")};
        auto entry = std::make_unique<tcDeviceEntry>(QStringLiteral("Unit"), QDir(data + "/maps"));
        entry->set_address(QString::fromLatin1(address));
        ASSERT_EQ(devices.add(std::move(entry)), 0);
    }
    KX9Widget& start_console()
    {
        test_app();
        m_widget = std::make_unique<KX9Widget>();
        m_widget->set_prompt_answerer(&m_answers);
        m_widget->initialise({"sondrel", "-data", "e2e"});
        return *m_widget;
    }
    void TearDown() override
    {
        m_widget.reset();
        m_unit.stop();
    }

    TempHome m_home;
    tcUnitProcess m_unit;
    tcPromptAnswers m_answers;
    std::unique_ptr<KX9Widget> m_widget;
};
} // namespace

TEST_F(MainWindowE2E, ClosingWhileConnectedDestroysTheLinkBeforeTheParameterSets)
{
    start_unit("127.0.13.31");
    KX9Widget& w = start_console();
    ASSERT_TRUE(wait_for_event([&] { return w.context().status.connection_state() == tcAppStatus::kOnline; }))
        << w.context().status.status_text().toStdString();
    ASSERT_NE(w.context().link, nullptr);

    // The link's last report, made while it is being destroyed, must still find the parameter sets.
    bool closed = false, sets_there = false, pointer_cleared = false;
    tcAppContext& ctx = w.context();
    QObject::connect(
        &ctx.tables->hub, &tcLinkHub::sig_link_status, &ctx.tables->hub,
        [&](int status) {
            if (status != TCP_STATUS_CLOSED)
                return;
            closed = true;
            sets_there = ctx.tables && ctx.tables->live.count() == 8;
            pointer_cleared = ctx.link == nullptr;
        },
        Qt::DirectConnection);
    w.close();
    EXPECT_TRUE(closed) << "the link was destroyed while the tables (and their hub) still existed";
    EXPECT_TRUE(sets_there);
    EXPECT_TRUE(pointer_cleared) << "the link pointer is cleared before the link goes";
    EXPECT_EQ(ctx.tables, nullptr);
    EXPECT_EQ(ctx.devices, nullptr);
    EXPECT_EQ(ctx.config, nullptr) << "the store is written and closed last";
}
