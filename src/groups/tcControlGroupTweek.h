// tcControlGroupTweek: the ten tweak knobs, each with its display and label, moving groups of
// parameters through the tables of the parameter map.
#pragma once

#include "groups/tcControlGroup.h"

namespace tweak_id {
constexpr int kKnobs = 10;
constexpr int kFirst = 3000; // knob n is 3000 + 3n, its display 3001 + 3n, its label 3002 + 3n
inline int knob(int n)
{
    return kFirst + 3 * n;
}
// The knob number of a control id, or -1 when the id is not a tweak knob.
int knob_of(int control_id);
} // namespace tweak_id

class tcControlGroupTweek : public tcControlGroup
{
    Q_OBJECT
public:
    tcControlGroupTweek(tcAPBench* bench, const tcGroupEnv& env);

    void refresh_all() override;
    void param_changed(int id, int processor) override;
    void set_value(int object_id, int raw) override;
    void on_value(int object_id, int position) override;
    // The knobs and their displays.
    bool changes_unit_values(int control_id) const override;

private:
    void apply(int n, int position);
    void show_position(int n);
};
