// tcGuiApGraph: the audio frequency graph (logarithmic 20 Hz to 20 kHz axis).
#pragma once

#include "skin/tcGuiGraph.h"

class tcGuiApGraph : public tcGuiGraph
{
public:
    tcGuiApGraph(const QString& full_name, tcBench* bench, int object_id);

    bool accepts_right_press() const override { return true; }
    bool accepts_wheel() const override { return true; }
    bool accepts_double_click() const override { return true; }
    bool tracks_hover() const override { return true; }

    QRgb m_audio = 0xFF00FF00; // colour of the audio trace layer
};
