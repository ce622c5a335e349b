// The journal's plug: settings, device, login, recalls, gestures and problems shown to the operator.
#include "app/tcJournalPlug.h"

#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "app/tcApWidget.h"
#include "core/tcAppContext.h"
#include "core/tcPrompt.h"
#include "journal/tcJournalDb.h"
#include "journal/tcJournalRecorder.h"
#include "storage/tcConfigStore.h"
#include "storage/tcSgMaps.h"

#include <QEvent>
#include <QPointer>

namespace {
// A press on the main screen starts a gesture that lasts until the button is let go.
class tcGestureWatch : public QObject
{
public:
    tcGestureWatch(tcJournalRecorder& journal, QObject* parent) : QObject(parent), m_journal(journal) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            m_journal.press_started();
        } else if (event->type() == QEvent::MouseButtonRelease && !m_delivering) {
            // The release may still move the control: the gesture ends once the window has handled it.
            m_delivering = true;
            const bool handled = watched->event(event);
            m_delivering = false;
            m_journal.end_gesture();
            return handled || event->isAccepted();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    tcJournalRecorder& m_journal;
    bool m_delivering = false;
};

void follow_device(tcAppContext& context)
{
    const tcDeviceEntry* device = context.devices ? context.devices->selected() : nullptr;
    context.journal->set_device(device ? device->name() : QString(), device ? device->address() : QString());
}
} // namespace

void plug_journal(tcApWidget& widget)
{
    tcAppContext& context = widget.context();
    tcConfigStore& store = *context.config;
    if (store.get_int("JOURNAL", "record", 1) == 0)
        return;
    tcJournalSettings settings;
    settings.path = context.folders.data.absoluteFilePath(QString::fromLatin1(kJournalFileName));
    settings.keep_days = store.get_int("JOURNAL", "days", 90);
    settings.keep_rows = store.get_int("JOURNAL", "rows", 1000000);
    // The writer thread tells of a problem once; the operator hears of it on the GUI thread.
    QPointer<tcApWidget> window(&widget);
    settings.on_problem = [window](const QString& text) {
        QMetaObject::invokeMethod(
            window,
            [window, text] {
                if (window)
                    window->context().prompt->warn(QStringLiteral("Change Journal"), text);
            },
            Qt::QueuedConnection);
    };
    tcLinkTables& tables = *context.tables;
    context.journal = std::make_unique<tcJournalRecorder>(settings, &tables.live, &tables.globals);
    tcJournalRecorder* journal = context.journal.get();
    journal->set_tweak_moves([&context](int tweak, int param) {
        const tcSgMapTable* table = context.maps ? context.maps->get_table(tweak) : nullptr;
        if (!table)
            return false;
        for (const tcSgAdjust& a : table->adjusts)
            if (a.param_id == param)
                return true;
        return false;
    });
    follow_device(context);
    QObject::connect(&context.status, &tcAppStatus::sig_changed, journal,
                     [&context] { follow_device(context); });
    // On the receive thread, before the unit's picture that follows the reply is applied.
    QObject::connect(
        &tables.hub, &tcLinkHub::sig_connect_accepted, journal, [journal] { journal->connection_accepted(); },
        Qt::DirectConnection);
    QObject::connect(&tables.hub, &tcLinkHub::sig_preset_recall_sent, journal,
                     [journal, &tables](int processor, int n) {
                         const tcPresetSummary* row = tables.directory.row(n);
                         journal->preset_taken(processor, n, row ? row->name_qstring() : QString());
                     });
    widget.installEventFilter(new tcGestureWatch(*journal, journal));
}
