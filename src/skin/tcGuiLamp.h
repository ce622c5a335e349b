// tcGuiLamp: a state indicator showing one section of its image strip.
#pragma once

#include "skin/tcGuiObject.h"

class tcGuiLamp : public tcGuiObject
{
public:
    tcGuiLamp(const QString& full_name, tcBench* bench, int object_id);

    void set_image(tcGuiImage* image) override { m_image = image; }
    void copy_class_fields(const tcGuiObject& source) override;

    int m_state = 0;
    tcGuiImage* m_image = nullptr;
};
