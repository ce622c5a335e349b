// The staged default skin, as a folder and as the packed "default.skin": it loads on the product
// bench without a warning, holds every object the Main, Preset and Tweak groups bind with the
// class each group expects, keeps everything on a 1280 x 720 screen, and places the preset tree.
#include "common/test_app.h"

#include "skin/tcGuiMeter.h"
#include "skin/tcGuiObject.h"
#include "skin/tcGuiRadioGroup.h"
#include "skin/tcKX9Bench.h"
#include "skin/tcSkinUnpacker.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {
constexpr int kConsoleMeterChannels = 16;
// What a group binds under a name: a container, a skin object of one class, or either.
constexpr int kContainer = -1;
constexpr int kAny = -2;

struct tcExpected
{
    QString name;
    int kind;
};

// The names the three groups bind, with the class each expects.
std::vector<tcExpected> expected_names()
{
    std::vector<tcExpected> names = {
        {"MAIN_FREE_DRAW", kAny},      {"SYS_ABOUT", kGuiButton},    {"SYS_MINIMIZE", kGuiButton},
        {"SYS_EXIT", kGuiButton},      {"VIEW_SELECT", kAny},        {"VIEW_SELECT1", kAny},
        {"VIEW_SELECT2", kAny},        {"VIEW_SELECT3", kAny},       {"CHK_ONLINE", kGuiCheckBox},
        {"STAT_ONLINE", kGuiDisplay},  {"STAT_DEVICE", kGuiDisplay}, {"STAT_PRESET", kGuiDisplay},
        {"METER_INP", kGuiMeter},      {"METER_AGC", kGuiMeter},     {"METER_LIM", kGuiMeter},
        {"METER_FIN", kGuiMeter},      {"METER_OUT", kGuiMeter},     {"METER_INP_CHAN", kGuiMeter},
        {"METER_OUT_CHAN", kGuiMeter}, {"BANDS_DSPY", kGuiDisplay},  {"VIEW_CH", kGuiRadioGroup},
        {"IO_INP_KNOB", kGuiKnob},     {"IO_INP_DSPY", kGuiDisplay}, {"IO_OUT_KNOB", kGuiKnob},
        {"IO_OUT_DSPY", kGuiDisplay},  {"IO_BAL_KNOB", kGuiKnob},    {"IO_BAL_DSPY", kGuiDisplay},
        {"IO_HPF_KNOB", kGuiKnob},     {"IO_HPF_DSPY", kGuiDisplay}, {"SAVE", kGuiButton},
        {"TAKE", kGuiButton},          {"PRESETS", kGuiButton},      {"DEVICES", kGuiButton},
        {"STATUS_TEMP", kGuiLamp},     {"STATUS_ALARM", kGuiLamp},   {"STATUS_ZOLT", kGuiLamp},
        {"PSET_FREE_DRAW", kAny},      {"PSET_LABEL", kGuiLabel},
    };
    for (char p = 'A'; p <= 'H'; ++p) {
        names.push_back({QStringLiteral("CH_%1_FREE_DRAW").arg(p), kContainer});
        names.push_back({QStringLiteral("VIEW_CH_%1").arg(p), kGuiRadioItem});
    }
    for (char t = 'A'; t <= 'J'; ++t) {
        names.push_back({QStringLiteral("TWEEK_K_%1").arg(t), kGuiKnob});
        names.push_back({QStringLiteral("TWEEK_D_%1").arg(t), kGuiDisplay});
        names.push_back({QStringLiteral("TWEEK_L_%1").arg(t), kGuiLabel});
    }
    return names;
}

struct tcLoaded
{
    std::unique_ptr<tcKX9Bench> bench;
    QStringList messages;
    int result = -1;
};

tcLoaded load(const QString& folder)
{
    test_app();
    tcGuiMeter::set_max_chans(kConsoleMeterChannels);
    tcLoaded l;
    l.bench = std::make_unique<tcKX9Bench>(folder);
    l.bench->set_message_sink([&l](const QString& line) { l.messages << line; });
    l.result = l.bench->read_skin();
    return l;
}

void check_default_skin(const QString& folder)
{
    tcLoaded l = load(folder);
    ASSERT_EQ(l.result, 0) << l.messages.join("\n").toStdString();
    EXPECT_EQ(l.messages, QStringList{"Opening skin file"}) << "the load writes only its progress line";
    tcKX9Bench& bench = *l.bench;
    EXPECT_LE(bench.natural_width(), 1280);
    EXPECT_LE(bench.natural_height(), 720);
    const QRect face(0, 0, bench.natural_width(), bench.natural_height());

    for (const auto& e : expected_names()) {
        SCOPED_TRACE(e.name.toStdString());
        const tcContainerRecord* container = bench.find_container(e.name);
        const tcGuiObject* object = bench.find_object(e.name);
        if (e.kind == kContainer || (e.kind == kAny && container)) {
            ASSERT_TRUE(container);
            EXPECT_FALSE(container->members.isEmpty());
            for (const QString& member : container->members) {
                const tcGuiObject* m = bench.find_object(member);
                ASSERT_TRUE(m) << member.toStdString();
                EXPECT_TRUE(face.contains(m->m_bounds)) << member.toStdString();
            }
            continue;
        }
        ASSERT_TRUE(object);
        if (e.kind != kAny) {
            EXPECT_EQ(object->type_code(), e.kind);
        }
        // Radio groups take no size of their own; their items are checked by name.
        if (e.kind != kGuiRadioGroup) {
            EXPECT_TRUE(face.contains(object->m_bounds));
        }
    }

    // The eight tabs belong to the processor selector, A first.
    const auto* selector = dynamic_cast<const tcGuiRadioGroup*>(bench.find_object("VIEW_CH"));
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->m_items.size(), 8u);
    EXPECT_EQ(selector->m_items.front()->name(), "VIEW_CH_A");
    // The overview meters show both channels of all eight processors.
    for (const char* name : {"METER_INP_CHAN", "METER_OUT_CHAN"})
        EXPECT_EQ(static_cast<const tcGuiMeter*>(bench.find_object(name))->m_channels, 16) << name;

    const tcRegion* tree = bench.find_region("REGION_PSET_TREE");
    ASSERT_TRUE(tree);
    EXPECT_GE(tree->w, 200);
    EXPECT_GE(tree->h, 200);
    EXPECT_TRUE(face.contains(QRect(tree->x, tree->y, tree->w, tree->h)));
}
} // namespace

TEST(DefaultSkin, StagedFolderHoldsEveryGroupObject)
{
    check_default_skin(QStringLiteral(SONDREL_STAGE_DIR "/gl_skins/default"));
}

TEST(DefaultSkin, PackedSkinHoldsEveryGroupObject)
{
    QTemporaryDir dir;
    tcSkinUnpacker unpacker;
    ASSERT_EQ(unpacker.unpack(QStringLiteral(SONDREL_STAGE_DIR "/gl_skins/default.skin"), dir.path()), 0)
        << unpacker.error_text().toStdString();
    EXPECT_EQ(unpacker.refused_entries(), 0);
    check_default_skin(dir.path());
}
