// tcBenchGroup: what the bench needs of a control group (activation, refresh, model and meter
// broadcasts, painting its bound objects). The control groups implement it; the skin knows
// nothing else of them.
#pragma once

#include <cstdint>

class QPainter;
class QRect;

class tcBenchGroup
{
public:
    virtual ~tcBenchGroup() = default;
    virtual void set_active(bool on) = 0;
    virtual bool is_active() const = 0;
    virtual void refresh_all() = 0;
    virtual void param_changed(int param_id, int processor) = 0;
    virtual void global_changed(int param_id) = 0;
    virtual void meters_idle() = 0;
    // The 196-byte meter block of the unit.
    virtual void meter_data(const uint8_t* block) = 0;
    // Draws the bound objects meeting the rectangle (skin pixels), only while active.
    virtual void paint_group(QPainter* p, const QRect& r) = 0;
};
