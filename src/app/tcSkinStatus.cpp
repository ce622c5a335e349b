// Pushing the status into the skin's status objects.
#include "app/tcSkinStatus.h"

#include "core/tcAppStatus.h"
#include "skin/tcBench.h"
#include "skin/tcGuiCheckBox.h"
#include "skin/tcGuiDisplay.h"

namespace {
// Looks up the named object and writes to it only when it is a display: text first, then alarm
// state. A missing object or one of another kind is passed over, so a skin may leave any of them
// out.
void show(tcBench& bench, const char* name, const QString& text, int state)
{
    tcGuiObject* object = bench.find_object(QString::fromLatin1(name));
    if (!object || object->type_code() != kGuiDisplay)
        return;
    auto* display = static_cast<tcGuiDisplay*>(object);
    display->set_text(text);
    display->set_alarm_state(state);
}
} // namespace

void push_status_to_bench(tcBench& bench, const tcAppStatus& status)
{
    // The check box takes a checked flag rather than text. The type code test is what makes the
    // static_cast below valid.
    if (tcGuiObject* box = bench.find_object(QStringLiteral("CHK_ONLINE"));
        box && box->type_code() == kGuiCheckBox)
        static_cast<tcGuiCheckBox*>(box)->set_checked(status.online());
    show(bench, "STAT_ONLINE", status.status_text(), status.status_state());
    // The device name has no state of its own, so it is always shown with alarm state 0.
    show(bench, "STAT_DEVICE", status.device_name(), 0);
    show(bench, "STAT_PRESET", status.preset_name(), status.preset_state());
}
