// tcAppContext: creation of the application-wide objects in start-up order, destruction in close order.
#include "core/tcAppContext.h"

#include "admin/tcDeviceList.h"
#include "base/tcLog.h"
#include "journal/tcJournalRecorder.h"
#include "storage/tcConfigStore.h"
#include "storage/tcSgMaps.h"

#include <QCoreApplication>
#include <QDebug>

tcAppContext::tcAppContext(const QStringList& args, const QString& documents)
{
    QString data_name = data_folder_name(args);
    // The console refuses such a name before it gets here; whoever else builds a context never reaches
    // outside the "Melkar" folder either.
    if (!data_name_refusal(data_name).isEmpty()) {
        qWarning("%s; using \"sondrel\"", qPrintable(data_name_refusal(data_name)));
        data_name = QStringLiteral("sondrel");
    }
    const tcAppPlace place = locate_app(QCoreApplication::applicationDirPath(), QDir::currentPath());
    qDebug("APP  DIR: %s", qPrintable(place.resources));
    // The log first: making the folders may have a planted link to report. Installed, it lies in the data
    // folder, made for it here.
    const QString docs = documents.isEmpty() ? documents_folder() : documents;
    const QString work = place.installed ? data_folder_path(docs, data_name) : place.resources;
    QDir().mkpath(work);
    log_path = QDir(work).absoluteFilePath(QStringLiteral("skin.log"));
    tc_set_log_debug(args.contains(QStringLiteral("--debug-log")));
    tcLogFile::start(log_path.toStdString());
    folders = make_app_folders(docs, data_name, place);
    qDebug("DATA DIR: %s", qPrintable(folders.data.absolutePath()));

    rename_legacy_store(folders.work);
    config = std::make_unique<tcConfigStore>(
        folders.data.absoluteFilePath(QStringLiteral("Sondrel_zephan.ini")), tcConfigStore::kXmlStore);
    factory_mode = config->get_int("FACTORY", "ZEPHAN", 0) != 0;
    tech_mode = config->get_int("FACTORY", "TECH", 0) != 0;

    // Grabber, pusher, trackers, globals with their defaults, live sets, meter buffer; the directory
    // starts with all 80 rows zeroed.
    tables = std::make_unique<tcLinkTables>();

    devices = std::make_unique<tcDeviceList>(folders.maps);
    devices->load();
    const QString device = config->get_string("DEVICE", "name", "????????").left(40);
    devices->find(device);
    status.set_device_name(device);

    status.set_online(config->get_int("OPTIONS", "ONLINE", 0) != 0);
    status.set_meters_enabled(true);
}

tcAppContext::~tcAppContext()
{
    release_objects();
    release_store();
}

void tcAppContext::release_objects()
{
    journal.reset(); // commits what is open
    maps.reset();
    tables.reset();
    devices.reset();
}

void tcAppContext::release_store()
{
    config.reset(); // writes the store
}

int tcAppContext::load_parameter_map()
{
    const QByteArray map_path =
        folders.app.absoluteFilePath(QString::fromLatin1(tcSgMaps::kFileName)).toLocal8Bit();
    const QByteArray log = parameter_map_log().toLocal8Bit();
    maps = std::make_unique<tcSgMaps>(map_path.constData(), log.constData());
    const int rc = maps->read();
    // The map loader pointed the log sinks at its own log; the diagnostic log takes them back.
    tcLogFile::attach(log_path.toStdString());
    return rc < 0 ? -1 : 0;
}

QString tcAppContext::parameter_map_log() const
{
    return folders.data.absoluteFilePath(QString::fromLatin1(tcSgMaps::kLogName));
}
