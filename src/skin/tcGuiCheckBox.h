// tcGuiCheckBox: an on/off control drawn from a 6-section image strip.
#pragma once

#include "skin/tcGuiObject.h"

class tcGuiCheckBox : public tcGuiObject
{
public:
    tcGuiCheckBox(const QString& full_name, tcBench* bench, int object_id);

    void set_image(tcGuiImage* image) override { m_image = image; }
    bool tracks_hover() const override { return true; }
    void copy_class_fields(const tcGuiObject& source) override;

    bool m_checked = false; // the pressed flag is the base's m_pressed
    tcGuiImage* m_image = nullptr;
    tcGuiValueNotify m_toggle_cb = nullptr;
};
