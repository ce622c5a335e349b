// Wire forms of summaries and parameter values, and the set-carrying frames.
#include "link/tcWire.h"

#include "model/tcParamDesc.h"
#include "model/tcSettings.h"

#include <cmath>
#include <cstring>

// Zeroing the whole entry first makes every byte that no field covers go out as 0. The name is
// copied as kSumNameSize raw bytes, so any bytes stored after its terminator travel too. Each
// number is then written little-endian at its fixed offset.
void summary_to_wire(const tcPresetSummary& s, uint8_t slot, uint8_t* e)
{
    std::memset(e, 0, kSummaryEntrySize);
    e[kSumSlot] = slot;
    std::memcpy(e + kSumName, s.name, kSumNameSize);
    e[kSumUsed] = s.used;
    e[kSumLock] = s.lock;
    le_put32(e + kSumCrcMain, s.crc_main);
    le_put32(e + kSumCrcFollowIo, s.crc_follow_io);
    le_put32(e + kSumCrcSecret, s.crc_secret);
    le_put32(e + kSumCrcUnit, s.crc_unit);
    le_put16(e + kSumNumMain, s.num_main);
    le_put16(e + kSumNumFollowIo, s.num_follow_io);
    le_put16(e + kSumNumSecret, s.num_secret);
    le_put16(e + kSumNumUnit, s.num_unit);
    le_put32(e + kSumUnitWord1, s.unit_word1);
    le_put32(e + kSumUnitWord2, s.unit_word2);
    // Each opaque byte is sent complemented, for example 0x00 as 0xFF and 0x5A as 0xA5.
    // summary_from_wire complements it again, so a round trip returns the stored bytes.
    for (int i = 0; i < kSumOpaqueSize; ++i) {
        e[kSumOpaqueA + i] = static_cast<uint8_t>(~s.opaque_a[i]);
        e[kSumOpaqueB + i] = static_cast<uint8_t>(~s.opaque_b[i]);
    }
    // sg_flag is signed: -1 travels as 0xFFFF, and the int16_t cast in summary_from_wire turns it
    // back into -1.
    le_put16(e + kSumSgFlag, static_cast<uint16_t>(s.sg_flag));
}

void summary_from_wire(const uint8_t* e, tcPresetSummary& s)
{
    // The name is cleared first and the copy stops at the first zero byte or after kSumNameSize
    // bytes. Bytes after the terminator on the wire are therefore dropped and the rest stays NUL
    // padded.
    std::memset(s.name, 0, sizeof(s.name));
    for (int i = 0; i < kSumNameSize && e[kSumName + i]; ++i)
        s.name[i] = static_cast<char>(e[kSumName + i]);
    s.used = e[kSumUsed];
    s.lock = e[kSumLock];
    s.crc_main = le_get32(e + kSumCrcMain);
    s.crc_follow_io = le_get32(e + kSumCrcFollowIo);
    s.crc_secret = le_get32(e + kSumCrcSecret);
    s.crc_unit = le_get32(e + kSumCrcUnit);
    s.num_main = le_get16(e + kSumNumMain);
    s.num_follow_io = le_get16(e + kSumNumFollowIo);
    s.num_secret = le_get16(e + kSumNumSecret);
    s.num_unit = le_get16(e + kSumNumUnit);
    s.unit_word1 = le_get32(e + kSumUnitWord1);
    s.unit_word2 = le_get32(e + kSumUnitWord2);
    for (int i = 0; i < kSumOpaqueSize; ++i) {
        s.opaque_a[i] = static_cast<uint8_t>(~e[kSumOpaqueA + i]);
        s.opaque_b[i] = static_cast<uint8_t>(~e[kSumOpaqueB + i]);
    }
    s.sg_flag = static_cast<int16_t>(le_get16(e + kSumSgFlag));
}

// The float's bit pattern is copied, not converted, so 1.0f goes out as 0x3F800000. A type other
// than 1, 2 or 3 gives 0.
uint32_t wire_value(const tcParamSet& set, uint16_t id, uint8_t type)
{
    switch (type) {
    case 1: {
        float v = set.get_value(id);
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof(bits));
        return bits;
    }
    case 2:
        return set.get_int(id);
    case 3:
        return set.get_flag(id) ? 1u : 0u;
    default:
        return 0;
    }
}

int apply_wire_value(tcParamSet& set, uint16_t id, uint8_t type, uint32_t value, int source)
{
    switch (type) {
    case 1: {
        float v;
        std::memcpy(&v, &value, sizeof(v));
        // A NaN or infinity has no place on any scale; it is dropped rather than clamped to an end.
        if (!std::isfinite(v))
            return -1;
        return set.set_value(id, v, source);
    }
    case 2:
        return set.set_int(id, value, source);
    case 3:
        return set.set_flag(id, value != 0, source);
    default:
        return -1;
    }
}

// This is a ceiling division. With 100 entries per message, 96 parameters give (96 + 99) / 100 = 1
// part and 101 would give 2.
int preset_part_count()
{
    return (param_count() + kEntriesPerMsg - 1) / kEntriesPerMsg;
}

int build_preset_part(tcFrame& f, uint8_t slot, const tcSettings& set, int part, int parts)
{
    f.start(PSET_MSG);
    f[kPsetSlotOffset] = slot;
    f[kPsetPartOffset] = static_cast<uint8_t>(part);
    f[kPsetPartsOffset] = static_cast<uint8_t>(parts);
    // Parts are 1-based, so part 2 starts at table position 100. The loop stops at the table's end
    // or after kEntriesPerMsg entries, and n, the entries actually written, becomes the count.
    const int first = (part - 1) * kEntriesPerMsg;
    int n = 0;
    for (int i = first; i < param_count() && n < kEntriesPerMsg; ++i, ++n) {
        // Each entry's value form follows the parameter's own table type.
        const uint16_t id = kProcessorParams[i].id;
        put_param_entry(f.data(), kPsetEntriesOffset, n, id, wire_value(set, id, param_type(id)));
    }
    f[kPsetCountOffset] = static_cast<uint8_t>(n);
    // finish() is given a fixed length, so a short last part has the same frame size as a full
    // one.
    return f.finish(kPsetMsgLength);
}

int build_preset_summary(tcFrame& f, uint8_t slot, const tcPresetSummary& summary)
{
    f.start(PSET_SUM_MSG);
    // The count is always 1: exactly one entry at kListEntriesOffset.
    f[kListCountOffset] = 1;
    summary_to_wire(summary, slot, f.data() + kListEntriesOffset);
    return f.finish(kPsetSumMsgLength);
}

int build_settings_info(tcFrame& f, uint8_t processor, const tcPresetSummary& summary)
{
    f.start(SETTINGS_INFO_MSG);
    f[kInfoProcOffset] = processor;
    summary_to_wire(summary, 0, f.data() + kInfoEntryOffset);
    return f.finish(kSettingsInfoMsgLength);
}
