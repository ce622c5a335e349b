// tcControlMath: ring masks, steps, slider conversions, autorepeat, marquee, combo and popup rules.
#include "skin/tcControlMath.h"

#include "skin/tcGuiObject.h"

#include <algorithm>
#include <cmath>

namespace {
// The order follows tcKnobStyle, so a keyword's index is its style number.
const char* const kKnobKeywords[kKnobStyleCount] = {"SIMPLE",      "RING_DOT", "RING_BAR", "RING_REBAR",
                                                    "RING_SPREAD", "RING_Q",   "RING_PAN"};

// Lights k to m of the 21-light ring (light k is bit k + 2).
uint32_t lights(int from, int to)
{
    uint32_t mask = 0;
    // The range is limited to lights 0..20, and a start above the end lights nothing.
    for (int k = std::max(from, 0); k <= std::min(to, 20); ++k)
        mask |= 1u << (k + 2);
    return mask;
}

int nearest(float x)
{
    // Adding 0.5 and truncating rounds half up only for values of 0 or more.
    return int(x + 0.5f);
}

// Half away from zero, single precision.
int round_away(float x)
{
    // -2.5 becomes -3 and 2.5 becomes 3.
    return int(x < 0 ? x - 0.5f : x + 0.5f);
}
} // namespace

const char* const kMarqueeGap = "  ...  ";

int knob_style_of(const QString& keyword)
{
    for (int i = 0; i < kKnobStyleCount; ++i) {
        if (keyword == QLatin1String(kKnobKeywords[i]))
            return i;
    }
    return -1;
}

uint32_t knob_ring_mask(int style, int value, int minimum, int maximum)
{
    const int v = value - minimum;
    const int r = maximum - minimum;
    // A maximum below the minimum also gives 0, since every v is then below 0 or above r.
    if (r == 0 || v < 0 || v > r)
        return 0;
    const float f = float(v) / float(r);
    constexpr uint32_t kCentre = 1u << 12;
    switch (style) {
    case kKnobRingDot: {
        // At the middle of the range p is 10, which is the centre light at bit 12.
        const int p = nearest(f * 20.0f);
        return lights(p, p);
    }
    case kKnobRingBar:
        // The bar fills from light 0: at the minimum lights(0, -1) is empty, and at the maximum
        // lights 0..20 are all lit.
        return lights(0, nearest(f * 21.0f) - 1);
    case kKnobRingRebar:
        // The mirror of the bar: all lights at the minimum and none at the maximum.
        return lights(nearest(f * 21.0f), 20);
    case kKnobRingSpread: {
        // The half width h grows from 0 to 10 (range 100, value 100: 1050 / 100 = 10), spreading
        // from the centre, which is always lit.
        const int h = (v * 21 / 2) / r;
        return lights(10 - h, 10 + h) | kCentre;
    }
    case kKnobRingQ: {
        // The same spread driven by the distance to the maximum: full at the minimum and only the
        // centre at the maximum.
        const int h = ((r - v) * 21 / 2) / r;
        return lights(10 - h, 10 + h) | kCentre;
    }
    case kKnobRingPan: {
        // p is a bit number 2..23; the bar runs from the centre bit 12 towards it.
        const int p = (v * 21) / r + 2;
        return (p <= 12 ? lights(p - 2, 10) : lights(10, std::min(p, 22) - 2)) | kCentre;
    }
    default:
        return 0;
    }
}

int knob_section(int value, int minimum, int maximum, int sections)
{
    const int r = maximum - minimum;
    if (r == 0 || sections <= 1)
        return 0;
    // The value is not limited to the range, so an outside value gives a section outside 0..n-1.
    return nearest(float(value - minimum) / float(r) * float(sections - 1));
}

bool knob_drag_step(int dx, int dy, int modifiers, int* step)
{
    // A movement along one axis only, or none, is never rejected.
    if ((dx < 0 && dy > 0) || (dx > 0 && dy < 0))
        return false;
    // The longer axis sets the step, and a tie takes dy; Ctrl is applied after Shift, so it
    // overrides it.
    int s = std::abs(dx) > std::abs(dy) ? dx : dy;
    if (modifiers & kModShift)
        s *= 5;
    if (modifiers & kModCtrl)
        s = std::clamp(s, -1, 1);
    *step = s;
    return true;
}

int knob_wheel_step(int step, int modifiers)
{
    if (modifiers & kModShift)
        step *= 10;
    if (modifiers & kModCtrl)
        step = std::clamp(step, -1, 1);
    return step;
}

int slider_position(const tcSliderAxis& a, int value)
{
    const int r = a.maximum - a.minimum;
    const float f = r == 0 ? 0.0f : float(value - a.minimum) / float(r);
    // Horizontal, length 100, thumb 10, range 0..100, value 50: travel round_away(0.5 * 90) = 45,
    // centre 50; value 100 gives 95 horizontally and 5 vertically.
    const int travel = round_away(f * float(a.length - a.thumb));
    return a.horizontal ? travel + a.thumb / 2 : a.length - a.thumb / 2 - travel;
}

int slider_value(const tcSliderAxis& a, int position)
{
    const int span = a.length - a.thumb;
    // A thumb as long as the rail has no travel, and the minimum avoids a division by zero.
    if (span == 0)
        return a.minimum;
    // This is the inverse of slider_position: with the figures above, position 50 gives along 45
    // and 45 * 100 / 90 = 50.
    const int along = a.horizontal ? position - a.thumb / 2 : a.length - a.thumb / 2 - position;
    return round_away(float(along) * float(a.maximum - a.minimum) / float(span) + float(a.minimum));
}

bool button_repeat_clicks(int count)
{
    return count > 10 && (count % 2) == 1;
}

bool button_release_clicks(bool autorepeat, int count)
{
    return !autorepeat || count <= 10;
}

QString display_fit(const QString& text, int count, bool pad)
{
    // A negative count gives an empty text.
    QString shown = text.left(std::max(count, 0));
    if (pad && shown.size() < count)
        shown += QString(count - shown.size(), QLatin1Char(' '));
    return shown;
}

int marquee_cycle(const QString& full)
{
    // 7 is the length of kMarqueeGap, so offsets 0 .. cycle - 1 cover one pass.
    return int(full.size()) + 7;
}

QString marquee_window(const QString& full, int offset, int count, bool pad)
{
    // Two copies keep text under the window at every offset of a cycle: "AB" at offset 3 with
    // count 4 shows " ...".
    const QString strip = full + QLatin1String(kMarqueeGap) + full;
    return display_fit(strip.mid(offset), count, pad);
}

int combo_click_step(bool upper, bool reverse)
{
    // The upper half steps back through the list and the lower half forward.
    const int step = upper ? -1 : 1;
    return reverse ? -step : step;
}

int combo_roll_step(int count, bool upper, bool reverse)
{
    // Held 10 ticks the step is 1, at 20 it is 5 and at 30 it is 10; in the upper half without
    // reverse these are negative.
    int size = 10;
    if (count <= 4)
        size = 0;
    else if (count <= 14)
        size = 1;
    else if (count <= 24)
        size = 5;
    return size * combo_click_step(upper, reverse);
}

int combo_roll_index(int index, int step, int count)
{
    if (count <= 0)
        return -1;
    // The index stops at the ends instead of wrapping: index 2 with step -5 gives 0.
    return std::clamp(index + step, 0, count - 1);
}

tcPopupLayout combo_popup_layout(int rows, int items)
{
    // With rows 1 and 2 items a bar is first needed, then rows become 3 and the bar is dropped
    // because 2 items now fit.
    tcPopupLayout l{rows, rows < items};
    if (l.scroll && l.rows < 3) {
        l.rows = 3;
        l.scroll = items > 3;
    }
    return l;
}

int popup_thumb_limit(int thumb, int row_height, int rows)
{
    // The thumb is one row tall, so it travels rows - 1 rows; the max with 0 keeps the bounds in
    // order for fewer than one row.
    return std::clamp(thumb, 0, std::max(row_height * (rows - 1), 0));
}

int popup_first_visible(int thumb, int row_height, int rows, int items)
{
    const int travel = row_height * (rows - 1);
    if (travel <= 0)
        return 0;
    // The thumb at the end of its travel shows item items - rows first: 10 items, 4 rows of 18
    // pixels and thumb 54 give 6.
    return std::clamp((items - rows) * thumb / travel, 0, std::max(items, 0));
}

int graph_axis_position(int kind, double v, double minimum, double maximum, int length)
{
    auto nearest_d = [](double x) { return int(x + 0.5); };
    switch (kind) {
    case 0:
        // The maximum maps to 0 and the minimum to length.
        return length - nearest_d((v - minimum) / (maximum - minimum) * length);
    case 1:
        // From 20 to 20000 over 300 pixels, v 200 gives log10(10) * 300 / log10(1000) = 100.
        return nearest_d(std::log10(v / minimum) * length / std::log10(maximum / minimum));
    default:
        // Any kind other than 0 or 1 is linear.
        return nearest_d((v - minimum) / (maximum - minimum) * length);
    }
}
