// What the main window's administration slots do: the device list, the processor labels and the skin
// chooser, each run on the main window with the application context behind it.
#pragma once

class tcApWidget;

// "Devices...": after "Select" the chosen device becomes the selected one (the link restarts on it while
// on-line mode is on; so it does at once when the selected device's address is edited) and "DEVICE"/"name"
// and the device name display follow; after either button the processor selector shows the selected device's
// labels.
void run_device_dialog(tcApWidget& widget);

// "Processor Labels...": the selected device's labels, written to its file on OK and then shown on the
// processor selector.
void run_labels_dialog(tcApWidget& widget);

// "Choose Skin...": on OK the chosen skin is loaded and, once it loaded, stored as "SKIN"/"name" and
// "SKIN"/"file"; a skin that fails leaves the previous one (or its fallbacks) and the configuration as
// they were, and the operator is told.
void run_skin_chooser(tcApWidget& widget);

// The default address prefix offered for a new device ("DEVICE"/"address_prefix").
constexpr const char* kDefaultAddressPrefix = "192.168.1.";
