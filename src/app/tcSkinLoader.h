// tcSkinLoader: loads one skin into a new product bench on the main window: a packed ".skin" file (read
// into memory, its files taken to lie in "SkinTemp" of the data folder, where nothing is written), a skin
// folder of "gl_skins" (installed: the operator's own, then the installed one), or the built-in skin; with
// the scale of "ap_scale.ini", the skin's messages in the diagnostic log and the skin's "skin.qss" as the
// application's style sheet.
#pragma once

#include "skin/tcKX9Bench.h"
#include "skin/tcSkinName.h"

#include <QString>

struct tcAppContext;
class tcGQGuiWidget;

class tcSkinLoader
{
public:
    // Uses the context, does not own it.
    explicit tcSkinLoader(tcAppContext& context) : m_context(context) {}

    // Replaces the host's bench by a new one loaded from the skin. 0, or -1 when the skin could not be
    // found, unpacked or loaded; the new (failed) bench is installed either way once it was made, and
    // the window keeps its size and flags then.
    int load(tcGQGuiWidget& host, const QString& name, bool packed, bool builtin,
             const tcKX9Bench::GroupFactory& groups);

    // The packed skin file for a name: "gl_skins"/name, or "gl_skins"/name".skin" when the name has no
    // ".skin" ending and names no file (so the configured "default" finds "default.skin"). Installed, the
    // operator's own "gl_skins" is looked in first, then the installed one.
    QString packed_file(const QString& name) const;
    // The skin folder for a name, looked up the same way.
    QString skin_folder(const QString& name) const;
    // The style sheet of the last skin loaded from disk ("skin.qss" in its folder), empty if it has none.
    const QString& style_sheet() const { return m_style_sheet; }

private:
    void log(const QString& line) const;

    tcAppContext& m_context;
    QString m_style_sheet;
};
