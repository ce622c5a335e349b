// Where the preset panes show what it read from the unit: the preset view, the comparison with the
// current processor, the printed listing and the SG flag view. The dialogs that show them plug in through
// default_preset_show(); the pane holds a copy so tests can watch what would be shown.
#pragma once

#include <QString>
#include <QVector>

#include <functional>

class QWidget;
class tcSettings;
struct tcAppContext;
struct tcPresetSummary;

struct tcSgFlagRow
{
    QString label; // "012   Name"
    int sg_flag;
};

struct tcPresetShow
{
    // Modal: returns when the view closes.
    std::function<void(const tcSettings& set, const tcPresetSummary& summary, QWidget* parent)> view;
    // Modal comparison of two presets under their labels ("Current", "On Sondrel").
    std::function<void(const tcSettings& a, const tcPresetSummary& sa, const QString& label_a,
                       const tcSettings& b, const tcPresetSummary& sb, const QString& label_b,
                       QWidget* parent)>
        diff;
    // One print job for one preset listing under its title.
    std::function<void(const tcSettings& set, const tcPresetSummary& summary, const QString& title,
                       QWidget* parent)>
        print;
    std::function<void(const QVector<tcSgFlagRow>& rows, QWidget* parent)> sg_flags;
};

// The console's dialogs: the preset view, the difference dialog, the printed listing and the SG flag view,
// with the secret parameters and the global set shown as factory mode ("FACTORY"/"ZEPHAN") asks.
tcPresetShow default_preset_show(const tcAppContext& ctx);
