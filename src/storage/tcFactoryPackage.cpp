// Factory preset packages: build from the unit, list the target slots, install into the unit.
#include "tcFactoryPackage.h"

#include "tcPresetFile.h"

#include "base/tcLe.h"
#include "base/tcWholeFile.h"
#include "model/tcPresetDirectory.h"
#include "model/tcSettings.h"

#include <QFile>
#include <QStringList>

#include <QBuffer>
#include <ctime>
#include <memory>
#include <vector>

namespace {
// Flips every bit of each byte; doing it twice gives the bytes back, so the same helper hides
// entry bodies when building and restores names and presets when reading.
void invert(QByteArray& bytes)
{
    for (char& c : bytes)
        c = static_cast<char>(~c);
}

// One decoded entry, held between the read pass and the push pass of install_factory_package; the
// settings live behind a unique_ptr, so entries move into the vector without copying a whole set.
struct tcFactoryEntry
{
    int slot;
    QString name;
    // Carries the name, sg_flag and checksums that push_preset sends along with the set.
    tcPresetSummary summary;
    std::unique_ptr<SETTINGS> set;
};

const char kInstallTitle[] = "Install Factory Preset";
const char kBuildTitle[] = "Create Factory Preset Package";

} // namespace

// Writes a fixed header with the magic at offset 0 and the requested slot count at offset 12.
// Then, for each slot in list order, it writes an entry header and the inverted name-plus-preset
// body, all through tcWholeFile.
int build_factory_package(const QString& package_path, const QList<int>& slot_list, tcPresetUnit& unit,
                          const tcProgressFunc& progress, const tcMessageFunc& message, QString* error)
{
    // Holds lines of the form slot "name", only for used slots whose names storable_preset_name
    // altered; they are shown only after a successful commit.
    QStringList renamed;
    // Written whole, a package that failed half-way is never seen: the header goes first as it is.
    tcWholeFile out(package_path);
    uint8_t header[tcFactoryPackage::kHeaderSize] = {};
    le_put32(header, tcFactoryPackage::kMagic);
    le_put32(header + 12, static_cast<uint32_t>(slot_list.size()));
    // After a failure every write does nothing and commit refuses, with the first reason.
    out.open();
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    const uint32_t now = static_cast<uint32_t>(std::time(nullptr));
    // The loop also stops once out has failed, so after a write error no further presets are
    // fetched from the unit.
    for (int i = 0; i < slot_list.size() && !out.failed(); ++i) {
        int s = slot_list[i];
        const tcPresetSummary* row = unit.directory().row(s);
        if (!row) {
            out.fail(QStringLiteral("There is no slot %1").arg(s + 1));
            break;
        }
        bool used = row->used != 0;
        // Slot 4 gives "Factory Reserved 005".
        QByteArray name = used ? storable_preset_name(QByteArray(row->name_text().c_str()))
                               : QString("Factory Reserved %1").arg(s + 1, 3, 10, QChar('0')).toLatin1();
        if (used && preset_name_needs_change(*row))
            renamed << QString("%1 \"%2\"").arg(s + 1).arg(QString::fromLatin1(name));
        if (progress)
            progress(i, static_cast<int>(slot_list.size()), QString::fromLatin1(name));
        // For an unused slot set stays default-constructed, so the entry carries default settings
        // under the reserved name.
        SETTINGS set;
        tcPresetSummary summary;
        if (used) {
            if (unit.fetch_preset(s, set) != 0) {
                out.fail(QStringLiteral("The preset of slot %1 could not be read from the unit").arg(s + 1));
                break;
            }
            summary = *row;
            summary.set_name(name.constData());
        } else {
            summary.set_name(name.constData());
        }
        // The body is the name bytes followed by the complete preset file bytes. The length at
        // offset 4 counts only the preset part; the name length sits at offset 2 and the slot at
        // offset 8. Example: the name "Lead" with a 670-byte preset gives 4 at offset 2 and 670 at
        // offset 4.
        QByteArray body = name + preset_bytes(summary, set, kSgFactory, now);
        uint8_t entry[tcFactoryPackage::kEntryHeaderSize] = {};
        le_put16(entry, tcFactoryPackage::kEntryTag);
        le_put16(entry + 2, static_cast<uint16_t>(name.size()));
        le_put32(entry + 4, static_cast<uint32_t>(body.size() - name.size()));
        le_put16(entry + 8, static_cast<uint16_t>(s));
        // Inverted after the lengths were taken; inverting does not change the size.
        invert(body);
        out.write(reinterpret_cast<const char*>(entry), sizeof entry);
        out.write(body);
    }
    if (!out.commit()) {
        if (error)
            *error = out.error_text();
        return -1;
    }
    if (!renamed.isEmpty() && message)
        message(kBuildTitle, QString(kPresetNamesChangedText) + renamed.join('\n'));
    return 0;
}

// Takes the slots from the index reader, so both follow the same rules for a damaged file.
QList<int> read_factory_slots(const QString& package_path)
{
    QList<int> slot_list;
    for (const tcFactoryEntryInfo& e : read_factory_index(package_path))
        slot_list << e.slot;
    return slot_list;
}

QList<tcFactoryEntryInfo> read_factory_index(const QString& package_path)
{
    QList<tcFactoryEntryInfo> entries;
    QFile file(package_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    uint8_t header[tcFactoryPackage::kHeaderSize];
    if (file.read(reinterpret_cast<char*>(header), sizeof header) != sizeof header ||
        le_get32(header) != tcFactoryPackage::kMagic)
        return {};
    const qint64 size = file.size();
    // Each step reads an entry header, reads only the name, and seeks past the body. An end of
    // file exactly at an entry boundary is the only successful exit.
    for (;;) {
        uint8_t entry[tcFactoryPackage::kEntryHeaderSize];
        qint64 n = file.read(reinterpret_cast<char*>(entry), sizeof entry);
        if (n == 0)
            return entries;
        if (n != sizeof entry || le_get16(entry) != tcFactoryPackage::kEntryTag)
            return {};
        const int slot = le_get16(entry + 8);
        const qint64 name_length = le_get16(entry + 2);
        // The offset where the next entry header starts. It is compared with the file size before
        // anything is read, so a damaged length cannot run past the end.
        const qint64 next = file.pos() + name_length + static_cast<qint64>(le_get32(entry + 4));
        if (slot >= tcFactoryPackage::kSlots || next > size)
            return {};
        QByteArray name = file.read(name_length);
        invert(name);
        if (!file.seek(next))
            return {};
        entries.append({slot, name});
    }
}

int install_factory_package(const QString& package_path, tcPresetUnit& unit, const tcProgressFunc& progress,
                            const tcMessageFunc& message)
{
    // Operator messages are optional; without a message function, failures show only in the return
    // value.
    auto tell = [&](const QString& text) {
        if (message)
            message(kInstallTitle, text);
    };
    if (!unit.is_online()) {
        tell("Must be connected to install a factory preset package");
        return -1;
    }
    QFile file(package_path);
    if (!file.open(QIODevice::ReadOnly)) {
        tell("Unable to open the specified package file");
        return -1;
    }
    uint8_t header[tcFactoryPackage::kHeaderSize];
    if (file.read(reinterpret_cast<char*>(header), sizeof header) != sizeof header) {
        tell("File is too short to be a factory preset package file.");
        return -1;
    }
    if (le_get32(header) != tcFactoryPackage::kMagic) {
        tell(QString("This is not an %1 factory preset package. (bad signature)").arg("Sondrel"));
        return -1;
    }
    // The header count sets only the progress range (count + 1 steps, with step 0 for reading);
    // entries are read until end of file whatever the count says.
    const int count = static_cast<int>(le_get32(header + 12));
    if (progress)
        progress(0, count + 1, "Reading Presets");

    std::vector<tcFactoryEntry> entries;
    bool failed = false;
    const qint64 size = file.size();
    while (!file.atEnd()) {
        uint8_t eh[tcFactoryPackage::kEntryHeaderSize];
        if (file.read(reinterpret_cast<char*>(eh), sizeof eh) != sizeof eh ||
            le_get16(eh) != tcFactoryPackage::kEntryTag) {
            tell(QString("This is not an %1 factory preset.").arg("Sondrel"));
            failed = true;
            break; // without a sound header the next entry cannot be found
        }
        const qint64 name_length = le_get16(eh + 2);
        const qint64 body_length = le_get32(eh + 4);
        const int slot = le_get16(eh + 8);
        // Check the lengths against the file before reading, so a damaged header cannot ask for gigabytes.
        if (file.pos() + name_length + body_length > size) {
            failed = true;
            break;
        }
        QByteArray bytes = file.read(name_length + body_length);
        invert(bytes);
        tcFactoryEntry e;
        e.slot = slot;
        // The name is cut to kPresetNameLength bytes. What follows name_length is a complete
        // preset file, parsed from an in-memory buffer.
        e.summary.set_name(bytes.left(std::min<qint64>(name_length, kPresetNameLength)).constData());
        e.name = e.summary.name_qstring();
        e.set = std::make_unique<SETTINGS>();
        QByteArray preset = bytes.mid(name_length);
        QBuffer in(&preset);
        in.open(QIODevice::ReadOnly);
        tcPresetFileHeader fields;
        // A slot out of range or an unreadable preset marks the package corrupt, but reading
        // continues because the lengths still locate the next entry. Nothing is pushed either way.
        if (slot >= tcFactoryPackage::kSlots ||
            read_binary_preset(in, &fields, e.set.get()) != kPresetSuccess) {
            failed = true;
            continue;
        }
        e.summary.sg_flag = fields.sg_flag;
        // Checksums are computed from the decoded settings, not taken from the file.
        e.summary.set_checksums(*e.set);
        entries.push_back(std::move(e));
    }
    if (failed) {
        tell("The specified factory preset package file appears to be corrupt.");
        return -1;
    }

    int rc = 0;
    int d = 1;
    // Pushes in file order. The first refused push stops the rest; slots pushed before it stay
    // installed and locked.
    for (const tcFactoryEntry& e : entries) {
        if (progress)
            progress(d++, count + 1, e.name);
        if (unit.push_preset(e.slot, e.summary, *e.set) != 0) {
            tell(QString("Storing \"%1\" into preset %2 failed; the remaining presets were not installed.")
                     .arg(e.name)
                     .arg(e.slot + 1));
            rc = -1;
            break;
        }
        unit.send_lock(e.slot, kLockFactory);
    }
    // Called even after a failed push, since earlier slots may already have changed.
    unit.summary_changed();
    return rc;
}
