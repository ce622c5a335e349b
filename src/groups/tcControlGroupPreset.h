// tcControlGroupPreset: the preset area of the main screen: its free-draw container, its label and the
// preset tree widget placed at the skin's "REGION_PSET_TREE".
#pragma once

#include "groups/tcControlGroup.h"

#include <QPointer>
#include <QWidget>

class tcControlGroupPreset : public tcControlGroup
{
    Q_OBJECT
public:
    tcControlGroupPreset(tcAPBench* bench, const tcGroupEnv& env);
    // Destroys the tree widget with the group.
    ~tcControlGroupPreset() override;

    void refresh_all() override;
    void set_active(bool on) override;

    // The preset tree widget, or none when the skin has no tree region or the application made none.
    QWidget* tree_widget() const { return m_tree; }

private:
    QPointer<QWidget> m_tree; // a child of the host widget, which may delete it first
};
