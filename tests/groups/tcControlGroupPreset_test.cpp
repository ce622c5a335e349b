// Preset group: the tree widget made through the application's hook in the skin's region, shown and
// hidden with the group and destroyed with it; the label and the tree refresh request.
#include "groups_test_support.h"

#include "groups/tcControlGroupPreset.h"
#include "groups/tcProductGroups.h"
#include "skin/tcKX9Bench.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

namespace {
// Loads the skin in folder on a new bench of the rig's widget, with a tree hook that records its calls.
struct TreeCalls
{
    int count = 0;
    QWidget* host = nullptr;
    QRect geometry;
    QPointer<QWidget> made;
};

tcKX9Bench* load_with_tree_hook(tcGroupRig& rig, const QString& folder, TreeCalls* calls, float scale = 1.0f)
{
    tcGroupEnv env = rig.env;
    env.preset_tree = [calls](QWidget* host, const QRect& geometry) {
        ++calls->count;
        calls->host = host;
        calls->geometry = geometry;
        auto* tree = new QWidget(host);
        tree->setGeometry(geometry);
        calls->made = tree;
        return tree;
    };
    auto* bench = new tcKX9Bench(folder);
    bench->set_message_sink([](const QString&) {});
    bench->attach_widget(&rig.widget);
    bench->set_scale(scale, scale);
    install_product_groups(*bench, env);
    if (bench->read_skin() != 0)
        ADD_FAILURE() << "the skin did not load";
    rig.widget.set_bench(bench);
    return bench;
}
} // namespace

TEST(tcControlGroupPreset, TheTreeWidgetLivesInTheRegionWithTheGroup)
{
    tcGroupRig rig;
    TreeCalls calls;
    tcKX9Bench* bench =
        load_with_tree_hook(rig, QStringLiteral(SONDREL_TEST_DATA_DIR "/groups/full"), &calls);
    ASSERT_EQ(calls.count, 1);
    EXPECT_EQ(calls.host, &rig.widget);
    EXPECT_EQ(calls.geometry, QRect(400, 120, 70, 150));
    tcControlGroupPreset* group = preset_group(*bench);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->tree_widget(), calls.made.data());
    EXPECT_TRUE(calls.made->isVisible());
    EXPECT_EQ(bench->find_object("PSET_LABEL")->m_text, "Presets");

    QSignalSpy ptree(group, &tcControlGroup::sig_ptree_change);
    group->refresh_all();
    EXPECT_EQ(ptree.count(), 1);

    group->set_active(false);
    EXPECT_FALSE(calls.made->isVisible());
    EXPECT_FALSE(bench->find_object("PSET_FREE_DRAW::TREE_FRAME")->is_visible());
    group->set_active(true);
    EXPECT_TRUE(calls.made->isVisible());

    rig.widget.delete_bench(); // the groups go with the bench, the tree with its group
    EXPECT_TRUE(calls.made.isNull());
}

TEST(tcControlGroupPreset, NoRegionOrNoHookMakesNoTree)
{
    tcGroupRig rig; // no hook
    EXPECT_EQ(rig.preset().tree_widget(), nullptr);
    EXPECT_EQ(rig.object("PSET_LABEL")->m_text, "Presets");

    QTemporaryDir dir;
    TreeCalls calls;
    tcKX9Bench* bench = load_with_tree_hook(rig, write_skin(dir, "<label id=\"PSET_LABEL\"/>"), &calls);
    EXPECT_EQ(calls.count, 0);
    EXPECT_EQ(preset_group(*bench)->tree_widget(), nullptr);
}

TEST(tcControlGroupPreset, OnAScaledSkinTheTreeCoversTheScaledRegion)
{
    tcGroupRig rig;
    TreeCalls calls;
    load_with_tree_hook(rig, QStringLiteral(SONDREL_TEST_DATA_DIR "/groups/full"), &calls, 1.5f);
    EXPECT_EQ(calls.geometry, QRect(600, 180, 105, 225));
}
