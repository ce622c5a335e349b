// Running the skin packing program with its arguments, output file and time limits.
#include "admin/tcSkinPacking.h"

#include <QFileInfo>
#include <QProcess>

namespace {
constexpr int kStartMs = 10000;
constexpr int kFinishMs = 10000;
} // namespace

QString skin_packer_path(const QDir& app)
{
    // The program is looked for only in the application folder, under one fixed name.
    return app.absoluteFilePath(QStringLiteral("Drossweld"));
}

int skin_dialog_options(const QDir& app)
{
    // 15 is every option bit (1 + 2 + 4 + 8); without the program only 1, the file view, is
    // offered.
    return QFileInfo(skin_packer_path(app)).isExecutable() ? 15 : 1;
}

int pack_skin_with_program(const QDir& app, const QString& folder, const QString& skin_file,
                           const QDir& report)
{
    const QString program = skin_packer_path(app);
    // A program that is missing or not executable fails at once with -1, before any process is
    // started.
    if (!QFileInfo(program).isExecutable())
        return -1;
    QStringList args{QStringLiteral("-p"), QStringLiteral("-d"), QFileInfo(folder).absoluteFilePath()};
    // For example the folder /a/gl_skins/blue gives /a/skin_images; canonicalFilePath resolves the
    // ".." parts, and "-i" is passed only when that folder exists.
    const QString images = QFileInfo(folder).absoluteFilePath() + QStringLiteral("/../../skin_images");
    if (QFileInfo(images).isDir())
        args << QStringLiteral("-i") << QFileInfo(images).canonicalFilePath();
    args << QStringLiteral("-f") << QFileInfo(skin_file).absoluteFilePath();

    QProcess packer;
    // Truncate: each run replaces the previous report instead of adding to it.
    packer.setStandardOutputFile(report.absoluteFilePath(QStringLiteral("skin_packer_results.txt")),
                                 QIODevice::Truncate);
    packer.start(program, args);
    if (!packer.waitForStarted(kStartMs))
        return -1;
    // A program still running after the limit is killed and waited for, so none is left behind,
    // and the run counts as failed.
    if (!packer.waitForFinished(kFinishMs)) {
        packer.kill();
        packer.waitForFinished();
        return -1;
    }
    // A crash counts as failure even when its exit code reads 0.
    return packer.exitStatus() == QProcess::NormalExit && packer.exitCode() == 0 ? 0 : -1;
}
