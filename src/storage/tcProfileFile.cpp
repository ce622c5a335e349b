// Classic INI profile file reader and writer.
#include "tcProfileFile.h"

#include "base/tcWholeFile.h"

#include <QFile>
#include <QList>

namespace {
// An unreadable or absent file gives no lines, so write then creates it with just the section and
// key.
QList<QByteArray> read_lines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    // The empty piece after a final newline is dropped so rewriting does not add a blank line each
    // time.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// "[name]" -> name; empty when the line is not a section line.
QByteArray section_of(const QByteArray& line)
{
    QByteArray t = line.trimmed();
    // E.g. "[ Audio ]" gives "Audio"; "[]" gives empty and so is not a section line.
    if (t.size() >= 2 && t.startsWith('[') && t.endsWith(']'))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool split_key(const QByteArray& line, QByteArray* key, QByteArray* value)
{
    QByteArray t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#') || t.startsWith('['))
        return false;
    int eq = t.indexOf('=');
    // No "=", or an empty key left of it as in "=x", makes the line no entry.
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    return true;
}

bool same_name(const QByteArray& a, const char* b)
{
    return a.compare(QByteArray(b), Qt::CaseInsensitive) == 0;
}
} // namespace

namespace tcProfileFile {
bool read(const QString& path, const char* section, const char* key, QByteArray* value)
{
    bool in_section = false;
    for (const QByteArray& line : read_lines(path)) {
        QByteArray name = section_of(line);
        if (!name.isEmpty()) {
            // A later line for the same section turns matching back on, so every copy of the
            // section is searched and the first key wins.
            in_section = same_name(name, section);
            continue;
        }
        QByteArray k, v;
        if (in_section && split_key(line, &k, &v) && same_name(k, key)) {
            // Only matching quotes around at least two characters are stripped: "\"a b\"" gives a
            // b, while a lone quote stays.
            if (v.size() >= 2 &&
                ((v.startsWith('"') && v.endsWith('"')) || (v.startsWith('\'') && v.endsWith('\''))))
                v = v.mid(1, v.size() - 2);
            *value = v;
            return true;
        }
    }
    return false;
}

int write(const QString& path, const char* section, const char* key, const QByteArray& value, QString* error)
{
    QList<QByteArray> lines = read_lines(path);
    QByteArray entry = QByteArray(key) + "=" + value;
    int section_line = -1;
    int insert_at = -1;
    bool done = false;
    for (int i = 0; i < lines.size() && !done; ++i) {
        QByteArray name = section_of(lines[i]);
        if (!name.isEmpty()) {
            if (section_line >= 0)
                break; // left our section without finding the key
            if (same_name(name, section)) {
                section_line = i;
                insert_at = i + 1;
            }
            continue;
        }
        if (section_line < 0)
            continue;
        QByteArray k, v;
        if (split_key(lines[i], &k, &v) && same_name(k, key)) {
            lines[i] = entry;
            done = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            // The insert point follows the section's last non-blank line, so blank lines before
            // the next section stay after the new entry; e.g. "[A]", "x=1", "", "[B]" gets y=2
            // right after x=1.
            insert_at = i + 1;
        }
    }
    if (!done) {
        if (section_line < 0) {
            lines.append("[" + QByteArray(section) + "]");
            lines.append(entry);
        } else {
            lines.insert(insert_at, entry);
        }
    }
    QByteArray text;
    // Lines are rejoined with "\n" only, so CR line ends read in are written back as plain LF.
    for (const QByteArray& line : lines)
        text += line + '\n';
    return write_whole_file(path, text, error);
}
} // namespace tcProfileFile
