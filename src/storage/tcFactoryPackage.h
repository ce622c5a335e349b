// Factory preset packages (".fpp"): presets meant for fixed unit slots, built from the unit's slots
// and installed into them factory-locked.
#pragma once

#include "storage/tcPresetPackage.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

class tcPresetDirectory;
struct tcPresetSummary;
class tcSettings;

namespace tcFactoryPackage {
constexpr uint32_t kMagic = 0xAABBCCDD;
constexpr uint16_t kEntryTag = 0xACEF;
constexpr int kHeaderSize = 20;
constexpr int kEntryHeaderSize = 12;
constexpr int kSlots = 80;
} // namespace tcFactoryPackage

// What factory packages need from the unit. The device link's preset grabber and pusher provide it; this
// layer never talks to the link itself.
class tcPresetUnit
{
public:
    virtual ~tcPresetUnit() = default;
    virtual bool is_online() const = 0;
    // The unit's 80 preset summaries as last reported.
    virtual const tcPresetDirectory& directory() const = 0;
    // Reads the whole preset of a slot into set, waiting for the unit: 0, or -1 when it did not arrive.
    virtual int fetch_preset(int slot, tcSettings& set) = 0;
    // Writes a preset into a slot and waits for the unit's confirmation: 0, or -1.
    virtual int push_preset(int slot, const tcPresetSummary& summary, const tcSettings& set) = 0;
    // Sends the lock request for a slot (2: factory locked).
    virtual void send_lock(int slot, int state) = 0;
    // The directory changed: the main widget raises sig_summary_changed.
    virtual void summary_changed() = 0;
};

// Writes one entry per slot, in the given order: a used slot's preset as fetched from the unit under its
// name, an unused slot a default preset named "Factory Reserved NNN" (slot + 1); every preset with sg_flag
// -1. Written as a whole file (tcWholeFile). 0, or -1 when a slot is outside 0 to 79, a used slot could not
// be read from the unit (nothing would be worse than a default set under the preset's name), or the file
// could not be written; *error (when given) says why, and an old file stays byte-identical. A unit name a
// preset file cannot hold is stored as storable_preset_name gives it (entry name and preset alike); after a
// build that did so, `message` lists those presets.
int build_factory_package(const QString& package_path, const QList<int>& slot_list, tcPresetUnit& unit,
                          const tcProgressFunc& progress = {}, const tcMessageFunc& message = {},
                          QString* error = nullptr);

// The target slots of a package in file order; empty when the file is missing or damaged (short header,
// wrong magic, short or foreign entry header, an entry running past the end, a slot outside 0 to 79).
QList<int> read_factory_slots(const QString& package_path);

// Target slot and entry name of every entry, in file order; empty under the same rules as the slots.
struct tcFactoryEntryInfo
{
    int slot;
    QByteArray name;
};
QList<tcFactoryEntryInfo> read_factory_index(const QString& package_path);

// Reads every entry first; only when all are sound pushes each preset into its slot and factory-locks it.
// Messages go to the operator through `message` with the title "Install Factory Preset". 0 or -1.
int install_factory_package(const QString& package_path, tcPresetUnit& unit,
                            const tcProgressFunc& progress = {}, const tcMessageFunc& message = {});
