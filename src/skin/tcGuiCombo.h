// tcGuiCombo: a value chosen from a list through a drop-down popup, stepped with arrow halves, or
// stepped by its owner; also the nine list colours shared with list boxes.
#pragma once

#include "skin/tcEntryAttrs.h"

#include <QStringList>

#include <memory>

class tcComboPopup;
class tcSkinAttrContext;

// The list colours of combos and list boxes, with their skin names.
struct tcListColours
{
    QRgb fg = 0xFFC0C0C0;
    QRgb bg = 0xFF000000;
    QRgb fg_list = 0xFF808080;
    QRgb bg_list = 0xFF000000;
    QRgb fg_select = 0xFFC0C0C0;
    QRgb bg_select = 0xFF000080;
    QRgb fg_hilite = 0xFFC08080;
    QRgb bg_hilite = 0xFF000000;
    QRgb bg_rail = 0xFF202020;
};

// The list look shared by combos (their drop-down list) and list boxes: colours and list font.
struct tcListLook
{
    tcListColours colours;
    tcFontRecord* font_rec = nullptr; // a record of the bench
    QFont font;

    // The list colour and list font attributes; false for any other kind.
    bool apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx);
    // Takes the bench's "GQGUI_HFONT" when no list font is set.
    void take_default_font(tcBench* bench);
};

class tcGuiCombo : public tcGuiObject
{
public:
    enum ComboType
    {
        kDrop = 0,
        kRoll = 1,
        kUser = 2
    };

    tcGuiCombo(const QString& full_name, tcBench* bench, int object_id);
    ~tcGuiCombo() override;

    tcGuiObject* clone(tcBench* bench) const override;
    void post_load() override;
    // Hides the popup too.
    void hide() override;
    void set_image(tcGuiImage* image) override { m_image = image; }
    void set_text_x(int v) override;
    void set_text_y(int v) override;
    bool press(int x, int y) override;
    void release(int x, int y) override;
    void drag(int x, int y, int modifiers) override;
    void hover(int x, int y, int modifiers) override;
    void double_click(int x, int y) override;
    bool accepts_double_click() const override { return m_entry.accepts_double_click(); }
    bool tracks_hover() const override { return true; }
    void tick() override;
    void draw(QPainter* p) override;
    void copy_class_fields(const tcGuiObject& source) override;
    void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx) override;
    // Callbacks (see tcGuiObject.h, binding).
    void set_step_cb(tcGuiValueNotify cb) { m_step_cb = cb; }
    void set_edit_cb(tcGuiTextNotify cb) { m_edit_cb = cb; }
    void set_dclick_cb(tcGuiNotify cb) { m_dclick_cb = cb; }

    // Program code: limited to the item list; reports the new index only with notify.
    void set_index(int i, bool notify);
    // Program code, USER combos only.
    void set_user_text(const QString& text);
    // The popup of a DROP combo, null until first opened.
    tcComboPopup* popup() const { return m_popup.get(); }

    int m_combo_type = kUser;
    QStringList m_items;
    int m_index = 0;
    QString m_user_text = QStringLiteral("--------");
    tcEntryAttrs m_entry;
    int m_arrow_w = 0;
    int m_drop_rows = 4;
    bool m_reverse = false; // the pressed flag is the base's m_pressed
    bool m_upper = false;
    bool m_lower = false;
    bool m_text_x_set = false;
    bool m_text_y_set = false;
    int m_autoroll = 0;
    tcListLook m_look; // the drop-down list
    tcGuiImage* m_image = nullptr;
    std::unique_ptr<tcComboPopup> m_popup; // created on first use

private:
    tcGuiValueNotify m_step_cb = nullptr; // index or step
    tcGuiTextNotify m_edit_cb = nullptr;
    tcGuiNotify m_dclick_cb = nullptr;

    bool on_arrow(int x, int y) const;
    // The arrow area's upper half includes the middle row.
    bool on_upper(int y) const { return y <= m_y + m_height / 2; }
    void open_popup();
};
