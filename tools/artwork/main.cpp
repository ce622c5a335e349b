// sondrel-artwork: paints pictures at 1x and 2x ("name.png", "name@2x.png") into a folder.
//   sondrel-artwork skin SKIN.xml OUT_DIR   the default skin's pictures (layout from the skin file)
//   sondrel-artwork icons OUT_DIR           the preset tree icons
//   sondrel-artwork appicon OUT_DIR NAME    the application icon, OUT_DIR/NxN/apps/NAME.png (16 to 256)
// The output depends only on the program and the skin file: no time, no randomness.
#include "tcArtAppIcon.h"
#include "tcArtControls.h"
#include "tcArtIcons.h"
#include "tcArtLayout.h"
#include "tcArtSkin.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Painting needs no display; the offscreen platform keeps the tool usable on build machines.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool skin = args.size() == 3 && args[0] == "skin";
    const bool icons = args.size() == 2 && args[0] == "icons";
    const bool app_icon = args.size() == 3 && args[0] == "appicon";
    if (!skin && !icons && !app_icon) {
        std::fprintf(stderr, "usage: sondrel-artwork skin SKIN.xml OUT_DIR\n"
                             "       sondrel-artwork icons OUT_DIR\n"
                             "       sondrel-artwork appicon OUT_DIR NAME\n");
        return 2;
    }
    if (app_icon)
        return art::paint_app_icons(args[1], args[2]) ? 0 : 1;
    const QString out = args.back();
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "sondrel-artwork: cannot create %s\n", qPrintable(out));
        return 1;
    }
    tcArtCanvas canvas(out);
    bool ok = true;
    if (skin) {
        tcArtLayout layout;
        if (!layout.read(args[1])) {
            std::fprintf(stderr, "sondrel-artwork: %s\n", qPrintable(layout.error));
            return 1;
        }
        ok =
            art::paint_background(canvas, layout) && art::paint_meters(canvas) && art::paint_controls(canvas);
    } else {
        ok = art::paint_icons(canvas);
    }
    if (!ok)
        return 1;
    std::printf("sondrel-artwork: %d pictures in %s\n", canvas.written(), qPrintable(out));
    return 0;
}
