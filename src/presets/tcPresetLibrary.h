// The preset library as the main window opens it: from the "Presets" menu, and to install factory presets
// when the unit reports that it holds none.
#pragma once

#include <functional>

class QWidget;
struct tcAppContext;

// Runs the library dialog modally; on_ptree_change runs whenever the favorites change while it is open.
void run_preset_library(tcAppContext& ctx, bool online, QWidget* parent,
                        const std::function<void()>& on_ptree_change);

// Creates the library dialog without showing it and runs the processor pane's factory package install.
void run_factory_preset_install(tcAppContext& ctx, bool online, QWidget* parent);
