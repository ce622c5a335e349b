// tcArtPalette: the default skin's colours. A dark console face so that lit meters, lamps and
// values stand out across a room; one blue accent for selection and the tweak rings.
#pragma once

#include <QColor>

namespace art {
inline const QColor kFaceTop(0x22, 0x27, 0x2e);
inline const QColor kFaceBottom(0x17, 0x1a, 0x1f);
inline const QColor kBar(0x10, 0x13, 0x17);
inline const QColor kBarLine(0x2a, 0x8c, 0xdc);
inline const QColor kPanelTop(0x2c, 0x32, 0x3a);
inline const QColor kPanelBottom(0x25, 0x2a, 0x31);
inline const QColor kPanelEdge(0x0c, 0x0e, 0x11);
inline const QColor kPanelLight(0x3d, 0x45, 0x50);
inline const QColor kWell(0x0c, 0x0f, 0x12);
inline const QColor kWellLight(0x33, 0x3a, 0x44);

inline const QColor kAccent(0x2a, 0x8c, 0xdc);
inline const QColor kAccentLight(0x6c, 0xc0, 0xff);
inline const QColor kGlyph(0xd4, 0xdc, 0xe6);

inline const QColor kLevelLow(0x38, 0xd8, 0x62);  // green: normal programme level
inline const QColor kLevelMid(0xff, 0xc8, 0x3a);  // yellow: near the top
inline const QColor kLevelHigh(0xff, 0x45, 0x3a); // red: close to full scale
inline const QColor kReduction(0x4d, 0xb8, 0xff); // gain reduction
inline const QColor kUnlitTint(0x16, 0x1a, 0x1f);

inline const QColor kLampRed(0xff, 0x3b, 0x30);
inline const QColor kLampAmber(0xff, 0xa8, 0x20);
inline const QColor kLampOk(0x2f, 0x9e, 0x4f);
inline const QColor kSwitchOn(0x2f, 0xb8, 0x5a);
} // namespace art
