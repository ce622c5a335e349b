// tcArtControls: the default skin's control pictures: knob strips and their light rings, buttons,
// the title bar's system buttons, status lamps, the on-line switch and the processor tabs.
#pragma once

#include "tcArtCanvas.h"

namespace art {
inline constexpr QSize kKnob(60, 60);
inline constexpr int kTweakFrames = 11; // one frame per tweak position 0 to 10
inline constexpr int kIoFrames = 41;
inline constexpr QSize kButton(118, 32);
inline constexpr QSize kSysButton(28, 22);
inline constexpr QSize kLamp(18, 18);
inline constexpr QSize kSwitch(46, 24);
inline constexpr QSize kTab(108, 44);

bool paint_controls(tcArtCanvas& canvas);
} // namespace art
