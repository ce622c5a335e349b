// tcGuiButton: a push button drawn from an image strip of state groups of three sections.
#pragma once

#include "skin/tcGuiObject.h"

class tcGuiButton : public tcGuiObject
{
public:
    tcGuiButton(const QString& full_name, tcBench* bench, int object_id);

    void set_image(tcGuiImage* image) override { m_image = image; }
    void set_text_x(int v) override;
    void set_text_y(int v) override;
    bool tracks_hover() const override { return true; }
    void copy_class_fields(const tcGuiObject& source) override;

    int m_state_group = 0; // 0 to 3; selects sections 0, 3, 6 or 9. The pressed flag is m_pressed.
    bool m_text_x_set = false;
    bool m_text_y_set = false;
    int m_repeat = 0;
    int m_press_shift = 2;
    tcGuiImage* m_image = nullptr;
    tcGuiNotify m_click_cb = nullptr;
    tcGuiValueNotify m_press_state_cb = nullptr; // 0 pressed, 1 released, 2 dragged off, 3 back on
};
