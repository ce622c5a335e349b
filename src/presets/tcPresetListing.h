// The printed preset listing (one preset's parameters, one line each) and the range texts that the
// listing and the factory-mode preset view share.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;
class tcParamSet;
class tcSettings;

// Lowest, highest, default and current value of one parameter as texts: floats with "%10.2f", integers
// with int_format, flags as "--", "--" and true_text or false_text for the default and the value.
struct tcParamRangeTexts
{
    QString lowest, highest, fallback, value;
};
tcParamRangeTexts param_range_texts(const tcParamSet& set, uint16_t id, uint8_t type, const char* int_format,
                                    const char* true_text, const char* false_text);

// The listing's lines. Outside factory mode: "%-3d:   %-25s    %8s" (running number, name, current text)
// for each processor parameter that is not secret. In factory mode: every global parameter ("G: ...")
// when a global set is given, then every processor parameter, secret ones included ("p: ...").
QStringList preset_listing_lines(const tcSettings& set, bool factory_mode, const tcParamSet* globals);

// Prints the listing with the product title "Melkar Sondrel Audio Processing Zephan" and the given
// document title; a cancelled print dialog prints nothing.
void print_preset_listing(QWidget* parent, const tcSettings& set, const QString& title, bool factory_mode,
                          const tcParamSet* globals);
