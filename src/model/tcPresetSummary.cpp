// Preset summaries: creation, names, copy and compare, checksums and preset type texts.
#include "model/tcPresetSummary.h"

#include "model/tcSettings.h"

#include <cstring>

tcPresetSummary::tcPresetSummary()
{
    // Zeroing all 160 bytes first also zeroes the unit words, the opaque blocks and filler; only
    // used, spare and sg_flag then differ from an empty row.
    clear();
    used = 1;
    spare = 1;
    sg_flag = kSgFactory;
}

void tcPresetSummary::clear()
{
    // The static_asserts hold the struct at exactly 160 bytes of plain fields, so one memset
    // reaches every field.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

void tcPresetSummary::set_name(const char* text)
{
    // The whole name is zeroed first, so the bytes after a shorter text are zero padding and not
    // the remains of an older name.
    std::memset(name, 0, sizeof(name));
    // strnlen caps the copy at 40 bytes: a longer text is cut, a 40-character text is left without
    // a terminator, and a null text leaves the name empty.
    if (text)
        std::memcpy(name, text, strnlen(text, sizeof(name)));
}

void tcPresetSummary::set_name(const QString& text)
{
    // toLatin1 turns characters outside Latin-1 into '?', and an embedded zero character ends the
    // name at that point.
    set_name(text.toLatin1().constData());
}

tcString tcPresetSummary::name_text() const
{
    // strnlen keeps the read inside the 40 bytes, because a full-length name has no terminator.
    return tcString(name, static_cast<int>(strnlen(name, sizeof(name))));
}

QString tcPresetSummary::name_qstring() const
{
    return QString::fromLatin1(name, static_cast<qsizetype>(strnlen(name, sizeof(name))));
}

void tcPresetSummary::copy_from(const tcPresetSummary& other)
{
    std::memcpy(name, other.name, sizeof(name));
    used = other.used;
    lock = other.lock;
    spare = other.spare;
    crc_main = other.crc_main;
    crc_follow_io = other.crc_follow_io;
    crc_secret = other.crc_secret;
    crc_unit = other.crc_unit;
    num_main = other.num_main;
    num_follow_io = other.num_follow_io;
    num_secret = other.num_secret;
    num_unit = other.num_unit;
    sg_flag = other.sg_flag;
}

bool tcPresetSummary::same_as(const tcPresetSummary& other) const
{
    // strncmp stops at the first zero byte, so padding after the name is ignored; the unit words
    // and the opaque blocks are never compared.
    return std::strncmp(name, other.name, sizeof(name)) == 0 && used == other.used && lock == other.lock &&
           spare == other.spare && crc_main == other.crc_main && crc_follow_io == other.crc_follow_io &&
           crc_secret == other.crc_secret && crc_unit == other.crc_unit && num_main == other.num_main &&
           num_follow_io == other.num_follow_io && num_secret == other.num_secret &&
           num_unit == other.num_unit && sg_flag == other.sg_flag;
}

void tcPresetSummary::set_checksums(const tcSettings& set)
{
    // Only the three computed groups are written; crc_unit and num_unit keep whatever the summary
    // already held.
    set.checksum_main(crc_main, num_main);
    set.checksum_follow_io(crc_follow_io, num_follow_io);
    set.checksum_secret(crc_secret, num_secret);
}

tcString tcPresetSummary::sg_type_text(int sg_flag)
{
    switch (sg_flag) {
    case kSgLegacy:
        return tcString("Legacy Preset");
    case kSgFullEditor:
        return tcString("GUI Pro Tweeked");
    case kSgFactory:
        return tcString("Factory Preset");
    default:
        break;
    }
    tcString text;
    // Example: 17 gives "GUI Lite mapver=17", while -3 or 4096 give "Unknown flag type"; 0, -1 and
    // -2 were answered by the switch.
    if (sg_flag >= 1 && sg_flag <= kSgMaxMapVersion)
        text.format("GUI Lite mapver=%d", sg_flag);
    else
        text = "Unknown flag type";
    return text;
}
