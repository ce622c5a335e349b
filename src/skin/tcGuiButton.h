// tcGuiButton: a push button drawn from an image strip of state groups of three sections.
#pragma once

#include "skin/tcGuiObject.h"

class tcGuiButton : public tcGuiObject
{
public:
    // Codes of the press-state callback.
    enum PressState
    {
        kPressed = 0,
        kReleased = 1,
        kDraggedOff = 2,
        kDraggedOn = 3
    };

    tcGuiButton(const QString& full_name, tcBench* bench, int object_id);

    tcGuiObject* clone(tcBench* bench) const override;
    void post_load() override;
    void set_image(tcGuiImage* image) override { m_image = image; }
    void set_text_x(int v) override;
    void set_text_y(int v) override;
    bool press(int x, int y) override;
    void release(int x, int y) override;
    void drag(int x, int y, int modifiers) override;
    bool tracks_hover() const override { return true; }
    void tick() override;
    void draw(QPainter* p) override;
    void copy_class_fields(const tcGuiObject& source) override;
    void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx) override;
    // Callbacks (see tcGuiObject.h, binding).
    void set_click_cb(tcGuiNotify cb) { m_click_cb = cb; }
    void set_press_state_cb(tcGuiValueNotify cb) { m_press_state_cb = cb; }

    int m_state_group = 0; // 0 to 3; selects sections 0, 3, 6 or 9. The pressed flag is m_pressed.
    bool m_text_x_set = false;
    bool m_text_y_set = false;
    int m_repeat = 0;
    int m_press_shift = 2;
    tcGuiImage* m_image = nullptr;

private:
    tcGuiNotify m_click_cb = nullptr;
    tcGuiValueNotify m_press_state_cb = nullptr; // 0 pressed, 1 released, 2 dragged off, 3 back on

    void report_press_state(int code);
    void click();
};
