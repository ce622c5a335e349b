// The groups over a real application context: the selected device's labels on the processor selector,
// the context's note of the selected processor, and the factory a main window installs.
#include "groups_test_support.h"

#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "core/tcAppContext.h"
#include "groups/tcControlGroupMain.h"
#include "groups/tcProductGroups.h"
#include "skin/tcKX9Bench.h"

#include <gtest/gtest.h>

TEST(tcProductGroups, TheContextGivesLabelsAndFollowsTheSelection)
{
    QTemporaryDir home;
    const QString old_cwd = QDir::currentPath();
    QDir::setCurrent(home.path()); // the context writes its diagnostic log into the working directory
    {
        tcAppContext context({"-data", "groups_test"}, home.path());
        ASSERT_TRUE(context.tables && context.devices);
        auto entry = std::make_unique<tcDeviceEntry>("Studio", context.folders.maps);
        entry->set_label(1, "FM");
        context.devices->add(std::move(entry));
        context.devices->select(context.devices->find("Studio"));

        tcGroupRig rig; // supplies the host widget
        auto* bench = new tcKX9Bench(QStringLiteral(SONDREL_TEST_DATA_DIR "/groups/full"));
        bench->set_message_sink([](const QString&) {});
        bench->attach_widget(&rig.widget);
        bench->set_group_factory(product_group_factory(group_env(context)));
        ASSERT_EQ(bench->read_skin(), 0);
        rig.widget.set_bench(bench);
        EXPECT_EQ(bench->find_object("VIEW_CH_A")->m_text, "Proc. A");
        EXPECT_EQ(bench->find_object("VIEW_CH_B")->m_text, "FM");

        rig.click("VIEW_CH_F");
        EXPECT_EQ(context.tables->live.selected(), 5);
        EXPECT_EQ(context.live_processor, 5);
        rig.widget.delete_bench();
    }
    QDir::setCurrent(old_cwd);
}
