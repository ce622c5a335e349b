// tcGuiLamp: a state indicator showing one section of its image strip.
#pragma once

#include "skin/tcGuiObject.h"

class tcGuiLamp : public tcGuiObject
{
public:
    tcGuiLamp(const QString& full_name, tcBench* bench, int object_id);

    tcGuiObject* clone(tcBench* bench) const override;
    void post_load() override;
    void set_image(tcGuiImage* image) override { m_image = image; }
    void draw(QPainter* p) override;
    void copy_class_fields(const tcGuiObject& source) override;

    // Program code: repaints when the state changes.
    void set_state(int n);

    int m_state = 0;
    tcGuiImage* m_image = nullptr;
};
