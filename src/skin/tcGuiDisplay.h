// tcGuiDisplay: a fixed-width text readout with alarm colours, marquee scrolling and an entry dialog.
#pragma once

#include "skin/tcEntryAttrs.h"

class tcGuiDisplay : public tcGuiObject
{
public:
    enum Alarm
    {
        kNormal = 0,
        kError = 1,
        kWarning = 2
    };

    tcGuiDisplay(const QString& full_name, tcBench* bench, int object_id);

    tcGuiObject* clone(tcBench* bench) const override;
    void post_load() override;
    // Program code: a new full text restarts the marquee and refits the shown text.
    void set_text(const QString& text) override;
    void set_text_x(int v) override;
    void set_text_y(int v) override;
    void double_click(int x, int y) override;
    bool accepts_press() const override { return false; }
    bool accepts_double_click() const override { return m_entry.accepts_double_click(); }
    void tick() override;
    void draw(QPainter* p) override;
    void copy_class_fields(const tcGuiObject& source) override;
    void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx) override;
    // Callbacks (see tcGuiObject.h, binding).
    void set_edit_cb(tcGuiTextNotify cb) { m_edit_cb = cb; }
    void set_dclick_cb(tcGuiNotify cb) { m_dclick_cb = cb; }

    // 0 normal, 1 error, 2 warning; repaints when it changed.
    void set_alarm_state(int s);
    const QString& shown_text() const { return m_shown; }

    tcEntryAttrs m_entry;
    // Background-transparent flags of the normal, error and warning colour sets.
    bool m_transparent = false;
    bool m_transparent_error = false;
    bool m_transparent_warn = false;
    QString m_shown = QStringLiteral("        ");
    int m_chars = 8;
    int m_max_chars = 8; // configured ("maxchars")
    bool m_pad = true;
    int m_marquee_offset = 0;
    int m_marquee_cycle = 7;
    int m_marquee_delay = 0;
    bool m_text_x_set = false;
    bool m_text_y_set = false;
    // Normal colours are the base's m_fg and m_bg.
    QRgb m_fg_error = 0xFFF00000;
    QRgb m_bg_error = 0xFF000000;
    QRgb m_fg_warn = 0xFFF08000;
    QRgb m_bg_warn = 0xFF000000;
    int m_alarm = kNormal;

private:
    tcGuiTextNotify m_edit_cb = nullptr;
    tcGuiNotify m_dclick_cb = nullptr;

    // Shows the first character-count characters of source (padded with pad on).
    void fit(const QString& source);
    void reset_marquee();
};
