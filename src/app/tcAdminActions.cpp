// The administration slots' work: dialogs run on the main window, then the selection, the link, the
// configuration and the skin follow.
#include "app/tcAdminActions.h"

#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "admin/tcDevicesDlg.h"
#include "admin/tcSkinDlg.h"
#include "admin/tcSkinPacking.h"
#include "admin/tcTabsDlg.h"
#include "app/tcApWidget.h"
#include "app/tcLinkLifecycle.h"
#include "core/tcAppContext.h"
#include "groups/tcProductGroups.h"
#include "journal/tcJournalRecorder.h"
#include "model/tcLiveSettings.h"
#include "storage/tcConfigStore.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QStyle>

namespace {
// The main control group shows the selected device's labels on the processor selector.
void refresh_labels(tcApWidget& widget)
{
    if (tcKX9Bench* bench = widget.kx9_bench())
        refresh_processor_labels(*bench);
}

// The preset trees' icons where the resources have them, the style's otherwise.
QIcon tree_icon(const char* resource, QStyle::StandardPixmap fallback)
{
    const QString path = QString::fromLatin1(resource);
    return QFile::exists(path) ? QIcon(path) : QApplication::style()->standardIcon(fallback);
}
} // namespace

void run_device_dialog(tcApWidget& widget)
{
    tcAppContext& context = widget.context();
    tcDeviceList& devices = *context.devices;
    tcDevicesDlg dlg(*context.prompt, &devices,
                     context.config->get_string("DEVICE", "address_prefix", kDefaultAddressPrefix), &widget);
    tcLinkLifecycle* lifecycle = widget.lifecycle();
    // A new address of the selected device is used at once: on line, the link restarts on it.
    QObject::connect(&dlg, &tcDevicesDlg::sig_selected_address_changed, &dlg, [&context, lifecycle] {
        if (context.status.online() && lifecycle) {
            lifecycle->set_online(false);
            lifecycle->set_online(true);
        }
    });
    if (dlg.exec() == QDialog::Accepted && devices.entry(dlg.chosen())) {
        // On line, the link is rebuilt for the new device; off line the choice waits for the next connection.
        if (context.status.online() && lifecycle) {
            lifecycle->set_online(false);
            devices.select(dlg.chosen());
            lifecycle->set_online(true);
        } else {
            devices.select(dlg.chosen());
        }
        const QString name = devices.selected()->name();
        if (context.journal && name != context.status.device_name())
            context.journal->record_event(tcJournalOrigin::Device, tcJournalEntry::kNoProcessor,
                                          QStringLiteral("device selected"), context.status.device_name(),
                                          name);
        context.config->set_string("DEVICE", "name", name);
        if (context.config->flush() != 0)
            widget.prompt().warn(QStringLiteral("Settings Not Saved"), context.config->error_text());
        context.status.set_device_name(name);
    }
    refresh_labels(widget);
}

void run_labels_dialog(tcApWidget& widget)
{
    tcAppContext& context = widget.context();
    tcDeviceEntry* device = context.devices->selected();
    QStringList before;
    for (int i = 0; device && i < tcLiveSettings::kProcessors; ++i)
        before << device->label(i);
    tcTabsDlg dlg(*context.prompt, device, context.status.is_connected(), &widget);
    if (dlg.exec() != QDialog::Accepted)
        return;
    for (int i = 0; device && context.journal && i < before.size(); ++i)
        if (device->label(i) != before[i])
            context.journal->record_event(tcJournalOrigin::Label, i, QStringLiteral("processor label"),
                                          before[i], device->label(i));
    refresh_labels(widget);
}

void run_skin_chooser(tcApWidget& widget)
{
    tcAppContext& context = widget.context();
    const tcAppFolders& folders = context.folders;
    tcSkinDlg dlg(*context.prompt, &widget, skin_dialog_options(folders.programs), folders.skins,
                  folders.programs, tree_icon(":/Resources/doc.png", QStyle::SP_FileIcon),
                  tree_icon(":/Resources/folder.png", QStyle::SP_DirIcon));
    if (folders.installed)
        dlg.set_installed(folders.shared_skins, folders.work);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QString previous = widget.skin_name();
    const bool previous_packed = widget.skin_is_packed();
    const QString chosen = dlg.chosen_name(); // the chooser offers loadable names only
    if (widget.load_skin(chosen, dlg.chosen_is_file(), false) == 0) {
        context.config->set_string("SKIN", "name", chosen);
        context.config->set_int("SKIN", "file", dlg.chosen_is_file() ? 1 : 0);
        if (context.config->flush() != 0)
            widget.prompt().warn(QStringLiteral("Settings Not Saved"), context.config->error_text());
        return;
    }
    // The previous skin again (an empty name is the built-in skin), else the start-up fallbacks.
    if (widget.load_skin(previous, previous_packed, previous.isEmpty()) != 0 &&
        widget.load_skin(QStringLiteral("default"), true, false) != 0)
        widget.load_skin(QString(), false, true);
    widget.center_on_screen();
    widget.prompt().warn(QStringLiteral("Choose Skin"),
                         QStringLiteral("The skin \"%1\" could not be loaded; the previous skin stays.\n"
                                        "The diagnostic log says why:\n%2")
                             .arg(chosen, context.log_path));
}
