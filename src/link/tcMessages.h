// The unit protocol's catalogue: message ids, frame layout, body offsets and lengths, and the frame
// writer and reader. Shared by the console's link and by anything that speaks the unit's side.
#pragma once

#include "base/tcLe.h"

#include <cstdint>
#include <cstring>

// Message ids (u16 at frame offset 4).
constexpr uint16_t NULL_MSG = 0x0000; // accepted and ignored
constexpr uint16_t VERSION_REQ_MSG = 0x0001;
constexpr uint16_t VERSION_MSG = 0x0002;
constexpr uint16_t CONNECT_MSG = 0x0014;
constexpr uint16_t PING_MSG = 0x0015;
constexpr uint16_t METER_REQ_MSG = 0x1101;
constexpr uint16_t METER_MSG = 0x1102;
constexpr uint16_t METER_ACK_MSG = 0x1103;
constexpr uint16_t PSET_REQ_MSG = 0x2000;
constexpr uint16_t PSET_MSG = 0x2001;
constexpr uint16_t PSET_SUM_MSG = 0x2002;
constexpr uint16_t PSET_RENAME_MSG = 0x2003;
constexpr uint16_t PSET_DELETE_MSG = 0x2004;
constexpr uint16_t PSET_LOCK_MSG = 0x2005;
constexpr uint16_t PSET_RECALL_MSG = 0x2007;
constexpr uint16_t GLOBALS_MSG = 0x3001;
constexpr uint16_t SETTINGS_MSG = 0x4000;
constexpr uint16_t SETTINGS_INFO_MSG = 0x4001;
constexpr uint16_t SGMAP_VERSION_MSG = 0x5000;

// Frame header: sync A5 A5, u16 total length (header included), u16 message id.
constexpr uint16_t kFrameSync = 0xA5A5;
constexpr uint8_t kFrameSyncByte = 0xA5;
constexpr int kFrameHeaderSize = 6;
constexpr int kFrameMinLength = 5;    // receiver accepts 5..1200
constexpr int kFrameMaxLength = 1200; // also the size of every frame buffer
constexpr int kSendLimit = 1200;      // the generic sender refuses lengths of 1200 and more
constexpr int kUnitPort = 55901;

// Fixed lengths of the messages the console sends.
constexpr int kPlainMsgLength = 6; // VERSION_REQ, PING, METER_ACK
constexpr int kConnectMsgLength = 12;
constexpr int kMeterReqMsgLength = 8;
constexpr int kPsetReqMsgLength = 8;
constexpr int kPsetMsgLength = 812;
constexpr int kPsetSumMsgLength = 808; // the space of five summaries, one used
constexpr int kPsetRenameMsgLength = 48;
constexpr int kPsetDeleteMsgLength = 10;
constexpr int kPsetLockMsgLength = 8;
constexpr int kPsetRecallMsgLength = 12;
constexpr int kSettingsMsgLength = 808; // 100 entry places
constexpr int kGlobalsMsgLength = 808;  // full batch; a last batch is 8 + 8n
constexpr int kSettingsInfoMsgLength = 168;
constexpr int kSgmapVersionMsgLength = 10;
constexpr int kMeterMsgLength = 204;
constexpr int kConnectReplyMinLength = 8;

// CONNECT_MSG.
constexpr int kConnectResultOffset = 6;   // unit -> console: u16 result
constexpr int kConnectChecksumOffset = 8; // console -> unit: u32 password checksum
constexpr uint16_t kConnectAccepted = 2;
constexpr uint16_t kConnectRejected = 3;
constexpr uint32_t kConnectNoDevice = 0xFFFFFFFFu;

// VERSION_MSG: the first 116 bytes of the frame form the version record.
constexpr int kVersionRecordSize = 116;
constexpr int kVersionMajorOffset = 6;
constexpr int kVersionMinorOffset = 8;
constexpr int kVersionBuildOffset = 10;
constexpr int kVersionText1Offset = 12;
constexpr int kVersionText2Offset = 44;
constexpr int kVersionText3Offset = 76;
constexpr int kVersionTextSize = 32;
constexpr int kVersionWordOffset = 108;
constexpr int kVersionByte1Offset = 112;
constexpr int kVersionByte2Offset = 113;
constexpr int kVersionHalfOffset = 114;

// METER_REQ_MSG and METER_MSG.
constexpr int kMeterSeqOffset = 6;
constexpr int kMeterBlockOffset = 8;
constexpr int kMeterBlockSize = 196;
constexpr char kMeterTag[] = "88KORL8METERMSG_"; // 16 characters, no terminator on the wire
constexpr int kMeterTagSize = 16;
constexpr int kMeterVersionOffset = 16; // in the block
constexpr uint8_t kMeterVersion = 3;

// Parameter entries (PSET_MSG, GLOBALS_MSG, SETTINGS_MSG): u16 id, 2 reserved, 4 value bytes.
constexpr int kParamEntrySize = 8;
constexpr int kEntriesPerMsg = 100;

// PSET_REQ_MSG, PSET_MSG.
constexpr int kPsetReqSlotOffset = 6;
constexpr int kPsetSlotOffset = 8;
constexpr int kPsetPartOffset = 9;
constexpr int kPsetPartsOffset = 10;
constexpr int kPsetCountOffset = 11;
constexpr int kPsetEntriesOffset = 12;

// PSET_SUM_MSG, GLOBALS_MSG, SETTINGS_MSG share a header: u8 (reserved or processor), u8 count.
constexpr int kListProcOffset = 6;
constexpr int kListCountOffset = 7;
constexpr int kListEntriesOffset = 8;

// SETTINGS_INFO_MSG.
constexpr int kInfoProcOffset = 6;
constexpr int kInfoEntryOffset = 8;

// Summary entry, 160 bytes (offsets inside the entry).
constexpr int kSummaryEntrySize = 160;
constexpr int kSumSlot = 0;
constexpr int kSumName = 1;
constexpr int kSumNameSize = 40;
constexpr int kSumUsed = 41;
constexpr int kSumLock = 42;
constexpr int kSumCrcMain = 44;
constexpr int kSumCrcFollowIo = 48;
constexpr int kSumCrcSecret = 52;
constexpr int kSumCrcUnit = 56;
constexpr int kSumNumMain = 60;
constexpr int kSumNumFollowIo = 62;
constexpr int kSumNumSecret = 64;
constexpr int kSumNumUnit = 66;
constexpr int kSumUnitWord1 = 68;
constexpr int kSumUnitWord2 = 72;
constexpr int kSumOpaqueA = 76;
constexpr int kSumOpaqueB = 116;
constexpr int kSumOpaqueSize = 40;
constexpr int kSumSgFlag = 156;

// PSET_RENAME_MSG, PSET_DELETE_MSG, PSET_LOCK_MSG, PSET_RECALL_MSG, SGMAP_VERSION_MSG.
constexpr int kRenameSlotOffset = 6;
constexpr int kRenameNameOffset = 7;
constexpr int kDeleteFirstOffset = 6;
constexpr int kDeleteCountOffset = 8;
constexpr int kLockSlotOffset = 6;
constexpr int kLockStateOffset = 7;
constexpr int kRecallSlotOffset = 8;
constexpr int kRecallProcOffset = 10;
constexpr int kSgmapVersionOffset = 8;

constexpr int kPresetSlots = 80;

inline uint16_t frame_length(const uint8_t* frame)
{
    return le_get16(frame + 2);
}
inline uint16_t frame_id(const uint8_t* frame)
{
    return le_get16(frame + 4);
}

// A frame under construction: 1200 zeroed bytes with the id filled in; finish() writes sync and
// length. Bodies are written with the le_put helpers at the catalogue's offsets.
class tcFrame
{
public:
    explicit tcFrame(uint16_t id) { start(id); }

    void start(uint16_t id)
    {
        std::memset(m_bytes, 0, sizeof(m_bytes));
        le_put16(m_bytes + 4, id);
    }
    // Writes sync and length into the header; returns the length for the send call.
    int finish(int length)
    {
        le_put16(m_bytes, kFrameSync);
        le_put16(m_bytes + 2, static_cast<uint16_t>(length));
        return length;
    }

    uint8_t* data() { return m_bytes; }
    const uint8_t* data() const { return m_bytes; }
    uint8_t& operator[](int offset) { return m_bytes[offset]; }
    void put16(int offset, uint16_t v) { le_put16(m_bytes + offset, v); }
    void put32(int offset, uint32_t v) { le_put32(m_bytes + offset, v); }

private:
    uint8_t m_bytes[kFrameMaxLength];
};

// Writes parameter entry `index` of a frame whose entries start at `entries_offset`.
inline void put_param_entry(uint8_t* frame, int entries_offset, int index, uint16_t id, uint32_t value)
{
    uint8_t* e = frame + entries_offset + index * kParamEntrySize;
    le_put16(e, id);
    le_put16(e + 2, 0);
    le_put32(e + 4, value);
}

// How many entries of `size` bytes starting at `offset` a received message of `length` holds,
// limited by the count it claims: a reader never goes past the received bytes.
inline int entries_within(int length, int offset, int size, int claimed)
{
    if (length < offset)
        return 0;
    int room = (length - offset) / size;
    return claimed < room ? claimed : room;
}

// ---- Builders of the small fixed messages (both sides). Each fills a frame and answers its length.

inline int build_plain(tcFrame& f, uint16_t id)
{
    f.start(id);
    return f.finish(kPlainMsgLength);
}
inline int build_connect(tcFrame& f, uint32_t checksum)
{
    f.start(CONNECT_MSG);
    f.put32(kConnectChecksumOffset, checksum);
    return f.finish(kConnectMsgLength);
}
// The unit's answer: kConnectAccepted or kConnectRejected.
inline int build_connect_reply(tcFrame& f, uint16_t result)
{
    f.start(CONNECT_MSG);
    f.put16(kConnectResultOffset, result);
    return f.finish(kConnectReplyMinLength);
}
inline int build_meter_request(tcFrame& f, uint8_t sequence)
{
    f.start(METER_REQ_MSG);
    f[kMeterSeqOffset] = sequence;
    return f.finish(kMeterReqMsgLength);
}
inline int build_preset_request(tcFrame& f, uint8_t slot)
{
    f.start(PSET_REQ_MSG);
    f[kPsetReqSlotOffset] = slot;
    return f.finish(kPsetReqMsgLength);
}
// name: 40 bytes as in the summary entry (NUL padded; 40 characters travel without terminator).
inline int build_preset_rename(tcFrame& f, uint8_t slot, const char* name)
{
    f.start(PSET_RENAME_MSG);
    f[kRenameSlotOffset] = slot;
    for (int i = 0; i < kSumNameSize && name[i]; ++i)
        f[kRenameNameOffset + i] = static_cast<uint8_t>(name[i]);
    return f.finish(kPsetRenameMsgLength);
}
inline int build_preset_delete(tcFrame& f, uint16_t first, uint16_t count)
{
    f.start(PSET_DELETE_MSG);
    f.put16(kDeleteFirstOffset, first);
    f.put16(kDeleteCountOffset, count);
    return f.finish(kPsetDeleteMsgLength);
}
inline int build_preset_lock(tcFrame& f, uint8_t slot, uint8_t state)
{
    f.start(PSET_LOCK_MSG);
    f[kLockSlotOffset] = slot;
    f[kLockStateOffset] = state;
    return f.finish(kPsetLockMsgLength);
}
inline int build_preset_recall(tcFrame& f, uint16_t slot, uint16_t processor)
{
    f.start(PSET_RECALL_MSG);
    f.put16(kRecallSlotOffset, slot);
    f.put16(kRecallProcOffset, processor);
    return f.finish(kPsetRecallMsgLength);
}
inline int build_sgmap_version(tcFrame& f, uint16_t version)
{
    f.start(SGMAP_VERSION_MSG);
    f.put16(kSgmapVersionOffset, version);
    return f.finish(kSgmapVersionMsgLength);
}
