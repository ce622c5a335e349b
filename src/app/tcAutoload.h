// Preset packages dropped into "presets"/"autoload" are installed at start-up and then deleted.
#pragma once

#include "storage/tcPresetPackage.h"

struct tcAppContext;

// Creates "autoload" when missing, installs every "*.pkg" in it as a favorites folder (listed as an
// installed package) and deletes each file, installed or not. A package that cannot be installed gives
// one box titled "Error" (with the reason the package reader gave, such as a file it could not write). A
// package file whose name is not valid text is not installed: it is logged and moved into
// "autoload"/"refused". Answers the number installed.
int install_autoload_packages(tcAppContext& context);
