// The preset view, comparison, listing and SG flag dialogs as the processor pane reaches them; they join
// here as they are built.
#include "presets/tcPresetShow.h"

tcPresetShow default_preset_show()
{
    return {};
}
