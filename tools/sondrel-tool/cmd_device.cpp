// sondrel-tool device: lists, adds, removes and labels the device entries of a console's data folder,
// through the same device classes the console uses (device files owner-only, written atomically).
#include "tcToolCommands.h"

#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "core/tcAppFolders.h"
#include "storage/tcConfigStore.h"

#include <QDir>
#include <QStringList>

#include <cstdio>

namespace {
const char* const kUsage = "usage: sondrel-tool device [-data NAME] list\n"
                           "       sondrel-tool device [-data NAME] add NAME ADDRESS\n"
                           "       sondrel-tool device [-data NAME] remove NAME\n"
                           "       sondrel-tool device [-data NAME] labels NAME [LABEL_A .. LABEL_H]\n";

const char* const kHelp =
    "Works on the device files of the console's data folder (documents folder / \"Melkar\" / \"sondrel\",\n"
    "or the -data NAME the console is started with).\n\n"
    "list    one line per device: name, address, and \"selected\" for the console's selected device\n"
    "add     creates the device, or sets the address of an existing one (its labels and remembered\n"
    "        password stay); names as the console's device dialog takes them: 1 to 40 letters, digits,\n"
    "        blanks and underscores\n"
    "remove  deletes the device and its file\n"
    "labels  prints the eight processor labels, or sets labels A, B, ... to the texts given (at most 8\n"
    "        characters each, one line without control characters; an empty text gives the default\n"
    "        \"Proc. A\" ...)\n";

std::string local(const QString& s)
{
    return s.toLocal8Bit().toStdString();
}

// The data folder as the console derives it; the maps folder is created only when writing.
QDir maps_folder(const QStringList& args, bool create)
{
    // Used for the maps folder path; only add passes create, and the mkpath result is not checked.
    const QString documents = documents_folder();
    QDir data(documents.isEmpty() ? QDir::currentPath() : documents);
    const QString relative = QStringLiteral("Melkar/") + data_folder_name(args) + QStringLiteral("/maps");
    if (create)
        data.mkpath(relative);
    return QDir(data.absoluteFilePath(relative));
}

// The parent of the maps folder, where the application store file sits.
QString data_folder(const QDir& maps)
{
    QDir d(maps);
    d.cdUp();
    return d.absolutePath();
}

int list(const QDir& maps)
{
    tcDeviceList devices(maps);
    devices.load();
    tcConfigStore config(data_folder(maps) + QStringLiteral("/Sondrel_zephan.ini"));
    devices.find(config.get_string("DEVICE", "name", "????????"));
    for (int i = 0; i < devices.count(); ++i) {
        // One tab-separated row per device: name, address, then "selected" on one row at most.
        std::printf("%s\t%s%s\n", local(devices.name(i)).c_str(), local(devices.entry(i)->address()).c_str(),
                    i == devices.selected_index() ? "\tselected" : "");
    }
    return 0;
}

// Validates the name and address before the device files are loaded, so refused input changes
// nothing and gives exit code 2.
int add(const QDir& maps, const QString& name, const QString& typed_address)
{
    // The device dialog's own checks.
    const QString refusal = tcDeviceEntry::name_refusal(name);
    if (!refusal.isEmpty()) {
        std::fprintf(stderr, "sondrel-tool device: \"%s\" is not a device name: %s\n", local(name).c_str(),
                     local(refusal).c_str());
        return 2;
    }
    // An empty canonical address means the typed text was refused; the message echoes that text
    // with its blanks removed.
    const QString address = tcDeviceEntry::canonical_address(typed_address);
    if (address.isEmpty()) {
        std::fprintf(stderr,
                     "sondrel-tool device: \"%s\" is not a dotted IPv4 address (four numbers 0 to 255)\n",
                     local(tcDeviceEntry::address_without_blanks(typed_address)).c_str());
        return 2;
    }
    tcDeviceList devices(maps);
    devices.load();
    // existing is find's match and same is index_of_name's. When only index_of_name finds an
    // entry, the name collides with another device, which the message attributes to letter case,
    // and the add is refused.
    const int existing = devices.find(name);
    const int same = devices.index_of_name(name);
    if (existing < 0 && same >= 0) {
        std::fprintf(stderr,
                     "sondrel-tool device: \"%s\" is taken by the device \"%s\" (names ignore letter case)\n",
                     local(name).c_str(), local(devices.name(same)).c_str());
        return 2;
    }
    // When existing is negative the code relies on entry giving null and takes the new-device
    // branch; otherwise only the address is replaced and saved.
    tcDeviceEntry* target = devices.entry(existing);
    int rc;
    if (target) {
        target->set_address(address);
        rc = target->save();
    } else {
        // target keeps a raw pointer taken before the move, so write_error can still be read after
        // the list owns the entry.
        auto entry = std::make_unique<tcDeviceEntry>(name, maps);
        entry->set_address(address);
        target = entry.get();
        rc = devices.add(std::move(entry));
    }
    if (rc != 0) {
        std::fprintf(stderr, "sondrel-tool device: %s\n", local(target->write_error()).c_str());
        return 1;
    }
    // The output line says "updated" for an existing device and shows the address in its canonical
    // form.
    std::printf("%s %s\t%s\n", existing >= 0 ? "updated" : "added", local(name).c_str(),
                local(address).c_str());
    return 0;
}

// Looks up the name with find and removes that entry. Both a missing device and a failed removal
// give exit code 1.
int remove(const QDir& maps, const QString& name)
{
    tcDeviceList devices(maps);
    devices.load();
    const int index = devices.find(name);
    if (index < 0) {
        std::fprintf(stderr, "sondrel-tool device: no device \"%s\" in %s\n", local(name).c_str(),
                     local(maps.absolutePath()).c_str());
        return 1;
    }
    if (devices.remove(devices.entry(index)) != 0) {
        std::fprintf(stderr, "sondrel-tool device: cannot delete the file of \"%s\"\n", local(name).c_str());
        return 1;
    }
    std::printf("removed %s\n", local(name).c_str());
    return 0;
}

// Checks every text before loading, then sets labels from A in order; labels past the texts given
// keep their values. For example, "labels Stage Mix Foh" sets A to "Mix" and B to "Foh" and leaves
// C onward as they were. The entry is written only when at least one text was given, and all
// labels are printed either way.
int labels(const QDir& maps, const QString& name, const QStringList& texts)
{
    if (texts.size() > tcDeviceEntry::kLabelCount) {
        std::fprintf(stderr, "sondrel-tool device: at most %d labels (A to H)\n", tcDeviceEntry::kLabelCount);
        return 2;
    }
    for (const QString& t : texts) {
        if (t.size() > tcDeviceEntry::kLabelMax) {
            std::fprintf(stderr, "sondrel-tool device: label \"%s\" is longer than %d characters\n",
                         local(t).c_str(), tcDeviceEntry::kLabelMax);
            return 2;
        }
        if (!tcDeviceEntry::is_valid_label(t)) {
            std::fprintf(stderr,
                         "sondrel-tool device: a label holds a line feed or another control character\n");
            return 2;
        }
    }
    tcDeviceList devices(maps);
    devices.load();
    tcDeviceEntry* entry = devices.entry(devices.find(name));
    if (!entry) {
        std::fprintf(stderr, "sondrel-tool device: no device \"%s\" in %s\n", local(name).c_str(),
                     local(maps.absolutePath()).c_str());
        return 1;
    }
    for (int i = 0; i < texts.size(); ++i)
        entry->set_label(i, texts[i]);
    if (!texts.isEmpty() && entry->flush() != 0) {
        std::fprintf(stderr, "sondrel-tool device: %s\n", local(entry->write_error()).c_str());
        return 1;
    }
    for (int i = 0; i < tcDeviceEntry::kLabelCount; ++i)
        std::printf("%c\t%s\n", 'A' + i, local(entry->label(i)).c_str());
    return 0;
}

int run(const std::vector<std::string>& raw)
{
    if (tool_wants_help(raw)) {
        std::printf("%s\n%s", kUsage, kHelp);
        return 0;
    }
    // "-data NAME" as the console takes it (the last one wins); the rest is the command.
    QStringList all;
    // Every argument is kept in all, so data_folder_name sees each "-data" pair, while args below
    // leaves the pairs out.
    for (const std::string& a : raw)
        all << QString::fromLocal8Bit(a.c_str());
    QStringList args;
    for (int i = 0; i < all.size(); ++i) {
        // A "-data" with no value after it is not skipped and stays in args, which ends in the
        // usage text.
        if (all[i] == QLatin1String("-data") && i + 1 < all.size())
            ++i;
        else
            args << all[i];
    }
    // A refused data folder name stops every verb before any folder is touched, with exit code 2.
    const QString refused = data_name_refusal(data_folder_name(all));
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "sondrel-tool device: %s\n", local(refused).c_str());
        return 2;
    }
    const QString verb = args.value(0);
    // Each verb needs its exact operand count. Only add creates the maps folder, and "labels NAME"
    // with no texts just prints the labels.
    if (verb == QLatin1String("list") && args.size() == 1)
        return list(maps_folder(all, false));
    if (verb == QLatin1String("add") && args.size() == 3)
        return add(maps_folder(all, true), args[1], args[2]);
    if (verb == QLatin1String("remove") && args.size() == 2)
        return remove(maps_folder(all, false), args[1]);
    if (verb == QLatin1String("labels") && args.size() >= 2)
        return labels(maps_folder(all, false), args[1], args.mid(2));
    std::fprintf(stderr, "%s", kUsage);
    return 2;
}

tcToolCommand reg("device", "list, add, remove or label the console's devices", run);
} // namespace
