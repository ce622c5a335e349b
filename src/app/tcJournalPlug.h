// The change journal in the console: made from the application store's settings in the data folder, and
// told of what it cannot see in the live sets (the login, preset recalls, the device, the operator's
// presses and releases).
#pragma once

class tcApWidget;

// Creates the context's journal (unless "JOURNAL"/"record" is 0) and plugs it into the window's signals.
// Call once the context exists and before the link does.
void plug_journal(tcApWidget& widget);
