// tcGuiSlider: a linear control: a thumb image moving along a rail image, vertical or horizontal.
#pragma once

#include "skin/tcGuiObject.h"

class tcGuiSlider : public tcGuiObject
{
public:
    tcGuiSlider(const QString& full_name, tcBench* bench, int object_id);

    void set_image(tcGuiImage* image) override { m_rail = image; }
    bool accepts_wheel() const override { return true; }
    bool tracks_hover() const override { return true; }
    void copy_class_fields(const tcGuiObject& source) override;

    tcGuiImage* m_rail = nullptr;
    tcGuiImage* m_thumb = nullptr;
    int m_thumb_w = 0;
    int m_thumb_h = 0;
    bool m_thumb_has_hover = false;
    int m_value = 0;
    int m_thumb_pos = 0; // thumb centre along the rail, from the left or top edge
    bool m_horizontal = false;
    tcGuiValueNotify m_value_cb = nullptr;
};
