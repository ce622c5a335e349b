// tcLinkHub: the signals the link raises for the application. The link emits them on its receive
// thread; the main window connects each with Qt::QueuedConnection so its slots run on the GUI thread.
#pragma once

#include <QObject>

class tcLinkHub : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void sig_connect_accepted();
    void sig_connect_rejected();
    void sig_recv_version();
    void sig_summary_changed();
    void sig_install_factory_presets();
    void sig_crc_check();
    void sig_sgmap_version_update(int c, int f);
    // Every transport status report (TCP_STATUS_*), after the link's own handling of it.
    void sig_link_status(int status);
    // A preset recall is being sent (GUI thread, just before it goes): unit slot n into processor.
    void sig_preset_recall_sent(int processor, int n);
};
