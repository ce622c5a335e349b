// tcDeviceEntry: one known unit, its name, address, processor labels and remembered login values, kept in its
// device file "maps"/<name>.cfg (an XML configuration store written owner-only and atomically).
#pragma once

#include <QDir>
#include <QString>

#include <cstdint>
#include <memory>

class tcConfigStore;

class tcDeviceEntry
{
public:
    static constexpr int kNameMax = 40;
    static constexpr int kLabelCount = 8;
    static constexpr int kLabelMax = 8;

    // Opens maps/<name>.cfg (an entry with defaults when it is missing or unreadable) and reads the address
    // and the "Access" values. The name is cut to kNameMax characters.
    tcDeviceEntry(const QString& name, const QDir& maps);
    ~tcDeviceEntry(); // closes the device file, writing pending changes
    tcDeviceEntry(const tcDeviceEntry&) = delete;
    tcDeviceEntry& operator=(const tcDeviceEntry&) = delete;

    // What the device dialog's name edit admits (the range A-z also takes the six characters between "Z" and
    // "a"); sondrel-tool applies it too.
    static constexpr const char* kNamePattern = "[a-zA-z0-9 _]{1,40}";
    // The address as typed into the mask, every blank and tab removed ("10 .1  .2  .3  " -> "10.1.2.3").
    static QString address_without_blanks(const QString& typed);

    // A name that may become a device file name: 1 to kNameMax characters, no path separator, no leading
    // dot. The device dialog's pattern admits "\" (the range A-z), so callers check this as well.
    static bool is_valid_name(const QString& name);
    // What a new device may be called, in the device dialog and in sondrel-tool alike: kNamePattern, a
    // valid file name, and not blanks only. Empty when acceptable, else why not (a clause for a message).
    static QString name_refusal(const QString& name);
    // The one address check of the console and sondrel-tool: four numbers 0..255 separated by dots, blanks
    // and tabs ignored. Answers the address in plain decimal ("010. 1.2.3" -> "10.1.2.3", the form the
    // link's parser takes), or an empty text when it is no such address ("300.1.2.3", "192.168.1.").
    static QString canonical_address(const QString& typed);
    // "Proc. A" .. "Proc. H".
    static QString default_label(int index);

    const QString& name() const { return m_name; }
    const QString& address() const { return m_address; }
    void set_address(const QString& address) { m_address = address; }

    // Label i (0..7) as the device file holds it, or the default.
    QString label(int index) const;
    // Writes label i into the device file (in memory; it reaches the disk at the next flush or close):
    // empty gives the default, a longer text its first kLabelMax characters. A text that is not a valid
    // label (is_valid_label) is refused: -1, nothing changes.
    int set_label(int index, const QString& text);
    // A label is one line of visible text: no line feed, tab or other control character.
    static bool is_valid_label(const QString& text);

    // Writes the eight labels and "Device"/"IPAddr" into the file and flushes it. 0, or -1 when the file
    // could not be written.
    int save();
    // Sets "Access"/"rcrc" in memory and in the file and flushes it. 0 or -1.
    int remember_login(uint32_t checksum);
    // Flushes pending changes (labels). 0 or -1.
    int flush();
    // Why the last save, flush or label was refused or not written (names the file and the reason).
    QString write_error() const;

    // The checksum sent in the connect request. A password equivalent: never log or show it.
    uint32_t login_checksum() const { return m_rcrc; }
    uint32_t uflg() const { return m_uflg; }
    uint32_t ucrc() const { return m_ucrc; }
    uint32_t rcrd() const { return m_rcrd; }
    bool ulck() const { return m_ulck; }

    QString file_path() const;
    // The open device file; removing the entry deletes it.
    tcConfigStore* file() const { return m_file.get(); }

private:
    QString m_name;
    QString m_address;
    QDir m_maps;
    std::unique_ptr<tcConfigStore> m_file;
    uint32_t m_uflg = 0;
    uint32_t m_ucrc = 0;
    uint32_t m_rcrc = 0;
    uint32_t m_rcrd = 0;
    bool m_ulck = false;
};
