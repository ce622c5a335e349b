// The stand-in unit's processors, globals and preset slots, its factory presets and its state file.
#include "sim/tcUnitState.h"

#include "base/tcCrc32.h"
#include "base/tcLe.h"
#include "link/tcMessages.h"
#include "link/tcWire.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One parameter setting of a factory preset: a parameter id and the number to give it. An entry
// with id 0 ends a preset's list, because load_factory stops there.
struct tcPresetValue
{
    uint16_t id;
    float value; // engineering value of a float, the value of an integer or flag
};

struct tcFactoryPreset
{
    const char* name;
    // Entries left out of a preset's initializer are zeroed, so a list shorter than 16 always ends
    // on an id 0 entry.
    tcPresetValue values[16];
};

// The presets the unit ships with. Values not listed stay at the table defaults.
const tcFactoryPreset kFactoryPresets[] = {
    {"Factory Default", {{0, 0}}},
    {"Pop Contemporary",
     {{0x1400, 1}, {0x1401, 1}, {0x1500, 1}, {0x1601, 1}, {0x1407, -6}, {0x140B, -55}, {0x1600, 2}, {0, 0}}},
    {"Rock Heavy",
     {{0x1400, 1},
      {0x1401, 1},
      {0x1500, 1},
      {0x1601, 1},
      {0x1407, 0},
      {0x1410, 6},
      {0x1411, 6},
      {0x1513, -3},
      {0, 0}}},
    {"News Talk",
     {{0x143B, 0},
      {0x0202, 1},
      {0x0200, 120},
      {0x1280, 1},
      {0x1282, 2800},
      {0x1286, 3},
      {0x1400, 1},
      {0, 0}}},
    {"Classical Light", {{0x1400, 1}, {0x1407, -12}, {0x1601, 1}, {0x1602, 1}, {0, 0}}},
    {"Jazz Smooth", {{0x1400, 1}, {0x1401, 1}, {0x1407, -9}, {0x1410, 2}, {0x1601, 1}, {0, 0}}},
    {"Urban Bass",
     {{0x1400, 1}, {0x1401, 1}, {0x1500, 1}, {0x1502, 1}, {0x1280, 1}, {0x128A, 8}, {0x1601, 1}, {0, 0}}},
    {"Sports Live", {{0x0106, 1}, {0x1400, 1}, {0x1401, 1}, {0x1407, -3}, {0x1601, 1}, {0, 0}}},
    {"Country Bright", {{0x1280, 1}, {0x128B, 10}, {0x1400, 1}, {0x1401, 1}, {0x1601, 1}, {0, 0}}},
    {"Voice Over", {{0x0202, 1}, {0x0200, 150}, {0x143B, 0}, {0x1401, 1}, {0x140B, -40}, {0, 0}}},
    {"Loud and Proud",
     {{0x1400, 1}, {0x1401, 1}, {0x1500, 1}, {0x1501, 1}, {0x1601, 1}, {0x1407, 6}, {0x1600, 6}, {0, 0}}},
    {"Gentle Touch", {{0x1400, 1}, {0x1407, -12}, {0x1434, 300}, {0x1601, 1}, {0, 0}}},
};
// load_factory puts preset n into slot n. With the table above this is 12 presets, filling slots 0
// to 11.
constexpr int kFactoryCount = sizeof(kFactoryPresets) / sizeof(kFactoryPresets[0]);

// param_type decides the setter. Type 1 passes the float through. Type 2 casts it to an unsigned
// integer. Type 3 turns any nonzero value into flag 1, so 2 and -1 both give 1. Any other type is
// ignored, and that parameter keeps its table default.
void apply_value(tcSettings& set, uint16_t id, float value)
{
    switch (param_type(id)) {
    case 1:
        set.set_value(id, value, kSourceUnit);
        break;
    case 2:
        set.set_int(id, static_cast<uint32_t>(value), kSourceUnit);
        break;
    case 3:
        set.set_flag(id, value != 0 ? 1u : 0u, kSourceUnit);
        break;
    default:
        break;
    }
}

// The summary of a preset the unit made itself: the three console checksums and the unit's own.
void fill_summary(tcPresetSummary& s, const char* name, const tcSettings& set)
{
    // The summary is reset to a fresh default first, so no field from an earlier use of s carries
    // over into the new one.
    s = tcPresetSummary();
    s.set_name(name);
    s.set_checksums(set);
    tcUnitState::unit_checksum(set, s.crc_unit, s.num_unit);
}

// ---- state file: "SNDRLUNT", u32 format, globals, processors, slots, map version, CRC-32 of all before.

constexpr char kStateMagic[8] = {'S', 'N', 'D', 'R', 'L', 'U', 'N', 'T'};
// Format number written right after the magic; load_image refuses a file with any other number.
constexpr uint32_t kStateFormat = 1;

// Appends to one growing byte vector, writing 16- and 32-bit integers in little-endian order
// whatever the host order is.
class tcWriter
{
public:
    void bytes(const void* p, size_t n)
    {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        m_out.insert(m_out.end(), b, b + n);
    }
    void u8(uint8_t v) { m_out.push_back(v); }
    void u16(uint16_t v)
    {
        uint8_t b[2];
        le_put16(b, v);
        bytes(b, 2);
    }
    void u32(uint32_t v)
    {
        uint8_t b[4];
        le_put32(b, v);
        bytes(b, 4);
    }
    std::vector<uint8_t>& out() { return m_out; }

private:
    std::vector<uint8_t> m_out;
};

// Bounds-checked cursor over a byte range. The first read that would run past the end clears m_ok
// for good, so a caller may make several reads and check ok() once at the end.
class tcReader
{
public:
    tcReader(const uint8_t* p, size_t n) : m_p(p), m_n(n) {}
    bool bytes(void* out, size_t n)
    {
        // A read that would overrun copies nothing and leaves the position unchanged. Example: 10
        // bytes in all, position 8, a u32 read gives 8 + 4 = 12 > 10, so it fails.
        if (m_pos + n > m_n)
            return fail();
        std::memcpy(out, m_p + m_pos, n);
        m_pos += n;
        return true;
    }
    bool u8(uint8_t& v) { return bytes(&v, 1); }
    bool u16(uint16_t& v)
    {
        uint8_t b[2];
        if (!bytes(b, 2))
            return false;
        v = le_get16(b);
        return true;
    }
    bool u32(uint32_t& v)
    {
        uint8_t b[4];
        if (!bytes(b, 4))
            return false;
        v = le_get32(b);
        return true;
    }
    bool ok() const { return m_ok; }

private:
    bool fail()
    {
        m_ok = false;
        return false;
    }
    const uint8_t* m_p;
    size_t m_n;
    size_t m_pos = 0;
    bool m_ok = true;
};

// A summary is stored as its wire entry, built with index 0, followed by the spare field as its
// own u16.
void write_summary(tcWriter& w, const tcPresetSummary& s)
{
    uint8_t entry[kSummaryEntrySize];
    summary_to_wire(s, 0, entry);
    w.bytes(entry, sizeof(entry));
    w.u16(s.spare);
}

// Writes a count, then each parameter as a u16 id and its u32 raw value, in table order. With N
// parameters that is 2 + 6N bytes.
void write_values(tcWriter& w, const tcSettings& set)
{
    // read_values reads exactly this many pairs, so the count must equal the number of ids the
    // loop below walks.
    w.u16(static_cast<uint16_t>(param_count()));
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id)) {
        w.u16(id);
        w.u32(set.get_raw(id));
    }
}

void write_set(tcWriter& w, const tcPresetSummary& s, const tcSettings& set)
{
    write_summary(w, s);
    write_values(w, set);
}

// Raw values go back through set_raw, so a value is clamped into its range whatever the file says.
bool read_values(tcReader& r, tcSettings& set)
{
    // A count of 0 reads no pairs and succeeds. The ids are applied as the bytes give them, not
    // checked against the table here.
    uint16_t count = 0;
    if (!r.u16(count))
        return false;
    // A short read stops the loop, but pairs already read stay applied. That is why load_image and
    // the journal replay read into scratch settings first.
    for (int i = 0; i < count; ++i) {
        uint16_t id;
        uint32_t raw;
        if (!r.u16(id) || !r.u32(raw))
            return false;
        set.set_raw(id, raw, kSourceUnit);
    }
    return true;
}

// Mirrors write_set: the wire entry, the spare u16, then the values. The entry is decoded only
// after both of the first two reads succeed.
bool read_set(tcReader& r, tcPresetSummary& s, tcSettings& set)
{
    uint8_t entry[kSummaryEntrySize];
    if (!r.bytes(entry, sizeof(entry)) || !r.u16(s.spare))
        return false;
    summary_from_wire(entry, s);
    return read_values(r, set);
}

// The exact byte form that write_values gives. It is kept in m_slot_bytes, copied into images, and
// read back by read_values in undo_slot_changes.
std::vector<uint8_t> values_bytes(const tcSettings& set)
{
    tcWriter w;
    write_values(w, set);
    return std::move(w.out());
}

} // namespace

// Every settings object must exist before load_factory, which dereferences them all. m_dirty is
// cleared afterwards because load_factory sets it, so a new unit counts as unchanged.
tcUnitState::tcUnitState()
{
    for (auto& p : m_processors)
        p = std::make_unique<SETTINGS>();
    for (auto& s : m_slot_sets)
        s = std::make_unique<SETTINGS>();
    load_factory();
    m_dirty = false;
}

void tcUnitState::load_factory()
{
    // Every row and slot value set is emptied and every kept byte form dropped. Slots past the
    // factory presets therefore end up empty, not left over from before.
    m_directory.clear(0, kUnitSlots);
    for (int slot = 0; slot < kUnitSlots; ++slot) {
        m_slot_sets[slot]->reset_all(0);
        m_slot_bytes[slot].clear();
    }
    for (int n = 0; n < kFactoryCount; ++n) {
        const tcFactoryPreset& f = kFactoryPresets[n];
        SETTINGS& set = *m_slot_sets[n];
        for (const tcPresetValue& v : f.values) {
            // The first id 0 entry ends this preset's list.
            if (v.id == 0)
                break;
            apply_value(set, v.id, v.value);
        }
        // The summary is built after the values are applied, so its checksums describe the slot's
        // final values.
        tcPresetSummary s;
        fill_summary(s, f.name, set);
        s.lock = kLockFactory;
        // The fixed high byte is combined with the preset's index, so preset 3 gets 0x5A000003.
        s.unit_word1 = 0x5A000000u | static_cast<uint32_t>(n); // the unit's serial of the preset
        // The text carries the 1-based preset number with two digits, so n = 0 gives 01. snprintf
        // cuts it to the field's size and ends it with a terminator.
        std::snprintf(reinterpret_cast<char*>(s.opaque_a), sizeof(s.opaque_a), "SONDREL FACTORY %02d", n + 1);
        std::snprintf(reinterpret_cast<char*>(s.opaque_b), sizeof(s.opaque_b), "ZEPHAN BANK A");
        *m_directory.row(n) = s;
    }
    // Processor p takes slot p modulo the preset count. With 12 presets and 8 processors,
    // processors 0 to 7 recall slots 0 to 7.
    for (int p = 0; p < kUnitProcessors; ++p)
        recall(p, p % kFactoryCount);
    // Sets m_dirty so the next journal writes a whole image. remember_written(true) then keeps
    // every slot's bytes and row as the written baseline.
    m_dirty = true;
    remember_written(true);
}

// Same slot clearing as load_factory, but each processor is reset to its defaults and gets a
// summary named "Default", with checksums computed from those defaults.
void tcUnitState::clear_presets()
{
    m_directory.clear(0, kUnitSlots);
    for (int slot = 0; slot < kUnitSlots; ++slot) {
        m_slot_sets[slot]->reset_all(0);
        m_slot_bytes[slot].clear();
    }
    for (int p = 0; p < kUnitProcessors; ++p) {
        m_processors[p]->reset_all(0);
        fill_summary(m_loaded[p], "Default", *m_processors[p]);
    }
    m_dirty = true;
    remember_written(true);
}

// Counts directory rows whose used field is nonzero.
int tcUnitState::used_slots() const
{
    int n = 0;
    for (int slot = 0; slot < kUnitSlots; ++slot)
        n += m_directory.row(slot)->used ? 1 : 0;
    return n;
}

uint32_t tcUnitState::password_checksum() const
{
    // The checksum is kept as an integer global, so it travels in the globals part of the state
    // image.
    return m_globals.get_int(kIdRemotePw);
}

void tcUnitState::set_password_checksum(uint32_t crc)
{
    // Globals are not part of slot records, so the whole state is marked dirty and the next
    // journal writes a full image.
    m_globals.set_int(kIdRemotePw, crc, kSourceUnit);
    m_dirty = true;
}

// Returns -1 for a slot outside the directory and changes nothing then. Otherwise it returns 0.
int tcUnitState::store_preset(int slot, const tcPresetSummary& summary, const tcSettings& values)
{
    if (slot < 0 || slot >= kUnitSlots)
        return -1;
    // The kept byte form no longer matches the new values, so it is dropped.
    m_slot_bytes[slot].clear();
    m_slot_sets[slot]->assign_from(values);
    tcPresetSummary& row = *m_directory.row(slot);
    row = summary;
    // used and the unit checksum are set after the copy, so they override whatever the given
    // summary carried.
    row.used = 1;
    unit_checksum(*m_slot_sets[slot], row.crc_unit, row.num_unit);
    // Only the slot is marked, not m_dirty, so the next journal can write a small slot record
    // instead of a whole image.
    mark_slot_dirty(slot);
    return 0;
}

// Checks both indexes, then needs the row to be in use. On -1 the processor and its summary stay
// as they were.
int tcUnitState::recall(int processor, int slot)
{
    if (processor < 0 || processor >= kUnitProcessors || slot < 0 || slot >= kUnitSlots)
        return -1;
    const tcPresetSummary& row = *m_directory.row(slot);
    if (!row.used)
        return -1;
    m_processors[processor]->assign_from(*m_slot_sets[slot]);
    m_loaded[processor] = row;
    m_loaded[processor].lock = kLockNone;
    // The processor changed, which slot records cannot carry, so the whole state is marked dirty.
    m_dirty = true;
    return 0;
}

// The CRC starts at 0 and takes each raw value as 4 little-endian bytes, in table order. count
// ends as the number of parameters walked, and the result does not depend on host byte order.
void tcUnitState::unit_checksum(const tcSettings& set, uint32_t& crc, uint16_t& count)
{
    crc = 0;
    count = 0;
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id)) {
        uint8_t b[4];
        le_put32(b, set.get_raw(id));
        crc = crc32_update(crc, b, 4);
        ++count;
    }
}

std::vector<uint8_t> tcUnitState::image()
{
    tcWriter w;
    w.bytes(kStateMagic, sizeof(kStateMagic));
    w.u32(kStateFormat);
    // Globals go in as a count, then id and raw-value pairs, walked in the global table's order.
    w.u16(static_cast<uint16_t>(global_param_count()));
    for (uint16_t id = first_global_param(); id != kParamEnd; id = next_global_param(id)) {
        w.u16(id);
        w.u32(m_globals.get_raw(id));
    }
    // The processor count is written so that load_image can step over processors beyond the ones
    // it keeps.
    w.u8(kUnitProcessors);
    for (int p = 0; p < kUnitProcessors; ++p)
        write_set(w, m_loaded[p], *m_processors[p]);
    w.u8(kUnitSlots);
    for (int slot = 0; slot < kUnitSlots; ++slot) {
        // A slot's values change only when a preset is stored into it, so a clean slot is written from the
        // bytes kept since it was last written (an image goes into the journal with every change).
        write_summary(w, *m_directory.row(slot));
        // A dirty slot is encoded fresh and not kept, because it has not been written yet.
        // remember_written keeps its bytes only after the journal has taken them.
        if (m_dirty_slots.test(static_cast<size_t>(slot))) {
            std::vector<uint8_t> fresh = values_bytes(*m_slot_sets[slot]);
            w.bytes(fresh.data(), fresh.size());
            continue;
        }
        std::vector<uint8_t>& bytes = m_slot_bytes[slot];
        // A clean slot with no kept bytes is encoded once here, and those bytes are kept for later
        // images.
        if (bytes.empty())
            bytes = values_bytes(*m_slot_sets[slot]);
        w.bytes(bytes.data(), bytes.size());
    }
    w.u16(static_cast<uint16_t>(m_map_version));
    // The CRC covers everything from the magic through the map version. load_image checks it
    // against the last 4 bytes.
    w.u32(crc32_of(w.out().data(), w.out().size()));
    return std::move(w.out());
}

namespace {
// Loops until every byte is written, because write may take only part of the buffer. An
// interrupted call is retried; an error or a zero-byte write returns false.
bool write_all(int fd, const uint8_t* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::vector<uint8_t> read_file(const std::string& path, int& error_number)
{
    std::vector<uint8_t> data;
    // Any fopen failure returns an empty vector, with errno passed back. For a missing file that
    // is ENOENT, which load treats as "no file".
    FILE* f = std::fopen(path.c_str(), "rbe");
    if (!f) {
        error_number = errno;
        return data;
    }
    uint8_t chunk[65536];
    size_t n;
    // Reads in 64 KiB chunks and stops adding once 256 MiB or more has been gathered, so a larger
    // file comes back cut short.
    while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0 && data.size() < (256u << 20))
        data.insert(data.end(), chunk, chunk + n);
    // 0 after a clean read to the end; a stream error is reported as EIO.
    error_number = std::ferror(f) ? EIO : 0;
    std::fclose(f);
    return data;
}
} // namespace

std::string tcUnitState::journal_path(const std::string& path)
{
    return path + ".journal";
}

namespace {
// A journal record: u32 length of what follows, u8 kind, the payload, u32 CRC-32 of kind and payload.
// Kind 'F' holds a whole state image; kind 'S' one slot (u8 slot, summary and values as in the image).
constexpr uint8_t kRecordWhole = 'F';
constexpr uint8_t kRecordSlot = 'S';

// The length field counts the kind byte, the payload and the CRC, but not itself. Example: a
// 10-byte payload gives length 15, and the record takes 19 bytes.
void add_record(std::vector<uint8_t>& out, uint8_t kind, const std::vector<uint8_t>& payload)
{
    size_t at = out.size();
    out.resize(at + 5);
    le_put32(out.data() + at, static_cast<uint32_t>(payload.size() + 5));
    out[at + 4] = kind;
    out.insert(out.end(), payload.begin(), payload.end());
    uint8_t crc[4];
    // The CRC covers the kind byte and the payload (10 + 1 = 11 bytes in the example above).
    le_put32(crc, crc32_of(out.data() + at + 4, payload.size() + 1));
    out.insert(out.end(), crc, crc + 4);
}
} // namespace

int tcUnitState::journal(const std::string& path, std::string& error)
{
    // Only what changed goes in: a store adds a record of its slot (under a kilobyte), any other change a
    // whole image.
    std::vector<uint8_t> records;
    // A whole image already carries every slot, so when m_dirty is set no slot records are added.
    if (m_dirty) {
        add_record(records, kRecordWhole, image());
    } else {
        for (int slot = 0; slot < kUnitSlots; ++slot) {
            if (!m_dirty_slots.test(static_cast<size_t>(slot)))
                continue;
            tcWriter w;
            w.u8(static_cast<uint8_t>(slot));
            write_set(w, *m_directory.row(slot), *m_slot_sets[slot]);
            add_record(records, kRecordSlot, w.out());
        }
    }
    // Nothing changed: the journal file is not opened and 0 is returned.
    if (records.empty())
        return 0;
    std::string name = journal_path(path);
    int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        error = "cannot open " + name + ": " + std::strerror(errno);
        return -1;
    }
    // The size before the append is recorded so a failed write can be cut back to it. If fstat
    // fails, nothing is written and the append counts as failed.
    struct stat before = {};
    bool sized = ::fstat(fd, &before) == 0;
    bool ok = sized && write_all(fd, records.data(), records.size());
    // errno is saved before ftruncate or close can overwrite the write's error.
    int saved_errno = errno;
    if (!ok && sized && ::ftruncate(fd, before.st_size) != 0)
        saved_errno = errno; // the torn record stays; the next load cuts it off
    // A failing close also fails the append, even after the bytes were written.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        error = "cannot append to " + name + ": " + std::strerror(saved_errno);
        return -1;
    }
    // After a whole image every slot is made the baseline; after slot records, only the dirty
    // ones. This must run before m_dirty_slots is reset, because it reads that mask.
    remember_written(m_dirty);
    m_dirty = false;
    m_dirty_slots.reset();
    return 0;
}

// A slot is skipped when it is clean and either only dirty slots are wanted or bytes are already
// kept for it. Otherwise its bytes are encoded and its row is saved as the written row.
void tcUnitState::remember_written(bool all)
{
    for (int slot = 0; slot < kUnitSlots; ++slot) {
        // A clean slot with bytes kept already matches them.
        bool dirty = m_dirty_slots.test(static_cast<size_t>(slot));
        if (!dirty && (!all || !m_slot_bytes[slot].empty()))
            continue;
        m_slot_bytes[slot] = values_bytes(*m_slot_sets[slot]);
        m_written_rows[slot] = *m_directory.row(slot);
    }
}

// Each dirty slot's values are read back from its kept bytes and its row restored from
// m_written_rows. When no bytes are kept, or the read fails, only the dirty mark is dropped.
void tcUnitState::undo_slot_changes()
{
    for (int slot = 0; slot < kUnitSlots; ++slot) {
        if (!m_dirty_slots.test(static_cast<size_t>(slot)))
            continue;
        const std::vector<uint8_t>& bytes = m_slot_bytes[slot];
        tcReader r(bytes.data(), bytes.size());
        if (!bytes.empty() && read_values(r, *m_slot_sets[slot]))
            *m_directory.row(slot) = m_written_rows[slot];
        m_dirty_slots.reset(static_cast<size_t>(slot));
    }
}

int tcUnitState::save(const std::string& path, std::string& error)
{
    // mkstemp creates the file with owner-only permissions: the file holds the login checksum.
    std::string temp = path + ".XXXXXX";
    // mkstemp rewrites the XXXXXX in place, so it needs a writable NUL-terminated buffer rather
    // than the string's own storage.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back(0);
    int fd = mkstemp(name.data());
    if (fd < 0) {
        error = "cannot create a temporary file beside " + path + ": " + std::strerror(errno);
        return -1;
    }
    // The journal ends with the newest whole state: it gets this image first, so a crash after the rename
    // below and before the journal is emptied still finds the same state in both.
    const bool was_dirty = m_dirty;
    // Forces journal to write a whole image rather than slot records.
    m_dirty = true;
    if (journal(path, error) != 0) {
        // The whole image was for this save only: on a nearly full disk a store's small record may still
        // fit where the image did not.
        m_dirty = was_dirty;
        ::close(fd);
        ::unlink(name.data());
        return -1;
    }
    // journal has just cleared the dirty marks and kept every slot's bytes, so this image takes
    // each slot from those kept bytes.
    std::vector<uint8_t> out = image();
    // fsync before the rename ensures the data is on disk before the name points at it.
    bool ok = fchmod(fd, S_IRUSR | S_IWUSR) == 0 && write_all(fd, out.data(), out.size()) && ::fsync(fd) == 0;
    int saved_errno = errno;
    ok = (::close(fd) == 0) && ok;
    // When writing or closing failed, the saved errno is reported; when only the rename failed,
    // the rename's errno is.
    if (!ok || ::rename(name.data(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(ok ? errno : saved_errno);
        ::unlink(name.data());
        return -1;
    }
    // The rename lives in the folder: sync it too, so the new name survives before the journal goes.
    std::string folder = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/') + 1);
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    ::truncate(journal_path(path).c_str(), 0);
    // The dirty slot marks were already cleared by the journal call above.
    m_dirty = false;
    return 0;
}

int tcUnitState::load(const std::string& path, std::string& error)
{
    int file_errno = 0;
    std::vector<uint8_t> data = read_file(path, file_errno);
    int result = 0;
    // A missing file keeps the current state and gives result 1, but the journal is still
    // replayed. Any record it applies turns the result into 0.
    if (file_errno == ENOENT) {
        result = 1;
    } else if (file_errno != 0) {
        error = "cannot read " + path + ": " + std::strerror(file_errno);
        return -1;
    } else if (load_image(data.data(), data.size(), path, error) != 0) {
        return -1;
    }

    // The journal's records come after the file: each applies in turn; a record cut short by a crash (or
    // damaged) ends the replay there, and is cut off, so records appended from now on replay too.
    int journal_errno = 0;
    std::vector<uint8_t> records = read_file(journal_path(path), journal_errno);
    size_t at = 0;
    // The loop needs at least the 4-byte length field left to read.
    while (at + 4 <= records.size()) {
        size_t size = le_get32(records.data() + at);
        const uint8_t* record = records.data() + at + 4;
        // Stops at a length too small to hold a kind and a CRC, a length running past the data, or
        // a CRC mismatch. Example: length 15 checks the CRC over 11 bytes against the last 4.
        if (size < 5 || size > records.size() - at - 4 ||
            crc32_of(record, size - 4) != le_get32(record + size - 4))
            break;
        const uint8_t* payload = record + 1;
        size_t payload_size = size - 5;
        // A whole record replaces everything through load_image. A bad image ends the replay, and
        // the error text is set.
        if (record[0] == kRecordWhole) {
            if (load_image(payload, payload_size, journal_path(path), error) != 0)
                break;
        } else if (record[0] == kRecordSlot) {
            tcReader r(payload, payload_size);
            uint8_t slot = 0;
            tcPresetSummary summary;
            SETTINGS values;
            // The slot index and values are read into locals and applied only after the whole
            // record has been read, so a short record changes nothing.
            if (!r.u8(slot) || slot >= kUnitSlots || !read_set(r, summary, values))
                break;
            m_slot_sets[slot]->assign_from(values);
            m_slot_bytes[slot].clear();
            *m_directory.row(slot) = summary;
        }
        // A record of a kind other than F or S is stepped over and still sets the result to 0.
        result = 0;
        at += 4 + size;
    }
    // Bytes after the last good record are cut off, so records appended later follow a whole
    // record and replay.
    if (at < records.size())
        ::truncate(journal_path(path).c_str(), static_cast<off_t>(at));
    m_dirty = false;
    m_dirty_slots.reset();
    // After a load every slot is clean, and its present contents become the written baseline.
    remember_written(true);
    return result;
}

int tcUnitState::load_image(const uint8_t* data, size_t size, const std::string& path, std::string& error)
{
    // The minimum is the 8-byte magic, the 4-byte format and the 4-byte CRC, 16 bytes in all.
    if (size < sizeof(kStateMagic) + 8 || std::memcmp(data, kStateMagic, sizeof(kStateMagic)) != 0) {
        error = path + " is not a sondrel-unit state file";
        return -1;
    }
    // body is everything before the trailing CRC.
    size_t body = size - 4;
    if (crc32_of(data, body) != le_get32(data + body)) {
        error = path + " is damaged (checksum mismatch)";
        return -1;
    }

    // Read into a scratch state first, so a file that fails half-way changes nothing.
    auto fresh = std::make_unique<tcUnitState>();
    fresh->clear_presets();
    // The reader covers only the bytes between the magic and the CRC.
    tcReader r(data + sizeof(kStateMagic), body - sizeof(kStateMagic));
    uint32_t format = 0;
    uint16_t globals = 0;
    // Reads are not checked one by one; the sticky ok flag shows a short read at the check below.
    // The format is compared only when its read succeeded.
    r.u32(format);
    if (r.ok() && format != kStateFormat) {
        error = path + " has state format " + std::to_string(format) + ", this unit reads format 1";
        return -1;
    }
    r.u16(globals);
    for (int i = 0; r.ok() && i < globals; ++i) {
        uint16_t id;
        uint32_t raw;
        if (r.u16(id) && r.u32(raw))
            fresh->m_globals.set_raw(id, raw, kSourceUnit);
    }
    uint8_t procs = 0, slot_count = 0;
    r.u8(procs);
    for (int p = 0; r.ok() && p < procs; ++p) {
        tcPresetSummary s;
        SETTINGS scratch;
        // Processors beyond kUnitProcessors are read into scratch just to step past them. A file
        // with fewer processors leaves the rest at their defaults.
        tcSettings& target = p < kUnitProcessors ? *fresh->m_processors[p] : scratch;
        if (read_set(r, s, target) && p < kUnitProcessors)
            fresh->m_loaded[p] = s;
    }
    r.u8(slot_count);
    for (int slot = 0; r.ok() && slot < slot_count; ++slot) {
        tcPresetSummary s;
        SETTINGS scratch;
        tcSettings& target = slot < kUnitSlots ? *fresh->m_slot_sets[slot] : scratch;
        if (read_set(r, s, target) && slot < kUnitSlots)
            *fresh->m_directory.row(slot) = s;
    }
    uint16_t map_version = 0;
    r.u16(map_version);
    // This one check covers every read above.
    if (!r.ok()) {
        error = path + " is truncated";
        return -1;
    }

    // Only ids the global table walks are copied over, whatever other ids the file held.
    for (uint16_t id = first_global_param(); id != kParamEnd; id = next_global_param(id))
        m_globals.set_raw(id, fresh->m_globals.get_raw(id), kSourceUnit);
    for (int p = 0; p < kUnitProcessors; ++p) {
        m_processors[p]->assign_from(*fresh->m_processors[p]);
        m_loaded[p] = fresh->m_loaded[p];
    }
    for (int slot = 0; slot < kUnitSlots; ++slot) {
        m_slot_sets[slot]->assign_from(*fresh->m_slot_sets[slot]);
        // The values changed, so the kept bytes are dropped. load refills them through
        // remember_written.
        m_slot_bytes[slot].clear();
        *m_directory.row(slot) = *fresh->m_directory.row(slot);
    }
    // The version is stored as a u16 and cast back to its signed type.
    m_map_version = static_cast<int16_t>(map_version);
    m_dirty = false;
    return 0;
}
