// Packing a skin folder into a ".skin" file through the external packing program "Drossweld" of the
// application folder, and the skin chooser options that follow from its presence.
#pragma once

#include <QDir>
#include <QString>

// The packing program's file name in the application folder.
QString skin_packer_path(const QDir& app);

// The chooser's option bits: 15 (files, folders, pack, unpack) when the packing program is there, else 1.
int skin_dialog_options(const QDir& app);

// Runs the packing program: "-p -d FOLDER [-i IMAGES] -f FILE", where IMAGES is "skin_images" two levels
// above the skin folder when it exists; its standard output goes to "skin_packer_results.txt" in the
// report folder (the application folder, or the data folder of an installed console). 0 when it finished
// within 10 s with exit code 0, else -1.
int pack_skin_with_program(const QDir& app, const QString& folder, const QString& skin_file,
                           const QDir& report);
