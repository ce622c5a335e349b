// tcConfigStore: XML store loading through expat, the exact written layout, and the profile backend.
#include "tcConfigStore.h"

#include "base/tcLog.h"
#include "tcProfileFile.h"

#include <QSaveFile>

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

// Order matters: "&" first, so the other replacements are not escaped twice.
QString escaped(const QString& text)
{
    QString s = text;
    s.replace(QLatin1String("&"), QLatin1String("&amp;"));
    s.replace(QLatin1String("<"), QLatin1String("&lt;"));
    s.replace(QLatin1String(">"), QLatin1String("&gt;"));
    s.replace(QLatin1String("\""), QLatin1String("&quot;"));
    return s;
}

void copy_cut(char* buffer, int size, const char* text, int length)
{
    if (size <= 0)
        return;
    int n = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
}
} // namespace

struct tcConfigStoreLoader
{
    static void XMLCALL on_start(void* user, const XML_Char* name, const XML_Char** attrs)
    {
        auto* store = static_cast<tcConfigStore*>(user);
        if (std::strcmp(name, "INI") == 0)
            return;
        QString section = QString::fromUtf8(name);
        for (int i = 0; attrs[i] && attrs[i + 1]; i += 2)
            store->m_entries[section + QLatin1Char(':') + QString::fromUtf8(attrs[i])] =
                QString::fromUtf8(attrs[i + 1]);
    }
    static void XMLCALL on_end(void*, const XML_Char*) {}
};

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
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, tcConfigStoreLoader::on_start, tcConfigStoreLoader::on_end);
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

void tcConfigStore::set_string(const char* section, const char* key, const QString& value)
{
    if (m_backend == kXmlStore) {
        m_entries[entry_key(section, key)] = value;
    } else if (!tcProfileFile::write(m_path, section, key, value.toUtf8())) {
        tc_log(kLogError, nullptr, "Config store %s: cannot write %s/%s\n", m_path.toLocal8Bit().constData(),
               section, key);
    }
    m_dirty = true;
}

void tcConfigStore::set_string(const char* section, const char* key, const tcString& value)
{
    set_string(section, key, QString::fromUtf8(value.c_str(), value.length()));
}

void tcConfigStore::set_string(const char* section, const char* key, const char* value)
{
    set_string(section, key, QString::fromUtf8(value));
}

void tcConfigStore::set_int(const char* section, const char* key, int value)
{
    set_string(section, key, QString::number(value));
}

void tcConfigStore::set_bool(const char* section, const char* key, bool value)
{
    set_int(section, key, value ? 1 : 0);
}

// Written to a temporary file and renamed over the store, so a crash or a full disk never
// leaves a truncated store behind.
int tcConfigStore::flush()
{
    if (!m_dirty || m_backend != kXmlStore)
        return 0;
    QByteArray text = written_text(m_entries);
    QSaveFile out(m_path);
    // The temporary file gets its permissions before the first byte is written, so the secret is never
    // readable by others, not even for a moment.
    const bool opened =
        out.open(QIODevice::WriteOnly) &&
        (!m_owner_only || out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (!opened || out.write(text) != text.size() || !out.commit()) {
        tc_log(kLogError, nullptr, "Config store %s: write failed: %s\n", m_path.toLocal8Bit().constData(),
               out.errorString().toLocal8Bit().constData());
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
