// tcControlMath: the arithmetic of the value, text and list controls (knob ring masks and steps,
// slider position and value, button autorepeat, display marquee, combo stepping, popup geometry),
// kept free of widgets so each rule can be checked on its own.
#pragma once

#include <QString>

#include <cstdint>

// Knob styles ("type" of a knob).
enum tcKnobStyle
{
    kKnobSimple = 0,
    kKnobRingDot,
    kKnobRingBar,
    kKnobRingRebar,
    kKnobRingSpread,
    kKnobRingQ,
    kKnobRingPan,
    kKnobStyleCount
};

// Style number of a knob keyword ("SIMPLE" .. "RING_PAN"), or -1.
int knob_style_of(const QString& keyword);

// Lit ring lights of a ring knob: 21 lights at bits 2 to 22, bit 12 the centre; 0 for "SIMPLE",
// for an empty range or a value outside it.
uint32_t knob_ring_mask(int style, int value, int minimum, int maximum);

// Section of an image strip of n sections showing value within [minimum, maximum]:
// nearest((value - minimum) / (maximum - minimum) * (n - 1)); 0 for an empty range.
// Range 0..255, 64 sections, value 128: nearest(0.50196 * 63) = 32.
int knob_section(int value, int minimum, int maximum, int sections);

// The value step of a knob drag from (dx, dy) with dy upwards positive. Returns false for a
// movement mixing directions (right and down, or left and up), which is ignored.
bool knob_drag_step(int dx, int dy, int modifiers, int* step);
// The value step of a knob wheel notch: Shift x10, then Ctrl limits to -1..+1.
int knob_wheel_step(int step, int modifiers);

// Slider geometry along the rail: length is the slider's width (horizontal) or height
// (vertical), thumb the thumb's width or height.
struct tcSliderAxis
{
    bool horizontal;
    int length;
    int thumb;
    int minimum;
    int maximum;
};
// Thumb centre of a value. Vertical sliders have their minimum at the bottom.
int slider_position(const tcSliderAxis& a, int value);
// Value at a thumb centre, rounded half away from zero; not limited to the range.
int slider_value(const tcSliderAxis& a, int position);

// Button autorepeat: the repeat counter after one 100 ms tick while pressed, and whether that
// tick clicks (odd counts above 10: ticks 11, 13, 15, ...).
bool button_repeat_clicks(int count);
// Whether the release of a pressed button clicks: always without autorepeat; with it, only
// while no repeat has started (counter at most 10).
bool button_release_clicks(bool autorepeat, int count);

// Display text: the first `count` characters of text, padded with spaces to `count` with pad on.
QString display_fit(const QString& text, int count, bool pad);
// The seven-character gap between two passes of a marquee.
extern const char* const kMarqueeGap;
// Marquee cycle length of a full text: its length plus the gap.
int marquee_cycle(const QString& full);
// The text a marquee shows at an offset: full + gap + full from the offset, fitted to count.
QString marquee_window(const QString& full, int offset, int count, bool pad);

// Combo arrow-half step: -1 for the upper half, +1 for the lower, negated with reverse.
int combo_click_step(bool upper, bool reverse);
// Autoroll step size after `count` ticks held: 0 up to 4, 1 for 5 to 14, 5 for 15 to 24, then 10;
// with the direction of the held half (negative for the upper) and reverse applied.
int combo_roll_step(int count, bool upper, bool reverse);
// The new index of a ROLL combo after a step, limited to the item list; -1 with no items.
int combo_roll_index(int index, int step, int count);

// Drop-down popup rows and scroll bar: a scroll bar is needed when rows are fewer than items;
// then fewer than 3 rows become 3 and the bar stays only with more than 3 items.
struct tcPopupLayout
{
    int rows;
    bool scroll;
};
tcPopupLayout combo_popup_layout(int rows, int items);
// Thumb position limited to 0 .. row height * (rows - 1).
int popup_thumb_limit(int thumb, int row_height, int rows);
// First visible item of a thumb position, limited to 0 .. items.
int popup_first_visible(int thumb, int row_height, int rows, int items);

// Graph axis position of value v over length pixels: kind 0 reversed linear (maximum at 0),
// 1 logarithmic, 2 linear; nearest pixel (add 0.5 and truncate).
int graph_axis_position(int kind, double v, double minimum, double maximum, int length);
