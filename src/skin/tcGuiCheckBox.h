// tcGuiCheckBox: an on/off control drawn from a 6-section image strip.
#pragma once

#include "skin/tcGuiObject.h"

class tcGuiCheckBox : public tcGuiObject
{
public:
    tcGuiCheckBox(const QString& full_name, tcBench* bench, int object_id);

    tcGuiObject* clone(tcBench* bench) const override;
    void post_load() override;
    void set_image(tcGuiImage* image) override { m_image = image; }
    bool press(int x, int y) override;
    void release(int x, int y) override;
    void drag(int x, int y, int modifiers) override;
    bool tracks_hover() const override { return true; }
    void draw(QPainter* p) override;
    void copy_class_fields(const tcGuiObject& source) override;
    // Callbacks (see tcGuiObject.h, binding).
    void set_toggle_cb(tcGuiValueNotify cb) { m_toggle_cb = cb; }

    // Program code: no callback.
    void set_checked(bool on);

    bool m_checked = false; // the pressed flag is the base's m_pressed
    tcGuiImage* m_image = nullptr;

private:
    tcGuiValueNotify m_toggle_cb = nullptr; // 1 checked, 0 cleared
};

// Section of a check box or radio item strip: 0 normal, 1 hovered, 2 pressed, plus 3 when checked
// or selected; greyed controls show only 0 or 1.
int check_section(bool on, bool pressed, bool hovered, int disabled);
// Press of a check box or radio item: refused by the edit guard, else pressed (and repainted).
bool begin_press(tcGuiObject* o);
// Press tracking shared by check boxes and radio items: pressed follows the pointer while held.
void track_press(tcGuiObject* o, int x, int y);
