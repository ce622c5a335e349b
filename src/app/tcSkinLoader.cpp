// tcSkinLoader: unpack, new bench, scale, messages, load, window size, style sheet, clean-up.
#include "app/tcSkinLoader.h"

#include "app/tcAppContext.h"
#include "base/tcLog.h"
#include "base/tcNoFollow.h"
#include "skin/tcGQGuiWidget.h"
#include "skin/tcSkinUnpacker.h"
#include "storage/tcCNumber.h"
#include "storage/tcConfigStore.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {
float scale_factor(tcConfigStore& ini, const char* key)
{
    const QByteArray text = ini.get_string("scale", key, "1.0").toLatin1();
    const float v = float(c_atof(text.constData()));
    return v > 0.0f ? v : 1.0f;
}

// The packed skin's temporary folder goes when the load is over, whatever its outcome: the bench has
// read every file it needs by then. Never recursively: a link planted inside leads nowhere.
struct tcTempSkin
{
    QString folder;
    ~tcTempSkin()
    {
        if (!folder.isEmpty())
            tcNoFollow::remove_folder(folder);
    }
};
} // namespace

QString tcSkinLoader::packed_file(const QString& name) const
{
    const QString file = m_context.folders.skins.absoluteFilePath(name);
    if (QFileInfo(file).isFile() || name.endsWith(QLatin1String(".skin"), Qt::CaseInsensitive))
        return file;
    return file + QStringLiteral(".skin");
}

int tcSkinLoader::load(tcGQGuiWidget& host, const QString& name, bool packed, bool builtin,
                       const tcKX9Bench::GroupFactory& groups)
{
    QString folder;
    tcTempSkin temp;
    if (!builtin) {
        if (!is_plain_skin_name(name)) {
            log(QStringLiteral(
                    "ERROR: skin name \"%1\" is not a name in gl_skins (1 to %2 characters, no path "
                    "separator, no leading dot)")
                    .arg(name)
                    .arg(kSkinNameMax));
            return -1;
        }
        if (packed) {
            const QString file = packed_file(name);
            folder = m_context.folders.data.absoluteFilePath(QStringLiteral("SkinTemp"));
            // What an earlier run left there goes first; a link in the folder's place is removed, not
            // followed.
            QString why;
            if (tcNoFollow::remove_folder(folder, &why) != 0 || tcNoFollow::make_folder(folder, &why) != 0) {
                log(QStringLiteral("ERROR: cannot prepare the temporary skin folder %1: %2")
                        .arg(folder, why));
                return -1;
            }
            temp.folder = folder;
            tcSkinUnpacker unpacker;
            if (unpacker.unpack(file, folder) != 0) {
                log(QStringLiteral("ERROR: cannot unpack skin file %1: %2").arg(file, unpacker.error_text()));
                return -1;
            }
            if (!unpacker.fault_text().isEmpty())
                log(QStringLiteral("ERROR: %1").arg(unpacker.fault_text()));
        } else {
            folder = m_context.folders.skins.absoluteFilePath(name);
        }
    }

    host.delete_bench();
    auto* bench = new tcKX9Bench(folder);
    host.set_bench(bench);
    bench->attach_widget(&host, m_context.live_processor);
    bench->set_config_store(m_context.config.get());
    if (!builtin) {
        tcConfigStore ini(m_context.folders.data.absoluteFilePath(QStringLiteral("ap_scale.ini")),
                          tcConfigStore::kProfileFile);
        bench->set_scale(scale_factor(ini, "X"), scale_factor(ini, "Y"));
    }
    tcLogFile::attach(m_context.log_path.toStdString());
    bench->set_message_sink([this](const QString& line) { log(line); });
    if (groups)
        bench->set_group_factory(groups);

    if (bench->read_skin() != 0)
        return -1;
    if (builtin)
        return 0;
    bench->apply_window_size();

    m_style_sheet.clear();
    QFile qss(QDir(folder).absoluteFilePath(QStringLiteral("skin.qss")));
    if (qss.open(QIODevice::ReadOnly)) {
        m_style_sheet = QString::fromLatin1(qss.readAll());
        qApp->setStyleSheet(m_style_sheet);
    }
    return 0;
}

void tcSkinLoader::log(const QString& line) const
{
    qDebug().noquote() << line;
    tc_slog("%s\n", line.toUtf8().constData());
}
