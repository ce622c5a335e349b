// tcGuiDynGraph: the dynamics graph (input level against output level, dBFS).
#pragma once

#include "skin/tcGuiGraph.h"

// A fixed dBFS scale on the left and bottom axes, with five curve colours taken from the skin.
class tcGuiDynGraph : public tcGuiGraph
{
public:
    tcGuiDynGraph(const QString& full_name, tcBench* bench, int object_id);

    tcGuiObject* clone(tcBench* bench) const override;
    void copy_class_fields(const tcGuiObject& source) override;
    void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx) override;

    // Defaults for curves 1 to 5; the curve attributes and copy_class_fields replace them.
    QRgb m_curve[5] = {0xFFFF0000, 0xFFFF8020, 0xFFFFFF00, 0xFF40FF40, 0xFF4080FF};

protected:
    void place_labels() override;
    void build_axes() override;
};
