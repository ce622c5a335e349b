// KX9Widget: the product main window: the main window plus the parameter map file, the meters' channel
// limit, the configured skin and the map-version rule.
#pragma once

#include "app/tcApWidget.h"

class KX9Widget : public tcApWidget
{
    Q_OBJECT
public:
    explicit KX9Widget(QWidget* parent = nullptr);
    ~KX9Widget() override;

    // The main window's start-up, then the map file, the meter limit and the configured skin.
    void initialise(const QStringList& args, const QString& documents = QString()) override;

    // Operator changes of the tweak values carry the loaded map's version to the unit.
    void on_settings_changed(uint16_t param, int processor, int source) override;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The one main widget of the process, set right after it is created.
extern KX9Widget* g_main_widget;
