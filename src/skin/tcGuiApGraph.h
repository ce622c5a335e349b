// tcGuiApGraph: the audio frequency graph (logarithmic 20 Hz to 20 kHz axis).
#pragma once

#include "skin/tcGuiGraph.h"

class tcGuiApGraph : public tcGuiGraph
{
public:
    tcGuiApGraph(const QString& full_name, tcBench* bench, int object_id);

    tcGuiObject* clone(tcBench* bench) const override;
    // Pointer input goes to the data layers; with none, presses are declined.
    bool accepts_right_press() const override { return true; }
    bool accepts_wheel() const override { return true; }
    bool accepts_double_click() const override { return true; }
    bool tracks_hover() const override { return true; }
    void copy_class_fields(const tcGuiObject& source) override;
    void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx) override;

    QRgb m_audio = 0xFF00FF00; // colour of the audio trace layer

protected:
    void place_labels() override;
    void build_axes() override;
};
