// tcConfigStore: section/key settings store with an XML backend ("<INI>" files) and a classic INI profile
// backend.
#pragma once

#include "base/tcString.h"

#include <QString>

#include <map>
#include <string>

class tcConfigStore
{
public:
    enum Backend
    {
        kProfileFile = 1, // classic INI file, read and written per call
        kXmlStore = 2     // held in memory, loaded at creation, written whole by flush
    };

    tcConfigStore(const QString& path, int backend = kXmlStore);
    ~tcConfigStore(); // flushes
    tcConfigStore(const tcConfigStore&) = delete;
    tcConfigStore& operator=(const tcConfigStore&) = delete;

    QString get_string(const char* section, const char* key, const QString& def) const;
    QString get_string(const char* section, const char* key, const char* def) const;
    // Copies the default first, then the stored value, cut to size - 1 bytes and always terminated.
    void get_string(const char* section, const char* key, const char* def, char* buffer, int size) const;
    void get_string(const char* section, const char* key, const char* def, tcString& out) const;
    int get_int(const char* section, const char* key, int def) const;
    bool get_bool(const char* section, const char* key, bool def) const;

    // Every write marks the store dirty, whether or not the value changed. Answers 0, or -1 when the XML
    // store refuses what it could not write back (see can_hold; nothing changes, error_text() says why)
    // or the profile file could not be written.
    int set_string(const char* section, const char* key, const QString& value);
    int set_string(const char* section, const char* key, const tcString& value);
    int set_string(const char* section, const char* key, const char* value);
    int set_int(const char* section, const char* key, int value);
    int set_bool(const char* section, const char* key, bool value);

    // XML store: writes the whole file when dirty (tcWholeFile), after reading the new text back and
    // finding every entry in it. Answers 0, or -1 when the file could not be written; the old file then
    // stays byte-identical, error_text() names the file and the reason, and the store stays dirty so
    // the next flush retries.
    int flush();
    // The last refusal or failed write, empty when there was none.
    const QString& error_text() const { return m_error; }

    // Section and key names the XML file can hold as element and attribute names and give back: an ASCII
    // letter or "_", then letters, digits, "_", "-", "." (no ":"; not the root's name "INI" as a
    // section). Values may hold any text except the control characters XML cannot carry (tab, line feed
    // and carriage return are written as character references). Empty when storable, else why not.
    static QString refusal(const char* section, const char* key, const QString& value);

    using Entries = std::map<QString, QString>;
    // The whole XML file for these entries, line by line as flush writes it.
    static QByteArray written_text(const Entries& entries);

    // Files that hold secrets (device files with their login checksum) are written readable by the owner
    // only; other stores keep the permissions of the file they replace (new ones get the umask's).
    void set_owner_only(bool on) { m_owner_only = on; }

    int backend() const { return m_backend; }
    const QString& path() const { return m_path; }
    bool is_dirty() const { return m_dirty; }

    // Profile-file values are cut to this many bytes, as the classic 2048-byte lookup buffer does.
    static constexpr int kProfileValueMax = 2047;

private:
    void load();
    QByteArray lookup_utf8(const char* section, const char* key, bool* found) const;
    void fail(const QString& text);

    int m_backend;
    QString m_path;
    bool m_dirty = false;
    bool m_owner_only = false;
    QString m_error;
    // Key "SECTION:key"; QString's ordering compares UTF-16 code units, so a section's keys lie together.
    Entries m_entries;
};
