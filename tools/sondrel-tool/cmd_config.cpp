// sondrel-tool config: reads and writes keys of a console's application store "Sondrel_zephan.ini", so
// scripts can prepare a console (selected device, on-line mode) before it starts.
#include "tcToolCommands.h"

#include "core/tcAppFolders.h"
#include "storage/tcConfigStore.h"

#include <QDir>
#include <QStringList>

#include <cstdio>

namespace {
const char* const kUsage = "usage: sondrel-tool config [-data NAME] get SECTION KEY\n"
                           "       sondrel-tool config [-data NAME] set SECTION KEY VALUE\n"
                           "       sondrel-tool config [-data NAME] path\n";

const char* const kHelp =
    "Works on the application store of the console's data folder (documents folder / \"Melkar\" /\n"
    "\"sondrel\", or the -data NAME the console is started with). The console must not be running: it\n"
    "writes its store when it closes.\n\n"
    "get   prints the value (nothing for a missing key; exit code 1)\n"
    "set   writes the value, creating the data folder and the store when missing; section and key are\n"
    "      names the store can hold (an ASCII letter or \"_\", then letters, digits, \"_\", \"-\", \".\"),\n"
    "      else exit code 2; a file that could not be written: exit code 1, the old one stays\n"
    "path  prints the store's file name\n";

// Builds documents folder / "Melkar" / data folder name / "Sondrel_zephan.ini", falling back to
// the current directory when no documents folder is known. Folders are created only when create is
// set; a failed mkpath is not checked here and shows up later when writing.
QString store_path(const QStringList& args, bool create)
{
    const QString documents = documents_folder();
    QDir base(documents.isEmpty() ? QDir::currentPath() : documents);
    const QString relative = QStringLiteral("Melkar/") + data_folder_name(args);
    if (create)
        base.mkpath(relative);
    return QDir(base.absoluteFilePath(relative)).absoluteFilePath(QStringLiteral("Sondrel_zephan.ini"));
}

int run(const std::vector<std::string>& raw)
{
    if (tool_wants_help(raw)) {
        std::printf("%s\n%s", kUsage, kHelp);
        return 0;
    }
    // "-data NAME" pairs are taken out wherever they appear and the rest becomes the command. A
    // trailing "-data" with no value stays in args and so ends in the usage text.
    QStringList data_args;
    std::vector<std::string> args;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == "-data" && i + 1 < raw.size()) {
            data_args << QStringLiteral("-data") << QString::fromLocal8Bit(raw[++i].c_str());
            continue;
        }
        args.push_back(raw[i]);
    }
    // The data name is checked before any verb, "path" included, with exit code 2 when it is
    // refused.
    const QString refused = data_name_refusal(data_folder_name(data_args));
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "sondrel-tool config: %s\n", refused.toLocal8Bit().constData());
        return 2;
    }
    if (args.size() == 1 && args[0] == "path") {
        std::printf("%s\n", store_path(data_args, false).toLocal8Bit().constData());
        return 0;
    }
    if (args.size() == 3 && args[0] == "get") {
        tcConfigStore store(store_path(data_args, false));
        // The default is a control character, so a missing key can be told apart from a key whose
        // value is empty.
        const QString none = QStringLiteral("\x01");
        const QString value = store.get_string(args[1].c_str(), args[2].c_str(), none);
        if (value == none)
            return 1;
        std::printf("%s\n", value.toLocal8Bit().constData());
        return 0;
    }
    if (args.size() == 4 && args[0] == "set") {
        const QString value = QString::fromLocal8Bit(args[3].c_str());
        // The section, key and value are checked before any folder or store is created, so refused
        // input leaves the disk untouched.
        const QString refused = tcConfigStore::refusal(args[1].c_str(), args[2].c_str(), value);
        if (!refused.isEmpty()) {
            std::fprintf(stderr, "sondrel-tool config: %s\n", refused.toLocal8Bit().constData());
            return 2;
        }
        tcConfigStore store(store_path(data_args, true));
        // set_string changes the store and flush writes it. error_text reports whichever of the
        // two failed, with exit code 1.
        if (store.set_string(args[1].c_str(), args[2].c_str(), value) != 0 || store.flush() != 0) {
            std::fprintf(stderr, "sondrel-tool config: %s\n", store.error_text().toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }
    // Any other verb, or a wrong count of operands, gives the usage text and exit code 2.
    std::fprintf(stderr, "%s", kUsage);
    return 2;
}

tcToolCommand reg("config", "read or write a key of a console's application store", run);
} // namespace
