// tcGuiObject: the base of every skin object (a plain object, not a widget) drawn and driven by the bench.
// Holds geometry, text, focus decoration, attached decorations and the binding (owner, control id).
//
// Binding: whoever drives an object (a control group, a test) binds it once after the skin loaded:
//     knob->bind(this, kGainId);             // owner and control id, handed back to every callback
//     knob->set_value_cb(&tcMyGroup::gain);  // the typed callback setters of the object's class
//     knob->set_disabled(kDisabledGreyed);   // optional: refuse edits and grey the control
// Callbacks always receive (owner, control id, ...); an object without a callback reports nothing.
// Per class: tcGuiButton set_click_cb, set_press_state_cb; tcGuiCheckBox set_toggle_cb; tcGuiKnob
// and tcGuiSlider set_value_cb; tcGuiCombo set_step_cb, set_edit_cb, set_dclick_cb; tcGuiDisplay
// set_edit_cb, set_dclick_cb; tcGuiListbox set_single_cb, set_multi_cb; tcGuiRadioGroup
// set_choice_cb (the value is the chosen item's control id, so items are bound too).
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QWidget;
class tcBench;
class tcGuiFrame;
class tcGuiImage;
class tcGuiLabel;
class tcSkinAttrContext;
struct tcFontRecord;

// Type codes: binding code checks them before using class-specific fields.
enum tcGuiType
{
    kGuiLabel = 3,
    kGuiFrame = 4,
    kGuiImage = 5,
    kGuiButton = 6,
    kGuiLamp = 7,
    kGuiCheckBox = 8,
    kGuiDisplay = 9,
    kGuiKnob = 10,
    kGuiSlider = 11,
    kGuiCombo = 12,
    kGuiListbox = 13,
    kGuiRadioGroup = 14,
    kGuiRadioItem = 15,
    kGuiMeter = 16,
    kGuiApGraph = 17,
    kGuiDynGraph = 18
};

// Modifier code passed to drag, hover and wheel.
constexpr int kModShift = 1;
constexpr int kModCtrl = 2;

// The greyed bit of the disabled flags: the control also draws its neutral look.
constexpr int kDisabledGreyed = 2;

// Callbacks installed by whoever binds an object; the owner is always first, the control id second.
using tcGuiNotify = void (*)(void* owner, int control_id);
using tcGuiValueNotify = void (*)(void* owner, int control_id, int value);
using tcGuiTextNotify = void (*)(void* owner, int control_id, const char* text);
using tcGuiIndexFlagNotify = void (*)(void* owner, int control_id, int index, bool selected);

class tcGuiObject
{
public:
    tcGuiObject(const QString& full_name, tcBench* bench, int object_id, int type_code);
    tcGuiObject(const tcGuiObject&) = delete;
    tcGuiObject& operator=(const tcGuiObject&) = delete;

    // Virtual operations, in the order of the object interface.
    virtual ~tcGuiObject();
    virtual tcGuiObject* clone(tcBench* bench) const;
    virtual tcGuiObject* parent_group() const { return nullptr; }
    virtual int parent_kind() const { return 2; }
    virtual QWidget* host_widget() const { return m_host; }
    virtual void post_load();
    virtual void show(bool on);
    virtual void hide();
    virtual bool focus_shown() const { return m_active || m_hover; }
    virtual void set_text(const QString& text);
    virtual void set_image(tcGuiImage* image);
    virtual void set_x(int v) { m_x = v; }
    virtual void set_y(int v) { m_y = v; }
    virtual void set_height(int v) { m_height = v; }
    virtual void set_width(int v) { m_width = v; }
    virtual void set_text_x(int v) { m_text_x = v; }
    virtual void set_text_y(int v) { m_text_y = v; }
    virtual bool hit(int px, int py) const;
    virtual bool intersects(const QRect& r) const;
    virtual bool press(int x, int y);
    virtual void release(int x, int y);
    virtual bool right_press(int x, int y);
    virtual void right_release(int x, int y);
    virtual void drag(int x, int y, int modifiers);
    virtual void hover(int x, int y, int modifiers);
    virtual void wheel(int step, int modifiers);
    virtual void double_click(int x, int y);
    virtual bool accepts_press() const { return true; }
    virtual bool accepts_right_press() const { return false; }
    virtual bool accepts_wheel() const { return false; }
    virtual bool accepts_double_click() const { return false; }
    virtual bool tracks_hover() const { return false; }
    virtual bool is_clickable() const { return m_clickable; }
    virtual int minimum() const { return m_min; }
    virtual int maximum() const { return m_max; }
    virtual void set_auto_mode(bool on) { m_auto_mode = on; }
    virtual void tick();
    virtual void draw(QPainter* p);
    // Records the alignment the text is laid out with; the text is measured when its bounds are first
    // needed (text_bounds), so the text of an object that is never shown is never measured.
    virtual void layout_text(Qt::Alignment alignment);
    virtual void draw_text(QPainter* p, Qt::Alignment alignment, int offset, int dx, int dy);
    virtual void draw_focus(QPainter* p);
    virtual void draw_decorations(QPainter* p, int dx, int dy);

    // One attribute of the object's element in "skin.xml" (kind: tcSkinAttrKind). Each class applies
    // its own kinds and hands the rest to its base class.
    virtual void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx);
    // A message written after loading (post_load): names the object and its skin-file line.
    void log_load_message(const char* text) const;
    void set_origin(const QString& file, int line)
    {
        m_file = file;
        m_line = line;
    }

    // Inheritance ("inherit"): the common copy, then copy_class_fields when both are of one class.
    void copy_from(const tcGuiObject& source);
    void inherit_from(const tcGuiObject& source);
    // The class-specific appearance; called only with a source of the same type code.
    virtual void copy_class_fields(const tcGuiObject& source);

    // The rectangle the text covers, measured on first need after each layout.
    const QRect& text_bounds() const;
    // Repaint request for the bounds, the text bounds and the focus rectangle.
    void invalidate();
    void update_bounds() { m_bounds = QRect(m_x, m_y, m_width, m_height); }
    // Takes the bench's "GQGUI_HFONT" (or "GQGUI_MONOFONT") when no font is set.
    void use_default_font(bool mono = false);
    void set_font(tcFontRecord* record);
    void attach_label(tcGuiLabel* label);
    const std::vector<tcGuiLabel*>& labels() const { return *m_labels; }
    // Line spacing of the object's font record; 11 without one (the built-in fonts' spacing).
    int line_spacing() const;
    // The font record's angle reduced by the drawing rule (0, 90, -90 or a remainder of 90).
    int text_angle() const;
    // True when the disabled flags and the bench allow a user edit to start.
    bool edit_allowed() const;

    const QString& name() const { return m_name; }
    int type_code() const { return m_type; }
    int object_id() const { return m_id; }
    tcBench* bench() const { return m_bench; }
    bool is_visible() const { return m_visible; }
    bool is_loaded() const { return m_loaded; }
    void set_host_widget(QWidget* w) { m_host = w; }

    // The binding point (see the top of this file).
    void bind(void* owner, int control_id)
    {
        m_owner = owner;
        m_control_id = control_id;
    }
    void* owner() const { return m_owner; }
    int control_id() const { return m_control_id; }
    // 0 enabled; any bit refuses user edits; kDisabledGreyed also draws the neutral look.
    void set_disabled(int flags);
    int disabled() const { return m_disabled; }

    // Fields, in the order of the object description. The skin grammar and the classes of the skin
    // write them; the binding and the disabled flags change only through the calls above.
    bool m_loaded = false;
    bool m_visible = false;
    int m_type;
    tcBench* m_bench; // uses, does not own
    bool m_auto_mode = false;
    int m_focus_x = 0;
    int m_focus_y = 0;
    int m_focus_w = 10;
    int m_focus_h = 10;
    bool m_focus_w_given = false;
    bool m_focus_h_given = false;
    tcGuiImage* m_focus_image = nullptr; // an object of the bench
    QString m_name;
    QWidget* m_host = nullptr;
    int m_id;
    int m_x = 0;
    int m_y = 0;
    int m_height = 100;
    int m_width = 50;
    QRect m_bounds;
    QRect m_text_bounds;
    int m_last_x = 0;
    int m_last_y = 0;
    bool m_hover = false;
    bool m_active = false;
    bool m_pressed = false;
    bool m_clickable = true;
    QRgb m_fg = 0xFF000000;
    QRgb m_bg = 0xFFC0C0C0;
    tcFontRecord* m_font_rec = nullptr; // a record of the bench
    QFont m_font;
    QString m_text;
    int m_text_x = 10;
    int m_text_y = 10;
    QRgb m_text_color = 0xFF000000;
    Qt::Alignment m_align = Qt::AlignTop | Qt::AlignLeft;
    int m_text_flags = Qt::TextSingleLine | Qt::TextDontClip;
    // The alignment the text was last laid out with; a new text after load is laid out with it again.
    Qt::Alignment m_layout_align = Qt::AlignTop | Qt::AlignLeft;
    bool m_text_unmeasured = false; // laid out since m_text_bounds was measured
    tcGuiFrame* m_frame = nullptr;  // an object of the bench
    // Never null; shared with objects that inherit from this one, as the skin format requires.
    std::shared_ptr<std::vector<tcGuiLabel*>> m_labels;
    int m_min = 0;
    int m_max = 0;
    // File and line where the object was created (none when not made by the skin file), so
    // messages written after loading can point the skin author at the element.
    QString m_file;
    int m_line = 0;

protected:
    int m_disabled = 0;

private:
    void measure_text();

    int m_control_id = -1;
    void* m_owner = nullptr; // the binder; handed back to every callback
};
