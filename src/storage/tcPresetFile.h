// Preset files (".qzl"): the binary SG preset written by the console, and the three formats it reads
// (binary SG, older binary without the SG flag, legacy text).
#pragma once

#include "model/tcPresetSummary.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;
class tcSettings;

enum : int
{
    kPresetSuccess = 0,
    kPresetInvalidType = 1,
    // The file is missing, cannot be opened or read, or ends inside its fixed fields or a record.
    kPresetUnreadable = 2
};

inline constexpr char kPresetSgMagic[] = "MELKAR QZL SG PRESET";
inline constexpr char kPresetOldMagic[] = "MELKAR QZL PRESET";
inline constexpr int kPresetLineMax = 1024;
inline constexpr int kPresetFixedSize = 92; // time, two words, two 40-byte blocks
inline constexpr int kPresetRecordSize = 6; // id, 32-bit value
// Larger files are no presets (one is 670 bytes; a legacy text preset a few kilobytes).
inline constexpr qint64 kPresetFileMax = 1 << 20;

// The name as a preset file's header line can carry it: the line ends at a carriage return or a line feed
// and the name at a colon, so each of those becomes "_". Every preset written goes through it.
QByteArray storable_preset_name(const QByteArray& name);
// The operator's note above a list of presets whose names were so changed.
inline constexpr char kPresetNamesChangedText[] =
    "A preset name cannot hold line breaks or \":\"; these presets were stored with \"_\" in their place:\n";
// True when the summary's name needs storable_preset_name to be written.
bool preset_name_needs_change(const tcPresetSummary& summary);

// The whole binary SG preset of a summary and a set: header line, then the RC4 body (time, words 0,
// inverted blocks, sg_flag, one record per processor parameter in table order). The name is written as
// storable_preset_name gives it.
QByteArray preset_bytes(const tcPresetSummary& summary, const tcSettings& set, int16_t sg_flag,
                        uint32_t time);

// Writes the binary SG preset as a whole file (tcWholeFile), so a failure never leaves a half file: 0, or
// -1 when the file could not be written (the old file, if any, is kept byte-identical; *error, when given,
// names the file and the system's reason).
int write_preset(const tcPresetSummary& summary, const tcSettings& set, const QString& path,
                 QString* error = nullptr);

// kPresetSuccess or kPresetInvalidType. The set should be fresh; parameters missing from the file keep
// their values. A file that cannot be opened is not reported (success with only used and the checksums).
int read_preset(tcPresetSummary& summary, tcSettings& set, const QString& path);
// The same from a preset file's bytes. complete (when given) tells whether they hold a whole binary preset:
// the header line, every fixed field, whole records and one for every processor parameter.
int read_preset_bytes(const QByteArray& bytes, tcPresetSummary& summary, tcSettings& set,
                      bool* complete = nullptr);

// What the console takes, shows, copies or rewrites: the whole file read at once, or nothing.
// kPresetSuccess, kPresetInvalidType (also for a file over kPresetFileMax) or kPresetUnreadable (missing,
// not a file, unreadable, or a binary preset cut inside its fixed fields or a record; the summary is then
// cleared). Records may be fewer than the parameters, as the format allows. The set should be fresh and is
// to be dropped on failure.
int read_complete_preset(tcPresetSummary& summary, tcSettings& set, const QString& path);

// Rereads the file completely (read_complete_preset), gives it the new name and writes it back as an SG
// preset, to path or, when given, to the file `to` (path is then removed once `to` is complete): 0, or -1
// when the file is missing or not a preset (it is then left untouched) or could not be written (*error
// says why; path stays as it was).
int rename_preset_file(const QString& path, const char* new_name, QString* error = nullptr,
                       const QString& to = QString());

// "Success", "Invalid File Type", "File Cannot Be Read", "Unknown Error".
const char* preset_result_text(int code);

// What a binary preset's header line and fixed fields carry.
struct tcPresetFileHeader
{
    char name[kPresetNameLength] = {};
    uint32_t unit_word1 = 0;
    uint32_t unit_word2 = 0;
    uint8_t opaque_a[kOpaqueLength] = {}; // restored (inverted back)
    uint8_t opaque_b[kOpaqueLength] = {};
    int16_t sg_flag = 0; // 0 for an older file
};

// One binary pass over a preset stream: the header line must carry one of the two binary magics (else
// kPresetInvalidType); then the fixed fields are deciphered into header (when given) and, when set is
// given, every complete record is applied with source 4 (id 0 and ids of no processor parameter skipped).
// complete (when given, with set) tells whether no record was cut short and every processor parameter had
// one.
int read_binary_preset(QIODevice& in, tcPresetFileHeader* header, tcSettings* set, bool* complete = nullptr);
