// The connection lifecycle in the main window.
#include "app/tcConnectionPlug.h"

#include "app/tcApWidget.h"
#include "app/tcConnection.h"
#include "core/tcAppContext.h"
#include "presets/tcPresetLibrary.h"

void plug_connection(tcApWidget& widget)
{
    tcApWidget* w = &widget;
    tcConnectionHooks hooks;
    hooks.has_bench = [w] { return w->bench() != nullptr; };
    hooks.show_meters = [w](const uint8_t* block) { w->show_meters(block); };
    hooks.meters_idle = [w] {
        if (tcKX9Bench* bench = w->kx9_bench())
            bench->broadcast_meters_idle();
    };
    // After the operator agreed: the preset library's factory package install, without showing the library.
    hooks.install_factory_presets = [w] {
        run_factory_preset_install(w->context(), w->context().status.is_connected(), w);
    };
    hooks.dialog_parent = w;
    auto connection = std::make_unique<tcConnection>(w->context(), std::move(hooks));
    // Passed on directly: the window's own wiring queues them to its handshake slots, which hand back here.
    const auto direct = Qt::DirectConnection;
    QObject::connect(connection.get(), &tcConnection::sig_connecting, w, &tcApWidget::sig_connecting, direct);
    QObject::connect(connection.get(), &tcConnection::sig_connect, w, &tcApWidget::sig_connect, direct);
    QObject::connect(connection.get(), &tcConnection::sig_disconnect, w, &tcApWidget::sig_disconnect, direct);
    QObject::connect(connection.get(), &tcConnection::sig_request_meters, w, &tcApWidget::sig_request_meters,
                     direct);
    widget.set_lifecycle(std::move(connection));
}
