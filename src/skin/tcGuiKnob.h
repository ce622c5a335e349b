// tcGuiKnob: a rotary control drawn from a knob image strip and an optional ring of lights.
#pragma once

#include "skin/tcGuiObject.h"

#include <cstdint>

class tcGuiKnob : public tcGuiObject
{
public:
    enum Style
    {
        kSimple = 0,
        kRingDot,
        kRingBar,
        kRingRebar,
        kRingSpread,
        kRingQ,
        kRingPan
    };

    tcGuiKnob(const QString& full_name, tcBench* bench, int object_id);

    tcGuiObject* clone(tcBench* bench) const override;
    void post_load() override;
    bool press(int x, int y) override;
    void release(int x, int y) override;
    void drag(int x, int y, int modifiers) override;
    void wheel(int step, int modifiers) override;
    bool accepts_wheel() const override { return true; }
    bool tracks_hover() const override { return true; }
    void draw(QPainter* p) override;
    void copy_class_fields(const tcGuiObject& source) override;
    void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx) override;
    // Callbacks (see tcGuiObject.h, binding).
    void set_value_cb(tcGuiValueNotify cb) { m_value_cb = cb; }

    // Program code: clamps to the range; no callback.
    void set_value(int v);

    tcGuiImage* m_kimage = nullptr; // knob image: one section per position
    tcGuiImage* m_limage = nullptr; // ring image: one section per ring light
    int m_value = 0;
    int m_style = kSimple;
    uint32_t m_ring_mask = 0;

private:
    tcGuiValueNotify m_value_cb = nullptr;

    // A user step: clamp, recompute the ring, and report when the value changed.
    void apply_step(int step);
};
