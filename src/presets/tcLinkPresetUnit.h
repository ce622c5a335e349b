// tcLinkPresetUnit: the unit as factory packages see it (tcPresetUnit), over the application's link,
// preset directory, grabber and pusher.
#pragma once

#include "storage/tcFactoryPackage.h"

class QWidget;
struct tcAppContext;

class tcLinkPresetUnit : public tcPresetUnit
{
public:
    // cursor: the widget that shows the wait cursor while a preset is read or stored (may be null).
    tcLinkPresetUnit(tcAppContext& ctx, QWidget* cursor) : m_ctx(ctx), m_cursor(cursor) {}

    bool is_online() const override;
    const tcPresetDirectory& directory() const override;
    int fetch_preset(int slot, tcSettings& set) override;
    int push_preset(int slot, const tcPresetSummary& summary, const tcSettings& set) override;
    void send_lock(int slot, int state) override;
    void summary_changed() override;

private:
    tcAppContext& m_ctx;
    QWidget* m_cursor;
};

// Shows the wait cursor on a widget for one transfer.
class tcWaitCursor
{
public:
    explicit tcWaitCursor(QWidget* widget);
    ~tcWaitCursor();
    tcWaitCursor(const tcWaitCursor&) = delete;
    tcWaitCursor& operator=(const tcWaitCursor&) = delete;

private:
    QWidget* m_widget;
};
