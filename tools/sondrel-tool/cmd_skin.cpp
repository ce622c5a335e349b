// sondrel-tool skin: check a skin folder, render it to a PNG, and pack or unpack ".skin" files.
#include "tcToolCommands.h"

#include "base/tcLog.h"
#include "base/tcWholeFile.h"
#include "skin/tcGuiMeter.h"
#include "skin/tcGuiObject.h"
#include "skin/tcKX9Bench.h"
#include "skin/tcSkinUnpacker.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>

namespace {
// The channel count load passes to tcGuiMeter::set_max_chans.
constexpr int kConsoleMeterChannels = 16;

const char* const kUsage = "usage: sondrel-tool skin check DIR\n"
                           "       sondrel-tool skin render DIR OUT.png [--scale X,Y]\n"
                           "       sondrel-tool skin pack DIR FILE.skin [--images DIR]\n"
                           "       sondrel-tool skin unpack FILE.skin DIR\n";

// Indexed by type_code(). Codes 0 to 2 print as "?", and type_name also gives "?" for any code
// outside the table.
const char* const kTypeNames[] = {"?",         "?",      "?",        "label",    "frame",
                                  "image",     "button", "lamp",     "checkbox", "display",
                                  "knob",      "slider", "combo",    "listbox",  "radiogroup",
                                  "radioitem", "meter",  "ap_graph", "dyngraph"};

const char* type_name(int type)
{
    return type >= 0 && type < int(std::size(kTypeNames)) ? kTypeNames[type] : "?";
}

// Fonts and painting need a GUI application; without a display the offscreen platform serves.
std::unique_ptr<QGuiApplication> make_app()
{
    // The offscreen platform is chosen only when there is no X or Wayland display and
    // QT_QPA_PLATFORM is unset, so an explicit choice is kept.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QGuiApplication needs argc and argv to stay valid for as long as
    // the application exists.
    static int argc = 1;
    static char name[] = "sondrel-tool";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Loads DIR into a product bench and prints its warnings and errors as compilers do
// ("FILE:LINE: warning: TEXT"), so an editor can jump to each.
std::unique_ptr<tcKX9Bench> load(const QString& dir, int* rc)
{
    // Every error of the XML reader becomes one of the bench's records; its own lines would repeat them.
    tc_set_log_sinks(nullptr, nullptr);
    // The console's meters have room for 16 channels; a product skin checked here must not be
    // reported as having too many.
    tcGuiMeter::set_max_chans(kConsoleMeterChannels);
    auto bench = std::make_unique<tcKX9Bench>(dir);
    // The sink is left empty, so messages reach the output only through load_messages, one editor
    // line each.
    bench->set_message_sink([](const QString&) {});
    *rc = bench->read_skin();
    for (const tcSkinMessage& m : bench->load_messages())
        std::printf("%s\n", m.editor_line().toLocal8Bit().constData());
    return bench;
}

// Lists whatever objects were loaded even when loading failed. Returns 0 when read_skin gave 0,
// and 1 otherwise.
int check(const QString& dir)
{
    auto app = make_app();
    int rc = 0;
    auto bench = load(dir, &rc);
    std::printf("%zu objects\n", bench->objects().size());
    for (const auto& o : bench->objects()) {
        std::printf("%-40s %-10s x %d y %d w %d h %d\n", o->name().toLocal8Bit().constData(),
                    type_name(o->type_code()), o->m_x, o->m_y, o->m_width, o->m_height);
    }
    std::printf("%s\n", rc == 0 ? "skin loads" : "skin FAILS to load");
    return rc == 0 ? 0 : 1;
}

int render(const QString& dir, const QString& out, float sx, float sy)
{
    auto app = make_app();
    int rc = 0;
    auto bench = load(dir, &rc);
    if (rc != 0) {
        std::fprintf(stderr, "sondrel-tool skin: the skin does not load; nothing rendered\n");
        return 1;
    }
    bench->set_scale(sx, sy);
    // Decorations (frames and labels attached to another object) are drawn by their owners,
    // relative to them; shown on their own they would appear a second time out of place.
    bench->show_whole_skin();
    // The scaled size is the natural size times the factor, truncated. For example, 801 wide at
    // 1.25 gives int(1001.25) = 1001. Without scaling the natural size is used as it is.
    const int w = bench->scaling() ? int(bench->natural_width() * sx) : bench->natural_width();
    const int h = bench->scaling() ? int(bench->natural_height() * sy) : bench->natural_height();
    if (w <= 0 || h <= 0) {
        std::fprintf(stderr, "sondrel-tool skin: the skin has no size\n");
        return 1;
    }
    QImage image(w, h, QImage::Format_ARGB32);
    // Filled black so areas the skin leaves uncovered are opaque black, not the uninitialised
    // contents of a new QImage.
    image.fill(Qt::black);
    {
        // The painter has its own scope so painting has ended before the image is encoded.
        QPainter p(&image);
        bench->paint_all(&p, QRect(0, 0, w, h));
    }
    // Encoded to memory first, so write_whole_file does the writing and supplies any error text.
    QByteArray png;
    QBuffer buffer(&png);
    QString error;
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "sondrel-tool skin: cannot encode the picture\n");
        return 1;
    }
    if (write_whole_file(out, png, &error) != 0) {
        std::fprintf(stderr, "sondrel-tool skin: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%s: %d x %d\n", out.toLocal8Bit().constData(), w, h);
    return 0;
}

// Both factors must parse and lie strictly between 0 and 20. "1.5,1.5" passes; "1.5" (one field)
// and "0,2" fail.
bool parse_scale(const std::string& text, float* sx, float* sy)
{
    return std::sscanf(text.c_str(), "%f,%f", sx, sy) == 2 && *sx > 0.0f && *sy > 0.0f && *sx < 20.0f &&
           *sy < 20.0f;
}

int run(const std::vector<std::string>& args)
{
    if (tool_wants_help(args)) {
        std::printf(
            "%s\n"
            "check   loads a skin folder on the product bench, prints its warnings and errors as\n"
            "        FILE:LINE: warning: TEXT (or error:), then every object (full name, type,\n"
            "        position and size); exit 1 when it fails to load (messages it loads past: 0).\n"
            "render  paints the whole skin (every object shown, in list order; attached frames and\n"
            "        labels through their owners) into a PNG of the \"BKGRND\" image's size times\n"
            "        the scale.\n"
            "pack    writes the files of DIR (and of --images DIR for names DIR lacks) into a packed\n"
            "        skin file; a file the console would not unpack (leading dot, path separator, not\n"
            "        ASCII, longer than 100 characters), a symbolic link, anything but a regular file\n"
            "        or a name that is not valid text fails the pack and nothing is written.\n"
            "unpack  unpacks a packed skin file into a folder (created if missing); entries named with a\n"
            "        path separator, \".\", \"..\" or a leading dot are skipped; an entry that cannot be\n"
            "        written (a link in its place, a name too long to create) stops it: exit 1.\n",
            kUsage);
        return 0;
    }
    // Converts one command word from the local 8-bit encoding to a QString.
    auto arg = [&](size_t i) { return QString::fromLocal8Bit(args[i].c_str()); };
    if (args.size() == 2 && args[0] == "check")
        return check(arg(1));
    // render takes DIR OUT or DIR OUT --scale X,Y. A wrong fourth word and a bad scale both print
    // the scale message and return 2.
    if ((args.size() == 3 || args.size() == 5) && args[0] == "render") {
        float sx = 1.0f, sy = 1.0f;
        if (args.size() == 5 && (args[3] != "--scale" || !parse_scale(args[4], &sx, &sy))) {
            std::fprintf(stderr, "sondrel-tool skin: --scale wants X,Y (for example 1.5,1.5)\n");
            return 2;
        }
        return render(arg(1), arg(2), sx, sy);
    }
    // A fifth word is accepted only after --images. Any other fourth word prints usage and returns
    // 2.
    if ((args.size() == 3 || args.size() == 5) && args[0] == "pack") {
        QString images;
        if (args.size() == 5) {
            if (args[3] != "--images") {
                std::fprintf(stderr, "%s", kUsage);
                return 2;
            }
            images = arg(4);
        }
        tcSkinPacker packer;
        if (packer.pack(arg(1), arg(2), images) != 0) {
            std::fprintf(stderr, "sondrel-tool skin: %s\n", packer.error_text().toLocal8Bit().constData());
            return 1;
        }
        std::printf("%s: %d entries\n", args[2].c_str(), packer.entry_count());
        return 0;
    }
    if (args.size() == 3 && args[0] == "unpack") {
        tcSkinUnpacker unpacker;
        // The destination folder and any missing parents are created before unpacking.
        QDir().mkpath(arg(2));
        if (unpacker.unpack(arg(1), arg(2)) != 0) {
            std::fprintf(stderr, "sondrel-tool skin: %s\n", unpacker.error_text().toLocal8Bit().constData());
            return 1;
        }
        // Skipped entries are only reported and leave the exit code at 0. A fault_text after an
        // otherwise successful unpack gives 1.
        if (unpacker.refused_entries() > 0)
            std::printf("%d entries with unsafe names were skipped\n", unpacker.refused_entries());
        if (!unpacker.fault_text().isEmpty()) {
            std::fprintf(stderr, "sondrel-tool skin: %s\n", unpacker.fault_text().toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "%s", kUsage);
    return 2;
}

tcToolCommand reg("skin", "check, render, pack or unpack a skin", run);
} // namespace
