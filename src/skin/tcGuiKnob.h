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

    bool accepts_wheel() const override { return true; }
    bool tracks_hover() const override { return true; }
    void copy_class_fields(const tcGuiObject& source) override;

    tcGuiImage* m_kimage = nullptr; // knob image: one section per position
    tcGuiImage* m_limage = nullptr; // ring image: one section per ring light
    int m_value = 0;
    int m_style = kSimple;
    uint32_t m_ring_mask = 0;
    tcGuiValueNotify m_value_cb = nullptr;
};
