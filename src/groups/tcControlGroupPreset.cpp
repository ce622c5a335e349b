// tcControlGroupPreset: name table, the tree widget's creation in the skin's region, label and tree refresh.
#include "groups/tcControlGroupPreset.h"

#include "skin/tcAPBench.h"

namespace {
constexpr int kPsetLabel = 2002;
const tcNameEntry kPresetNames[] = {
    {2001, "PSET_FREE_DRAW"},
    {kPsetLabel, "PSET_LABEL"},
    {0, nullptr},
};
} // namespace

tcControlGroupPreset::tcControlGroupPreset(tcAPBench* bench, const tcGroupEnv& env)
    : tcControlGroup(bench, kPresetNames, env)
{
    const tcRegion* region = bench->find_region(QStringLiteral("REGION_PSET_TREE"));
    if (region && bench->widget() && m_env.preset_tree) {
        // The region is in skin pixels; the tree is a widget on the (possibly scaled) host.
        const QRect geometry(bench->to_widget_x(region->x), bench->to_widget_y(region->y),
                             bench->to_widget_x(region->w), bench->to_widget_y(region->h));
        m_tree = m_env.preset_tree(bench->widget(), geometry);
        if (m_tree)
            m_tree->show();
    }
    set_object_text(kPsetLabel, QStringLiteral("Presets"));
    emit sig_ptree_change();
}

tcControlGroupPreset::~tcControlGroupPreset()
{
    delete m_tree.data();
}

void tcControlGroupPreset::refresh_all()
{
    set_object_text(kPsetLabel, QStringLiteral("Presets"));
    emit sig_ptree_change(); // the main widget refills the tree
}

void tcControlGroupPreset::set_active(bool on)
{
    tcControlGroup::set_active(on);
    if (m_tree)
        m_tree->setVisible(on);
}
