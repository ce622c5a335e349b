// Preset file writing and the binary/text read passes.
#include "tcPresetFile.h"

#include "tcCNumber.h"

#include "base/tcKeys.h"
#include "base/tcLe.h"
#include "base/tcNoFollow.h"
#include "base/tcRc4.h"
#include "base/tcWholeFile.h"
#include "model/tcParamDesc.h"
#include "model/tcSettings.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {
// RC4 here only makes the files opaque; the key protects nothing.
tcRc4 preset_cipher()
{
    return tcRc4(kPresetKey, sizeof(kPresetKey) - 1);
}

// The first line as fgets with a 1024-byte buffer reads it, cut at the first CR or LF.
QByteArray first_line(QIODevice& in)
{
    QByteArray line = in.readLine(kPresetLineMax);
    qsizetype end = line.indexOf('\r');
    qsizetype lf = line.indexOf('\n');
    if (end < 0 || (lf >= 0 && lf < end))
        end = lf;
    if (end >= 0)
        line.truncate(end);
    return line;
}

// Splits at the first two colons: magic (or empty first field), name, rest.
void split_line(const QByteArray& line, QByteArray* first, QByteArray* second)
{
    qsizetype c1 = line.indexOf(':');
    if (c1 < 0) {
        *first = line;
        *second = QByteArray();
        return;
    }
    *first = line.left(c1);
    qsizetype c2 = line.indexOf(':', c1 + 1);
    *second = c2 < 0 ? line.mid(c1 + 1) : line.mid(c1 + 1, c2 - c1 - 1);
}

void apply_value(tcSettings& set, uint16_t id, uint32_t bits)
{
    switch (param_type(id)) {
    case MAP_TYPE::kFloat: {
        float value;
        std::memcpy(&value, &bits, sizeof value);
        set.set_value(id, value, kSourceFile);
        break;
    }
    case MAP_TYPE::kInt:
        set.set_int(id, bits, kSourceFile);
        break;
    case MAP_TYPE::kBool:
        set.set_flag(id, bits != 0, kSourceFile);
        break;
    default:
        break; // a global id, or an id in no table
    }
}

void set_name_field(char (&name)[kPresetNameLength], const QByteArray& text)
{
    std::memset(name, 0, sizeof name);
    std::memcpy(name, text.constData(), std::min<size_t>(sizeof name, static_cast<size_t>(text.size())));
}

// Header pass or body pass of a legacy text preset. The first field of the first line must be empty.
int read_text_preset(const QByteArray& bytes, tcPresetSummary* summary, tcSettings* set)
{
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QByteArray first, name;
    split_line(first_line(file), &first, &name);
    if (!first.isEmpty())
        return kPresetInvalidType;
    if (summary)
        set_name_field(summary->name, name);
    while (set && !file.atEnd()) {
        QByteArray line = first_line(file);
        qsizetype colon = line.indexOf(':');
        QByteArray id_text = colon < 0 ? line : line.left(colon);
        QByteArray value_text = colon < 0 ? QByteArray() : line.mid(colon + 1);
        uint16_t id = static_cast<uint16_t>(std::atoi(id_text.constData()));
        if (id == 0)
            continue;
        switch (param_type(id)) {
        case MAP_TYPE::kFloat:
            set->set_value(id, static_cast<float>(c_atof(value_text.constData())), kSourceFile);
            break;
        case MAP_TYPE::kInt:
            set->set_int(id, static_cast<uint32_t>(std::atoi(value_text.constData())), kSourceFile);
            break;
        case MAP_TYPE::kBool:
            set->set_flag(id, std::atoi(value_text.constData()) != 0, kSourceFile);
            break;
        default:
            break;
        }
    }
    return kPresetSuccess;
}
} // namespace

QByteArray storable_preset_name(const QByteArray& name)
{
    QByteArray out = name;
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == ':')
            c = '_';
    return out;
}

bool preset_name_needs_change(const tcPresetSummary& summary)
{
    const QByteArray name(summary.name_text().c_str());
    return storable_preset_name(name) != name;
}

QByteArray preset_bytes(const tcPresetSummary& summary, const tcSettings& set, int16_t sg_flag, uint32_t time)
{
    const QByteArray name = storable_preset_name(QByteArray(summary.name_text().c_str()));
    QByteArray out = QByteArray(kPresetSgMagic) + ":" + name + ": \n";
    QByteArray body(kPresetFixedSize + 2 + kPresetRecordSize * param_count(), '\0');
    uint8_t* p = reinterpret_cast<uint8_t*>(body.data());
    le_put32(p, time);
    // unit_word1 and unit_word2 are written as 0.
    for (int i = 0; i < kOpaqueLength; ++i) {
        p[12 + i] = static_cast<uint8_t>(~summary.opaque_a[i]);
        p[52 + i] = static_cast<uint8_t>(~summary.opaque_b[i]);
    }
    le_put16(p + kPresetFixedSize, static_cast<uint16_t>(sg_flag));
    uint8_t* r = p + kPresetFixedSize + 2;
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id), r += kPresetRecordSize) {
        uint32_t bits = 0;
        switch (param_type(id)) {
        case MAP_TYPE::kFloat: {
            float value = set.get_value(id);
            std::memcpy(&bits, &value, sizeof bits);
            break;
        }
        case MAP_TYPE::kInt:
            bits = set.get_int(id);
            break;
        default:
            bits = set.get_flag(id) ? 1 : 0;
            break;
        }
        le_put16(r, id);
        le_put32(r + 2, bits);
    }
    preset_cipher().apply(body.data(), static_cast<size_t>(body.size()));
    out += body;
    return out;
}

int write_preset(const tcPresetSummary& summary, const tcSettings& set, const QString& path, QString* error)
{
    const QByteArray bytes =
        preset_bytes(summary, set, summary.sg_flag, static_cast<uint32_t>(std::time(nullptr)));
    return write_whole_file(path, bytes, error);
}

int read_binary_preset(QIODevice& in, tcPresetFileHeader* header, tcSettings* set, bool* complete)
{
    if (complete)
        *complete = false;
    QByteArray magic, name;
    split_line(first_line(in), &magic, &name);
    bool sg = magic == kPresetSgMagic;
    if (!sg && magic != kPresetOldMagic)
        return kPresetInvalidType;
    tcRc4 rc4 = preset_cipher();
    // A short body is taken as it comes: the missing bytes stay zero.
    uint8_t fixed[kPresetFixedSize + 2] = {};
    qint64 want = sg ? sizeof fixed : kPresetFixedSize;
    qint64 got = in.read(reinterpret_cast<char*>(fixed), want);
    if (got > 0)
        rc4.apply(fixed, static_cast<size_t>(got));
    if (header) {
        set_name_field(header->name, name);
        header->unit_word1 = le_get32(fixed + 4);
        header->unit_word2 = le_get32(fixed + 8);
        for (int i = 0; i < kOpaqueLength; ++i) {
            header->opaque_a[i] = static_cast<uint8_t>(~fixed[12 + i]);
            header->opaque_b[i] = static_cast<uint8_t>(~fixed[52 + i]);
        }
        header->sg_flag = sg ? static_cast<int16_t>(le_get16(fixed + kPresetFixedSize)) : 0;
    }
    if (set && got == want) {
        std::vector<bool> seen(static_cast<size_t>(param_count()));
        uint8_t record[kPresetRecordSize];
        qint64 n;
        while ((n = in.read(reinterpret_cast<char*>(record), sizeof record)) == sizeof record) {
            rc4.apply(record, sizeof record);
            uint16_t id = le_get16(record);
            if (id != 0)
                apply_value(*set, id, le_get32(record + 2));
            if (param_index(id) >= 0)
                seen[static_cast<size_t>(param_index(id))] = true;
        }
        // Whole: no record cut short, and one for every processor parameter.
        if (complete)
            *complete = n == 0 && std::find(seen.begin(), seen.end(), false) == seen.end();
    }
    return kPresetSuccess;
}

int read_preset_bytes(const QByteArray& bytes, tcPresetSummary& summary, tcSettings& set, bool* complete)
{
    summary.clear();
    if (complete)
        *complete = false;

    // Header pass, binary.
    int rc = kPresetSuccess;
    {
        QBuffer file;
        file.setData(bytes);
        file.open(QIODevice::ReadOnly);
        tcPresetFileHeader header;
        rc = read_binary_preset(file, &header, nullptr);
        if (rc == kPresetSuccess) {
            std::memcpy(summary.name, header.name, sizeof summary.name);
            summary.unit_word1 = header.unit_word1;
            summary.unit_word2 = header.unit_word2;
            std::memcpy(summary.opaque_a, header.opaque_a, sizeof summary.opaque_a);
            std::memcpy(summary.opaque_b, header.opaque_b, sizeof summary.opaque_b);
            summary.sg_flag = header.sg_flag;
        }
    }
    // Header pass, text.
    if (rc == kPresetInvalidType)
        rc = read_text_preset(bytes, &summary, nullptr);
    if (rc != kPresetSuccess)
        return rc;

    // Body pass, binary; the pass restarts the key stream from the top of the file.
    {
        QBuffer file;
        file.setData(bytes);
        file.open(QIODevice::ReadOnly);
        tcPresetFileHeader header;
        rc = read_binary_preset(file, &header, &set, complete);
        if (rc == kPresetSuccess)
            summary.sg_flag = header.sg_flag;
    }
    // Body pass, text.
    if (rc == kPresetInvalidType)
        rc = read_text_preset(bytes, nullptr, &set);
    summary.set_checksums(set);
    if (rc == kPresetSuccess)
        summary.used = 1;
    return rc;
}

int read_preset(tcPresetSummary& summary, tcSettings& set, const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return read_preset_bytes(file.readAll(), summary, set);
    // A file that cannot be opened is not reported: only used and the checksums of the unchanged set.
    summary.clear();
    summary.set_checksums(set);
    summary.used = 1;
    return kPresetSuccess;
}

namespace {
// A binary preset whose body ends inside its fixed fields or inside a record (the passes read it as far
// as it goes). A text preset is never cut.
bool binary_preset_cut(const QByteArray& bytes)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    QByteArray magic, name;
    split_line(first_line(in), &magic, &name);
    const bool sg = magic == kPresetSgMagic;
    if (!sg && magic != kPresetOldMagic)
        return false;
    const qint64 body = bytes.size() - in.pos();
    const qint64 fixed = sg ? kPresetFixedSize + 2 : kPresetFixedSize;
    return body < fixed || (body - fixed) % kPresetRecordSize != 0;
}
} // namespace

int read_complete_preset(tcPresetSummary& summary, tcSettings& set, const QString& path)
{
    summary.clear();
    const QFileInfo info(path);
    if (info.isFile() && !info.isSymLink() && info.size() > kPresetFileMax)
        return kPresetInvalidType;
    // One read of the whole regular file (no link followed, no FIFO waited on): every pass sees the same
    // bytes even when the file is replaced meanwhile.
    QByteArray bytes;
    if (tcNoFollow::read_regular(path, &bytes, nullptr, kPresetFileMax) != 0)
        return kPresetUnreadable;
    const int rc = read_preset_bytes(bytes, summary, set);
    if (rc == kPresetSuccess && binary_preset_cut(bytes)) {
        summary.clear();
        return kPresetUnreadable;
    }
    return rc;
}

int rename_preset_file(const QString& path, const char* new_name, QString* error, const QString& to)
{
    // A missing, unreadable or cut file is left alone: writing it back would put a preset of default values
    // under the new name and report that as a rename.
    tcPresetSummary summary;
    SETTINGS set;
    if (read_complete_preset(summary, set, path) != kPresetSuccess)
        return -1;
    summary.set_name(new_name);
    const QString target = to.isEmpty() ? path : to;
    if (write_preset(summary, set, target, error) != 0)
        return -1;
    if (target != path && !QFile::remove(path)) {
        if (error)
            *error = QStringLiteral("Cannot remove \"%1\"").arg(path);
        return -1;
    }
    return 0;
}

const char* preset_result_text(int code)
{
    switch (code) {
    case kPresetSuccess:
        return "Success";
    case kPresetInvalidType:
        return "Invalid File Type";
    case kPresetUnreadable:
        return "File Cannot Be Read";
    default:
        return "Unknown Error";
    }
}
