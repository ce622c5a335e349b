// tcArtSkin: the default skin's background and meter pictures. The sizes here are the ones the
// skin file places: bar strips of 6 sections (see the meter section table), meter backgrounds
// with their scale ticks at the meter's tick rows.
#pragma once

#include "tcArtCanvas.h"
#include "tcArtLayout.h"

namespace art {
// One section of the vertical bar strip (width x length) and of the horizontal one.
inline constexpr QSize kBarV(14, 221);
inline constexpr QSize kBarH(161, 5);
// Vertical meter backgrounds: label column, then the bars from this x; bars start kBarTop down.
inline constexpr int kBarLeftV = 28;
inline constexpr int kBarTop = 8;
inline constexpr int kMeterHeightV = kBarTop + 221 + 8;
// Horizontal meter backgrounds: bars start at this x, below a label row of this height.
inline constexpr int kBarLeftH = 12;
inline constexpr int kLabelRowH = 14;
inline constexpr QSize kMeterSizeH(kBarLeftH + 161 + 10, 133);

// The background "bkgrnd" painted from the skin file's regions.
bool paint_background(tcArtCanvas& canvas, const tcArtLayout& layout);
// "meter_bar_v", "meter_bar_h" and the meter backgrounds "meter_bg_*".
bool paint_meters(tcArtCanvas& canvas);
} // namespace art
