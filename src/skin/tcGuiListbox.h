// tcGuiListbox: a list of texts with single or multiple selection.
#pragma once

#include "skin/tcGuiCombo.h"

#include <vector>

struct tcListItem
{
    QString text;
    bool selected = false; // MULTI lists
};

class tcGuiListbox : public tcGuiObject
{
public:
    enum ListType
    {
        kSingle = 0,
        kMulti = 1
    };

    tcGuiListbox(const QString& full_name, tcBench* bench, int object_id);

    tcGuiObject* clone(tcBench* bench) const override;
    void post_load() override;
    void set_image(tcGuiImage* image) override { m_image = image; }
    bool press(int x, int y) override;
    void release(int x, int y) override;
    void drag(int x, int y, int modifiers) override;
    void hover(int x, int y, int modifiers) override;
    void double_click(int x, int y) override;
    bool accepts_double_click() const override { return true; }
    bool tracks_hover() const override { return true; }
    void draw(QPainter* p) override;
    void copy_class_fields(const tcGuiObject& source) override;
    void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx) override;
    // Callbacks (see tcGuiObject.h, binding).
    void set_single_cb(tcGuiValueNotify cb) { m_single_cb = cb; }
    void set_multi_cb(tcGuiIndexFlagNotify cb) { m_multi_cb = cb; }

    // Program code: i must be a valid index. Reports a change of selection only with notify.
    void select(int i, bool on, bool notify);

    int m_list_type = kSingle;
    std::vector<tcListItem> m_items;
    int m_selected_index = -1;
    int m_row_h = 0;
    int m_rows = 0;
    int m_hover_index = -1;
    int m_first = 0;
    tcListLook m_look; // the clickable flag is the base's m_clickable, pressed m_pressed
    tcGuiImage* m_image = nullptr;

private:
    tcGuiValueNotify m_single_cb = nullptr;
    tcGuiIndexFlagNotify m_multi_cb = nullptr;

    bool valid(int i) const { return i >= 0 && i < int(m_items.size()); }
    // The operator's selection at the hover row.
    void select_action();
};
