// tcGuiSlider: a linear control: a thumb image moving along a rail image, vertical or horizontal.
#pragma once

#include "skin/tcGuiObject.h"

struct tcSliderAxis;

class tcGuiSlider : public tcGuiObject
{
public:
    tcGuiSlider(const QString& full_name, tcBench* bench, int object_id);

    tcGuiObject* clone(tcBench* bench) const override;
    void post_load() override;
    void set_image(tcGuiImage* image) override { m_rail = image; }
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

    // Program code: clamps to the range and places the thumb; no callback.
    void set_value(int v);

    tcGuiImage* m_rail = nullptr;
    tcGuiImage* m_thumb = nullptr;
    int m_thumb_w = 0;
    int m_thumb_h = 0;
    bool m_thumb_has_hover = false;
    int m_value = 0;
    int m_thumb_pos = 0; // thumb centre along the rail, from the left or top edge
    bool m_horizontal = false;

private:
    tcGuiValueNotify m_value_cb = nullptr;

    tcSliderAxis axis() const;
    // Moves by d: pixels along the rail, or value units with Ctrl.
    void move_by(int d, int modifiers);
};
