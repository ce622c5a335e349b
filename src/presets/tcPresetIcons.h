// The icons of the preset trees (15 by 14 pixels, compiled in under ":/Resources/"), each loaded once.
#pragma once

#include <QIcon>

#include <cstdint>

namespace tcPresetIcons {
const QIcon& folder();         // open-state image as the "On" state
const QIcon& package_folder(); // likewise
const QIcon& doc();            // preset file, unit preset, unlocked slot
const QIcon& pdoc();           // file in a package, factory-locked slot
const QIcon& updoc();          // locked slot
const QIcon& mpdoc();          // slot in lock state 3
// The icon of a unit slot by its lock state (0 and unknown states: the plain document).
const QIcon& for_lock(uint8_t lock);
} // namespace tcPresetIcons
