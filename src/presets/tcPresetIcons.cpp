// The preset tree icons, built on first use from the compiled-in resources.
#include "presets/tcPresetIcons.h"

#include "model/tcPresetSummary.h"

namespace {
// Expanded tree items draw the On image, so a folder shows open while it is expanded and closed
// otherwise.
QIcon two_state(const char* off, const char* on)
{
    QIcon icon;
    icon.addFile(off, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(on, QSize(), QIcon::Normal, QIcon::On);
    return icon;
}
} // namespace

namespace tcPresetIcons {
const QIcon& folder()
{
    // The function-local static is built on the first call and shared after that, so each resource
    // file is loaded only once.
    static const QIcon icon = two_state(":/Resources/folder.png", ":/Resources/ofolder.png");
    return icon;
}
const QIcon& package_folder()
{
    static const QIcon icon = two_state(":/Resources/pfolder.png", ":/Resources/opfolder.png");
    return icon;
}
const QIcon& doc()
{
    static const QIcon icon(":/Resources/doc.png");
    return icon;
}
const QIcon& pdoc()
{
    static const QIcon icon(":/Resources/pdoc.png");
    return icon;
}
const QIcon& updoc()
{
    static const QIcon icon(":/Resources/updoc.png");
    return icon;
}
const QIcon& mpdoc()
{
    static const QIcon icon(":/Resources/mpdoc.png");
    return icon;
}
// Lock states other than locked, factory and fourth, including none and any unknown value, fall
// back to the plain document icon.
const QIcon& for_lock(uint8_t lock)
{
    switch (lock) {
    case kLockLocked:
        return updoc();
    case kLockFactory:
        return pdoc();
    case kLockFourth:
        return mpdoc();
    default:
        return doc();
    }
}
} // namespace tcPresetIcons
