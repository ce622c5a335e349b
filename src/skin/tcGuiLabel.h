// tcGuiLabel: static text and an optional picture stretched to the label's size.
#pragma once

#include "skin/tcGuiObject.h"

class tcGuiLabel : public tcGuiObject
{
public:
    tcGuiLabel(const QString& full_name, tcBench* bench, int object_id);

    tcGuiObject* clone(tcBench* bench) const override;
    void post_load() override;
    void set_image(tcGuiImage* image) override { m_image = image; }
    void draw(QPainter* p) override;
    bool accepts_press() const override { return false; }
    void copy_class_fields(const tcGuiObject& source) override;
    // Draws the label with (dx, dy) added to its position; owners pass their own position.
    void draw_at(QPainter* p, int dx, int dy);

    tcGuiImage* m_image = nullptr; // an object of the bench
};
