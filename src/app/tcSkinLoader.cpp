// tcSkinLoader: packed skin read into memory, new bench, scale, messages, load, window size, style sheet.
#include "app/tcSkinLoader.h"

#include "core/tcAppContext.h"
#include "base/tcLog.h"
#include "base/tcNoFollow.h"
#include "skin/tcGQGuiWidget.h"
#include "skin/tcSkinUnpacker.h"
#include "storage/tcCNumber.h"
#include "storage/tcConfigStore.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>

namespace {
float scale_factor(tcConfigStore& ini, const char* key)
{
    const QByteArray text = ini.get_string("scale", key, "1.0").toLatin1();
    const float v = float(c_atof(text.constData()));
    return v > 0.0f ? v : 1.0f;
}
} // namespace

QString tcSkinLoader::packed_file(const QString& name) const
{
    const bool has_ending = name.endsWith(QLatin1String(".skin"), Qt::CaseInsensitive);
    for (const QDir& root : m_context.folders.skin_roots()) {
        const QString file = root.absoluteFilePath(name);
        if (QFileInfo(file).isFile())
            return file;
        if (!has_ending && QFileInfo(file + QStringLiteral(".skin")).isFile())
            return file + QStringLiteral(".skin");
    }
    const QString file = m_context.folders.skins.absoluteFilePath(name);
    return has_ending ? file : file + QStringLiteral(".skin");
}

QString tcSkinLoader::skin_folder(const QString& name) const
{
    for (const QDir& root : m_context.folders.skin_roots()) {
        if (QFileInfo(root.absoluteFilePath(name)).isDir())
            return root.absoluteFilePath(name);
    }
    return m_context.folders.skins.absoluteFilePath(name);
}

int tcSkinLoader::load(tcGQGuiWidget& host, const QString& name, bool packed, bool builtin,
                       const tcKX9Bench::GroupFactory& groups)
{
    QString folder;
    std::shared_ptr<tcSkinFiles> held;
    QString source; // the file or folder the skin came from, for the log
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
            // Read into memory, never written out: the skin's files keep the paths they would have had in
            // the unpack folder, so messages and relative image paths are as for an unpacked skin.
            const QString file = packed_file(name);
            source = file;
            folder = m_context.folders.data.absoluteFilePath(QStringLiteral("SkinTemp"));
            // Nothing of the skin is read from or written to a folder of that name; what an earlier run left
            // there goes (a link in its place is removed, not followed).
            tcNoFollow::remove_folder(folder);
            held = std::make_shared<tcSkinFiles>(folder);
            tcSkinUnpacker unpacker;
            if (unpacker.read_into(file, *held) != 0) {
                log(QStringLiteral("ERROR: cannot unpack skin file %1: %2").arg(file, unpacker.error_text()));
                return -1;
            }
            if (!unpacker.fault_text().isEmpty())
                log(QStringLiteral("ERROR: %1").arg(unpacker.fault_text()));
        } else {
            folder = skin_folder(name);
            source = folder;
        }
    }

    host.delete_bench();
    auto* bench = new tcKX9Bench(folder);
    bench->set_files(held);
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
    if (QByteArray qss; bench->read_file(QDir(folder).absoluteFilePath(QStringLiteral("skin.qss")), qss)) {
        m_style_sheet = QString::fromLatin1(qss);
        qApp->setStyleSheet(m_style_sheet);
    }
    // Which copy was taken matters once a skin can lie in two places (installed, and the operator's own).
    log(QStringLiteral("Skin \"%1\" loaded from %2").arg(name, source));
    return 0;
}

void tcSkinLoader::log(const QString& line) const
{
    qDebug().noquote() << line;
    tc_slog("%s\n", line.toUtf8().constData());
}
