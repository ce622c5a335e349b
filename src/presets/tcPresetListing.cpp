// Preset listing lines and their printing.
#include "presets/tcPresetListing.h"

#include "model/tcParamDesc.h"
#include "model/tcSettings.h"
#include "presets/tcListingPrinter.h"

namespace {
// The explicit length keeps every byte, including any embedded NUL, rather than stopping at the
// first one.
QString text_of(const tcString& s)
{
    return QString::fromLatin1(s.c_str(), s.length());
}

// Any type other than float or int is given the letter 'B'.
char type_letter(uint8_t type)
{
    return type == MAP_TYPE::kFloat ? 'F' : type == MAP_TYPE::kInt ? 'I' : 'B';
}

// "(%04x)-%s: [%10.10s, %10.10s, %10.10s: %10.10s] %-10s" of the factory lines: id, type letter, range
// texts, the current value's text.
QString factory_fields(const tcParamSet& set, uint16_t id, uint8_t type)
{
    const tcParamRangeTexts r = param_range_texts(set, id, type, "%10d", "True", "False");
    // The byte arrays are named so that their buffers stay valid while asprintf reads them.
    const QByteArray lo = r.lowest.toLatin1(), hi = r.highest.toLatin1(), def = r.fallback.toLatin1(),
                     value = r.value.toLatin1();
    // "%10.10s" both pads and cuts each range text to exactly 10 characters, so the columns stay
    // aligned however long a value's text is.
    return QString::asprintf("(%04x)-%c: [%10.10s, %10.10s, %10.10s: %10.10s] %-10s", id, type_letter(type),
                             lo.constData(), hi.constData(), def.constData(), value.constData(),
                             set.current_text(id).c_str());
}
} // namespace

tcParamRangeTexts param_range_texts(const tcParamSet& set, uint16_t id, uint8_t type, const char* int_format,
                                    const char* true_text, const char* false_text)
{
    tcParamRangeTexts r;
    switch (type) {
    case MAP_TYPE::kFloat:
        // Floats are printed 10 wide with two decimals, for example 3.14159 gives "      3.14".
        r.lowest = QString::asprintf("%10.2f", set.get_min_value(id));
        r.highest = QString::asprintf("%10.2f", set.get_max_value(id));
        r.fallback = QString::asprintf("%10.2f", set.get_default_value(id));
        r.value = QString::asprintf("%10.2f", set.get_value(id));
        break;
    case MAP_TYPE::kInt:
        r.lowest = QString::asprintf(int_format, set.get_int_min(id));
        r.highest = QString::asprintf(int_format, set.get_int_max(id));
        r.fallback = QString::asprintf(int_format, set.get_int_default(id));
        r.value = QString::asprintf(int_format, set.get_int(id));
        break;
    default:
        // Flags have no range, so the lowest and highest texts are "--", and only the default and
        // the value use the given true and false texts.
        r.lowest = r.highest = "--";
        r.fallback = set.get_flag_default(id) ? true_text : false_text;
        r.value = set.get_flag(id) ? true_text : false_text;
        break;
    }
    return r;
}

QStringList preset_listing_lines(const tcSettings& set, bool factory_mode, const tcParamSet* globals)
{
    QStringList lines;
    if (!factory_mode) {
        // The number counts only the lines printed, so secret parameters leave no gaps. For
        // example, if the second of three parameters is secret, the lines are numbered 1 and 2.
        int n = 1;
        for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id)) {
            if (secret(id))
                continue;
            lines << QString::asprintf("%-3d:   %-25s    %8s", n++, set.name_text(id).c_str(),
                                       set.current_text(id).c_str());
        }
        return lines;
    }
    // Global parameters are numbered on their own, and processor numbering starts again at 1 below
    // them.
    if (globals) {
        int n = 1;
        for (uint16_t id = first_global_param(); id != kParamEnd; id = next_global_param(id))
            lines << QString::asprintf("G: %-3d ", n++) +
                         factory_fields(*globals, id, global_param_type(id)) + " " +
                         text_of(globals->name_text(id));
    }
    int n = 1;
    // The "fs:" field shows follow_io and secret as "T" or "f" for each parameter.
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id))
        lines << QString::asprintf("p: %-3d ", n++) + factory_fields(set, id, param_type(id)) +
                     QString::asprintf(" fs: %-1s%-1s ", follow_io(id) ? "T" : "f", secret(id) ? "T" : "f") +
                     text_of(set.name_text(id));
    return lines;
}

void print_preset_listing(QWidget* parent, const tcSettings& set, const QString& title, bool factory_mode,
                          const tcParamSet* globals)
{
    tcListingPrinter printer;
    // Any nonzero result from begin prints nothing and skips end().
    if (printer.begin("Melkar Sondrel Audio Processing Zephan", title, parent) != 0)
        return;
    for (const QString& line : preset_listing_lines(set, factory_mode, globals))
        printer.print_line(line);
    printer.end();
}
