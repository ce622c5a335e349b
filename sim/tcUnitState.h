// What the stand-in unit holds: its eight processors with the summary of what each one runs, the two
// globals and the 80 preset slots; the factory presets it ships with, and its state file.
#pragma once

#include "model/tcGlobals.h"
#include "model/tcPresetDirectory.h"
#include "model/tcSettings.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr int kUnitProcessors = 8;
inline constexpr int kUnitSlots = tcPresetDirectory::kSlots;

class tcUnitState
{
public:
    // Every processor at the factory preset picked for it, the factory presets in the first slots.
    tcUnitState();

    // The factory presets in slots 0 .. n-1 (factory locked), the rest empty; processor i runs factory
    // preset i modulo n.
    void load_factory();
    // No presets at all; every processor at its defaults (the console then offers to install some).
    void clear_presets();

    SETTINGS& processor(int p) { return *m_processors[p]; }
    const SETTINGS& processor(int p) const { return *m_processors[p]; }
    tcPresetSummary& loaded(int p) { return m_loaded[p]; }
    const tcPresetSummary& loaded(int p) const { return m_loaded[p]; }
    GLOBALS& globals() { return m_globals; }
    const GLOBALS& globals() const { return m_globals; }
    tcPresetDirectory& directory() { return m_directory; }
    const tcPresetDirectory& directory() const { return m_directory; }
    // Whoever changes a slot's values marks the slot dirty (mark_slot_dirty).
    SETTINGS& slot_set(int slot) { return *m_slot_sets[slot]; }
    const SETTINGS& slot_set(int slot) const { return *m_slot_sets[slot]; }
    int used_slots() const;

    // The login password's checksum (global 0x8008).
    uint32_t password_checksum() const;
    void set_password_checksum(uint32_t crc);

    // Stores a whole preset into a slot: the values, then the summary as given, marked used, with the
    // unit's own checksum of the values. Slots outside 0 .. 79 are ignored (-1).
    int store_preset(int slot, const tcPresetSummary& summary, const tcSettings& values);
    // The processor takes the slot's values and summary (lock 0); -1 for an empty slot or a bad index.
    int recall(int processor, int slot);

    // The unit's own checksum over all 96 raw values in table order (the summary's crc_unit).
    static void unit_checksum(const tcSettings& set, uint32_t& crc, uint16_t& count);

    int16_t map_version() const { return m_map_version; }
    void set_map_version(int16_t v) { m_map_version = v; }

    // Anything changed since the last save or journal record.
    bool dirty() const { return m_dirty || m_dirty_slots.any(); }
    // Something other than a preset slot changed (processors, globals, map version).
    void mark_dirty() { m_dirty = true; }
    // A preset slot's summary or values changed.
    void mark_slot_dirty(int slot) { m_dirty_slots.set(static_cast<size_t>(slot)); }
    // Every slot changed since the last save or journal record gets back what those hold: a change the
    // journal could not take is not acknowledged, so it must not stay either.
    void undo_slot_changes();

    // State file: 0 when loaded, 1 when the file does not exist (nothing changed), -1 when it exists but
    // cannot be read or is damaged (error tells why; nothing changed). The journal's whole records are
    // applied over the file.
    int load(const std::string& path, std::string& error);
    // Written to a temporary file beside it (owner-only permissions), synced to the disk and renamed over
    // the old one, so a crash never leaves half a state file; the journal is emptied. 0 or -1 with error.
    int save(const std::string& path, std::string& error);
    // Appends what changed to the journal beside the state file ("FILE.journal", owner-only): cheap
    // enough to run before every acknowledgement to a console, so a killed unit keeps what it
    // acknowledged; the next save() puts it on the disk and empties the journal. 0 or -1 with error; an
    // append that fails (a full disk) is cut off again, so the journal always ends on a whole record and
    // later records replay.
    int journal(const std::string& path, std::string& error);
    static std::string journal_path(const std::string& path);

private:
    std::array<std::unique_ptr<SETTINGS>, kUnitProcessors> m_processors;
    std::array<tcPresetSummary, kUnitProcessors> m_loaded;
    GLOBALS m_globals;
    tcPresetDirectory m_directory;
    std::array<std::unique_ptr<SETTINGS>, kUnitSlots> m_slot_sets;
    // Each slot's summary and values as the state file and its journal hold them (the values in the
    // file's byte form; empty when never written): an image takes a clean slot's bytes from here, and an
    // undone change goes back to them.
    std::array<std::vector<uint8_t>, kUnitSlots> m_slot_bytes;
    std::array<tcPresetSummary, kUnitSlots> m_written_rows;
    int16_t m_map_version = 0;
    bool m_dirty = false;
    std::bitset<kUnitSlots> m_dirty_slots;

    // The state file's bytes: globals, processors with their summaries, slots, map version, checksum.
    std::vector<uint8_t> image();
    // The slots' present contents (all of them, or the dirty ones) are what the file and the journal
    // hold, or the start state that a unit without a state file comes back to.
    void remember_written(bool all);
    int load_image(const uint8_t* data, size_t size, const std::string& path, std::string& error);
};
