// tcGuiRadioGroup and tcGuiRadioItem: a one-of-many choice; the group owns the selection, each item
// draws itself from a 6-section image strip.
#pragma once

#include "skin/tcGuiObject.h"

#include <vector>

class tcGuiRadioGroup;

class tcGuiRadioItem : public tcGuiObject
{
public:
    tcGuiRadioItem(const QString& full_name, tcBench* bench, int object_id);

    tcGuiObject* clone(tcBench* bench) const override;
    tcGuiObject* parent_group() const override;
    int parent_kind() const override { return kGuiRadioGroup; }
    // An item shows only while it belongs to a group.
    void show(bool on) override;
    void set_image(tcGuiImage* image) override { m_image = image; }
    bool press(int x, int y) override;
    void release(int x, int y) override;
    void drag(int x, int y, int modifiers) override;
    bool tracks_hover() const override { return true; }
    void draw(QPainter* p) override;
    void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx) override;
    // Also chooses the font the text is drawn in: a one-line text inside the item that is wider than the
    // item leaves (its width less the text offset on both sides) is drawn smaller, so a long label such as
    // "WWWWWWWW" is shown whole on its tab rather than running over the next one.
    void layout_text(Qt::Alignment alignment) override;
    // The font the text is drawn in.
    const QFont& drawn_font() const { return m_fitted ? m_fitted_font : m_font; }

    tcGuiRadioGroup* m_group = nullptr; // uses, does not own
    QString m_group_name;
    bool m_selected = false; // the pressed flag is the base's m_pressed
    int m_off_x = 0;         // offsets from the group's position
    int m_off_y = 0;
    bool m_off_x_set = false;
    bool m_off_y_set = false;
    int m_tx = 0; // text anchor
    int m_ty = 0;
    bool m_tx_set = false;
    bool m_ty_set = false;
    tcGuiImage* m_image = nullptr;

private:
    QFont m_fitted_font;
    bool m_fitted = false;
};

class tcGuiRadioGroup : public tcGuiObject
{
public:
    tcGuiRadioGroup(const QString& full_name, tcBench* bench, int object_id);

    tcGuiObject* clone(tcBench* bench) const override;
    void post_load() override;
    void show(bool on) override;
    void hide() override;
    void draw(QPainter* p) override;
    void copy_class_fields(const tcGuiObject& source) override;
    void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx) override;
    // Callbacks (see tcGuiObject.h, binding).
    void set_choice_cb(tcGuiValueNotify cb) { m_choice_cb = cb; }
    // Joins an item to the group (skin loading).
    void add_item(tcGuiRadioItem* item);

    // Program code: marks the item as the selection (once loaded); no callback.
    void select_item(tcGuiRadioItem* item);
    // The operator chose the item: selects it and reports it unless it already was the selection.
    void choose(tcGuiRadioItem* item);
    // The item whose name is the selection, or null.
    tcGuiRadioItem* selected_item() const;

    QString m_selected_name;
    tcGuiImage* m_item_image = nullptr;   // default image of items without one
    std::vector<tcGuiRadioItem*> m_items; // objects of the bench, in creation order

private:
    tcGuiValueNotify m_choice_cb = nullptr; // (owner, group's control id, chosen item's control id)
};
