// tcGroupEnv: what the control groups use of the application: the live sets, the global set, the
// parameter map, the configuration store, and the few hooks through which the application supplies
// what the groups cannot know (processor labels, the preset tree widget, the restriction message).
#pragma once

#include <QRect>
#include <QString>

#include <functional>

class GLOBALS;
class QWidget;
class tcConfigStore;
class tcLiveSettings;
class tcSgMaps;

struct tcGroupEnv
{
    tcLiveSettings* live = nullptr; // the processors' live sets; uses, does not own
    GLOBALS* globals = nullptr;     // the unit-wide set; none: global flag bindings do nothing
    const tcSgMaps* maps = nullptr; // the parameter map loader; none: tweak knobs cannot move
    tcConfigStore* config = nullptr;

    // Label i (0..7) of the selected device into *label; false when no device is selected (the labels
    // then stay as they are). Empty: no labels are set.
    std::function<bool(int i, QString* label)> processor_label;
    // Creates the preset tree widget as a child of host with the given geometry (widget pixels) and
    // answers it; the Preset group owns it from then on. Empty: the skin's tree area stays empty.
    std::function<QWidget*(QWidget* host, const QRect& geometry)> preset_tree;
    // Told after the selected processor moved (the application keeps its own note of it).
    std::function<void(int processor)> processor_selected;
    // Whether a unit is logged in now. While none is, controls bound to parameters take no edits: there is
    // nobody to send them to, and the unit's picture would overwrite them at the next login. Empty: always.
    std::function<bool()> unit_logged_in;
    // Tells the operator something (title, text), through the application's prompt. Empty: nobody is told.
    std::function<void(const QString& title, const QString& text)> inform;
};
