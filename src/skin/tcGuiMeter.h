// tcGuiMeter: level and gain-reduction bar graphs for several channels, drawn from image strips.
#pragma once

#include "skin/tcGuiObject.h"
#include "skin/tcMeterScale.h"

#include <QRegion>

#include <array>
#include <cstdint>
#include <vector>

class tcGuiMeter : public tcGuiObject
{
public:
    enum Style
    {
        kVU30 = 0,
        kVU40,
        kVU60,
        kVUFS30,
        kVUFS40,
        kVUFS60,
        kGR15,
        kGR20,
        kGR30
    };

    tcGuiMeter(const QString& full_name, tcBench* bench, int object_id);

    // Process-wide channel capacity for meters created afterwards (2 until set).
    static void set_max_chans(int n);
    static int max_chans();

    tcGuiObject* clone(tcBench* bench) const override;
    void post_load() override;
    void draw(QPainter* p) override;
    bool accepts_press() const override { return false; }
    void copy_class_fields(const tcGuiObject& source) override;
    void apply_attr(int kind, const char* value, const tcSkinAttrContext& ctx) override;

    // New values from the unit: three arrays of at least channel-count bytes. Repaints only the
    // bars and indicators, and nothing when no value changed; a hidden meter drops the values.
    void set_levels(const uint8_t* levels, const uint8_t* peaks, const uint8_t* overloads);

    // "channels": the count is limited to the meter's capacity (the skin grammar logs the excess).
    void set_channels(int n);
    // A "barpos" element: its attributes collect between begin and end, then set_bar_pos.
    void begin_bar_pos();
    void end_bar_pos();
    // "barpos": channels outside 0 .. capacity - 1 are ignored.
    void set_bar_pos(int ch, int x, int y, int ovrx, int ovry);

    // The level table entry of the meter's style for a byte (unlit rows or lit columns).
    int table_at(int v) const { return m_tables[meter_style(m_style).table][v & 0xFF]; }
    // Rectangle covering every bar and, with "clip", every overload indicator.
    QRect bars_rect() const;
    // What a change of channel i from the given values to its stored ones repaints: the stretch of the bar
    // between the old and the new level, the old and the new peak marker, the overload indicator.
    QRegion changed_parts(int i, uint8_t old_level, uint8_t old_peak, uint8_t old_overload) const;

    bool m_labels_placed = false;
    int m_style = kVU30;
    bool m_clip = false;
    bool m_vertical = true;
    bool m_ticks = true;
    int m_channels;
    int m_capacity;
    std::vector<int> m_bar_x;
    std::vector<int> m_bar_y;
    std::vector<int> m_ovr_x;
    std::vector<int> m_ovr_y;
    std::vector<uint8_t> m_level;
    std::vector<uint8_t> m_peak;
    std::vector<uint8_t> m_overload;
    int m_peak_thickness = 5;
    int m_bar_h = 200;
    int m_bar_w = 8;
    int m_ovr_h = 4;
    int m_ovr_w = 8;
    tcMeterLevelTables m_tables{}; // T30, T40, T60, G15, G20, G30; built at post_load
    std::array<int, kMeterTicks> m_tick_v{};
    std::array<int, kMeterTicks> m_tick_h{};
    tcGuiImage* m_bar_image = nullptr;
    tcGuiImage* m_ovr_image = nullptr;
    tcGuiImage* m_bg_image = nullptr;

private:
    struct
    {
        int ch = -1, x = 0, y = 0, ovrx = 0, ovry = 0;
    } m_pending_bar;

    void draw_channel(QPainter* p, int i) const;
    // Where section A of the bar ends along it for table entry t: rows from the top, columns from the left.
    int bar_edge(int t) const;
    // The bar's rectangle between two places along it.
    QRect bar_span(int i, int from, int to) const;
    // Where the scale texts are drawn in the font on the device; kept for the font and resolution.
    QRect labels_rect(const QFont& font, QPaintDevice* device) const;
    mutable QFont m_labels_font;
    mutable QRect m_labels_box;
    mutable int m_labels_dpi = 0;

    static int s_max_chans;
};
