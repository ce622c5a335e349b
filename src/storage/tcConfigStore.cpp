// tcConfigStore: XML store loading through expat, the exact written layout, and the profile backend.
#include "tcConfigStore.h"

#include "base/tcLog.h"
#include "base/tcWholeFile.h"
#include "tcProfileFile.h"

#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int kChunk = 1000;   // bytes handed to expat per parse call
constexpr int kIntBuffer = 20; // get_int reads through a buffer of this size

QString entry_key(const char* section, const char* key)
{
    return QString::fromLatin1(section) + QLatin1Char(':') + QString::fromLatin1(key);
}

// Order matters: "&" first, so the other replacements are not escaped twice. Tab, line feed and carriage
// return go as character references: written plainly, the reader would give them back as blanks.
QString escaped(const QString& text)
{
    QString s = text;
    s.replace(QLatin1String("&"), QLatin1String("&amp;"));
    s.replace(QLatin1String("<"), QLatin1String("&lt;"));
    s.replace(QLatin1String(">"), QLatin1String("&gt;"));
    s.replace(QLatin1String("\""), QLatin1String("&quot;"));
    s.replace(QLatin1String("\t"), QLatin1String("&#9;"));
    s.replace(QLatin1String("\n"), QLatin1String("&#10;"));
    s.replace(QLatin1String("\r"), QLatin1String("&#13;"));
    return s;
}

bool is_name(const char* name)
{
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!name || !letter(name[0]))
        return false;
    for (const char* p = name + 1; *p; ++p)
        if (!letter(*p) && !(*p >= '0' && *p <= '9') && *p != '-' && *p != '.')
            return false;
    return true;
}

// Characters XML 1.0 can carry: tab, line feed, carriage return, and everything from the blank on except
// surrogates standing alone and U+FFFE, U+FFFF.
bool is_xml_text(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || QChar::isSurrogate(c) || c == 0xFFFE ||
            c == 0xFFFF)
            return false;
    }
    return true;
}

void copy_cut(char* buffer, int size, const char* text, int length)
{
    if (size <= 0)
        return;
    int n = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
}

// Elements below the root are sections, their attributes the keys; the root's own attributes are ignored.
void XMLCALL on_start(void* user, const XML_Char* name, const XML_Char** attrs)
{
    auto* entries = static_cast<tcConfigStore::Entries*>(user);
    if (std::strcmp(name, "INI") == 0)
        return;
    QString section = QString::fromUtf8(name);
    for (int i = 0; attrs[i] && attrs[i + 1]; i += 2)
        (*entries)[section + QLatin1Char(':') + QString::fromUtf8(attrs[i])] =
            QString::fromUtf8(attrs[i + 1]);
}

void XMLCALL on_end(void*, const XML_Char*)
{}

XML_Parser entries_parser(tcConfigStore::Entries* entries)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, entries);
    XML_SetElementHandler(parser, on_start, on_end);
    return parser;
}

// What a reader gets from a written text: true and every entry, or false when the text does not parse.
bool read_back(const QByteArray& text, tcConfigStore::Entries* entries)
{
    XML_Parser parser = entries_parser(entries);
    const bool ok = XML_Parse(parser, text.constData(), static_cast<int>(text.size()), 1) != XML_STATUS_ERROR;
    XML_ParserFree(parser);
    return ok;
}
} // namespace

tcConfigStore::tcConfigStore(const QString& path, int backend) : m_backend(backend), m_path(path)
{
    if (m_backend == kXmlStore)
        load();
    m_dirty = false;
}

tcConfigStore::~tcConfigStore()
{
    flush();
}

// A damaged file loads what parsed before the damage; the next flush rewrites it from memory.
void tcConfigStore::load()
{
    FILE* f = std::fopen(m_path.toLocal8Bit().constData(), "rb");
    if (!f)
        return;
    XML_Parser parser = entries_parser(&m_entries);
    for (;;) {
        void* buf = XML_GetBuffer(parser, kChunk);
        if (!buf)
            break;
        size_t n = std::fread(buf, 1, kChunk, f);
        if (std::ferror(f))
            break;
        bool final = n < static_cast<size_t>(kChunk) || std::feof(f);
        if (XML_ParseBuffer(parser, static_cast<int>(n), final) == XML_STATUS_ERROR) {
            tc_log(kLogError, nullptr, "Config store %s: %s at line %lu\n", m_path.toLocal8Bit().constData(),
                   XML_ErrorString(XML_GetErrorCode(parser)),
                   static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)));
            break;
        }
        if (final)
            break;
    }
    XML_ParserFree(parser);
    std::fclose(f);
}

QByteArray tcConfigStore::lookup_utf8(const char* section, const char* key, bool* found) const
{
    if (m_backend == kXmlStore) {
        auto it = m_entries.find(entry_key(section, key));
        *found = it != m_entries.end();
        return *found ? it->second.toUtf8() : QByteArray();
    }
    QByteArray value;
    *found = tcProfileFile::read(m_path, section, key, &value);
    if (value.size() > kProfileValueMax)
        value.truncate(kProfileValueMax);
    return value;
}

QString tcConfigStore::get_string(const char* section, const char* key, const QString& def) const
{
    bool found = false;
    QByteArray value = lookup_utf8(section, key, &found);
    return found ? QString::fromUtf8(value) : def;
}

QString tcConfigStore::get_string(const char* section, const char* key, const char* def) const
{
    return get_string(section, key, QString::fromUtf8(def));
}

void tcConfigStore::get_string(const char* section, const char* key, const char* def, char* buffer,
                               int size) const
{
    copy_cut(buffer, size, def, static_cast<int>(std::strlen(def)));
    bool found = false;
    QByteArray value = lookup_utf8(section, key, &found);
    if (found)
        copy_cut(buffer, size, value.constData(), static_cast<int>(value.size()));
}

void tcConfigStore::get_string(const char* section, const char* key, const char* def, tcString& out) const
{
    bool found = false;
    QByteArray value = lookup_utf8(section, key, &found);
    if (found)
        out.assign(value.constData(), static_cast<int>(value.size()));
    else
        out = def;
}

// The XML store answers C atoi of at most 19 characters: "12ab" -> 12, "ab" -> 0, missing -> default.
int tcConfigStore::get_int(const char* section, const char* key, int def) const
{
    char buffer[kIntBuffer];
    char def_text[kIntBuffer];
    std::snprintf(def_text, sizeof def_text, "%d", def);
    get_string(section, key, def_text, buffer, sizeof buffer);
    return std::atoi(buffer);
}

bool tcConfigStore::get_bool(const char* section, const char* key, bool def) const
{
    return get_int(section, key, def ? 1 : 0) != 0;
}

void tcConfigStore::fail(const QString& text)
{
    m_error = text;
    tc_log(kLogError, nullptr, "Config store %s: %s\n", m_path.toLocal8Bit().constData(),
           text.toLocal8Bit().constData());
}

QString tcConfigStore::refusal(const char* section, const char* key, const QString& value)
{
    for (const char* name : {section, key}) {
        if (!is_name(name))
            return QStringLiteral("\"%1\" is not a name the configuration store can hold (an ASCII letter or "
                                  "\"_\", then letters, digits, \"_\", \"-\", \".\")")
                .arg(QString::fromLocal8Bit(name ? name : ""));
    }
    if (std::strcmp(section, "INI") == 0)
        return QStringLiteral("\"INI\" is the store's root, not a section name");
    if (!is_xml_text(value))
        return QStringLiteral(
                   "the value of %1/%2 holds a control character the configuration store cannot hold")
            .arg(QString::fromLatin1(section), QString::fromLatin1(key));
    return {};
}

int tcConfigStore::set_string(const char* section, const char* key, const QString& value)
{
    if (m_backend == kXmlStore) {
        const QString why = refusal(section, key, value);
        if (!why.isEmpty()) {
            fail(why);
            return -1;
        }
        m_entries[entry_key(section, key)] = value;
        m_dirty = true;
        return 0;
    }
    m_dirty = true;
    QString error;
    if (tcProfileFile::write(m_path, section, key, value.toUtf8(), &error) != 0) {
        fail(error);
        return -1;
    }
    return 0;
}

int tcConfigStore::set_string(const char* section, const char* key, const tcString& value)
{
    return set_string(section, key, QString::fromUtf8(value.c_str(), value.length()));
}

int tcConfigStore::set_string(const char* section, const char* key, const char* value)
{
    return set_string(section, key, QString::fromUtf8(value));
}

int tcConfigStore::set_int(const char* section, const char* key, int value)
{
    return set_string(section, key, QString::number(value));
}

int tcConfigStore::set_bool(const char* section, const char* key, bool value)
{
    return set_int(section, key, value ? 1 : 0);
}

// Written as a whole file, so a crash or a full disk never leaves a truncated store behind; a text that
// would not give every entry back is never written.
int tcConfigStore::flush()
{
    if (!m_dirty || m_backend != kXmlStore)
        return 0;
    const QByteArray text = written_text(m_entries);
    Entries again;
    if (!read_back(text, &again) || again != m_entries) {
        fail(QStringLiteral("Cannot write \"%1\": the settings would not read back as they are").arg(m_path));
        return -1;
    }
    // An owner-only file gets its permissions before the first byte is written, so the secret is never
    // readable by others, not even for a moment.
    QString error;
    if (write_whole_file(m_path, text, &error,
                         m_owner_only ? tcWholeFile::kOwnerOnly : tcWholeFile::kKeepMode) != 0) {
        fail(error);
        return -1;
    }
    m_dirty = false;
    return 0;
}

QByteArray tcConfigStore::written_text(const Entries& entries)
{
    QByteArray text;
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    text += "<INI>\n";
    QString current;
    for (const auto& [key, value] : entries) {
        QString k = escaped(key);
        int colon = k.indexOf(QLatin1Char(':'));
        QString section = k.left(colon);
        int second = k.indexOf(QLatin1Char(':'), colon + 1);
        QString name = second < 0 ? k.mid(colon + 1) : k.mid(colon + 1, second - colon - 1);
        if (section != current) {
            if (!current.isEmpty())
                text += "/>\n";
            current = section;
            text += "<" + section.toUtf8() + "\n";
        }
        text += "    " + name.toUtf8() + "=\"" + escaped(value).toUtf8() + "\"\n";
    }
    if (!current.isEmpty())
        text += "/>\n";
    text += "</INI>\n";
    return text;
}
