// tcDeviceEntry: the device file's keys ("Device"/"IPAddr", "TABS"/"chA".."chH", "Access"/...) and their
// defaults.
#include "admin/tcDeviceEntry.h"

#include "storage/tcConfigStore.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {
// The key for label index i is kLabelKeys[i], so index 0 is "chA" and index 7 is "chH"; label,
// set_label and save all rely on this order.
const char* const kLabelKeys[tcDeviceEntry::kLabelCount] = {"chA", "chB", "chC", "chD",
                                                            "chE", "chF", "chG", "chH"};
// Used as the address when the device file has no "Device"/"IPAddr" value.
constexpr const char* kDefaultAddress = "0.0.0.0";
} // namespace

tcDeviceEntry::tcDeviceEntry(const QString& name, const QDir& maps)
    : m_name(name.left(kNameMax)), m_maps(maps)
{
    // Opened here rather than in the initializer list because file_path() needs m_name and m_maps
    // to be set first; the path is built from the name after it was cut to kNameMax.
    m_file = std::make_unique<tcConfigStore>(file_path(), tcConfigStore::kXmlStore);
    // The file holds the login checksum: it is only ever written readable by its owner.
    m_file->set_owner_only(true);
    // The address and the "Access" values are read only once, here; afterwards only set_address
    // and remember_login change the copies in memory.
    m_address = m_file->get_string("Device", "IPAddr", kDefaultAddress);
    m_uflg = uint32_t(m_file->get_int("Access", "uflg", 0));
    m_ucrc = uint32_t(m_file->get_int("Access", "ucrc", 0));
    m_rcrc = uint32_t(m_file->get_int("Access", "rcrc", 0));
    m_rcrd = uint32_t(m_file->get_int("Access", "rcrd", 0));
    m_ulck = m_file->get_bool("Access", "ulck", false);
}

tcDeviceEntry::~tcDeviceEntry() = default;

bool tcDeviceEntry::is_valid_name(const QString& name)
{
    return !name.isEmpty() && name.size() <= kNameMax && !name.startsWith(QLatin1Char('.')) &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString tcDeviceEntry::name_refusal(const QString& name)
{
    // Built once and shared by every call; anchoredPattern makes the whole name match, so "ab!" is
    // refused rather than matching its "ab".
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QString::fromLatin1(kNamePattern)));
    // A name such as "a\b" passes the pattern through the A-z range but fails is_valid_name, so it
    // gets the same refusal.
    if (!pattern.match(name).hasMatch() || !is_valid_name(name))
        return QStringLiteral("a device name is 1 to %1 letters, digits, blanks and underscores")
            .arg(kNameMax);
    // "   " passes both checks above, because blanks are in the pattern, and is refused here.
    if (name.trimmed().isEmpty())
        return QStringLiteral("a device name needs at least one letter, digit or underscore");
    return QString();
}

QString tcDeviceEntry::canonical_address(const QString& typed)
{
    // "10 .1  .2 .3" loses its blanks first and splits into four parts; "192.168.1." splits into
    // four parts with an empty last one.
    const QStringList parts = address_without_blanks(typed).split(QLatin1Char('.'));
    if (parts.size() != 4)
        return QString();
    QStringList numbers;
    for (const QString& p : parts) {
        // Only one to three ASCII digits count, so signs ("+1"), blanks and "0300" are refused
        // before toInt is called.
        bool digits = !p.isEmpty() && p.size() <= 3;
        for (QChar c : p)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // -1 marks a part that is not digits, so the range test below refuses it too; "010"
        // becomes 10 and is written back as "10".
        const int v = digits ? p.toInt() : -1;
        if (v < 0 || v > 255)
            return QString();
        numbers << QString::number(v);
    }
    return numbers.join(QLatin1Char('.'));
}

QString tcDeviceEntry::address_without_blanks(const QString& typed)
{
    QString s = typed;
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\t'));
    return s;
}

QString tcDeviceEntry::default_label(int index)
{
    // Index 2 gives 'A' + 2 = 'C', so "Proc. C"; only indexes 0..7 give the letters A..H.
    return QStringLiteral("Proc. ") + QChar(u'A' + index);
}

QString tcDeviceEntry::file_path() const
{
    // Name "Lab 1" gives <maps>/Lab 1.cfg.
    return m_maps.absoluteFilePath(m_name + QStringLiteral(".cfg"));
}

QString tcDeviceEntry::label(int index) const
{
    if (index < 0 || index >= kLabelCount)
        return QString();
    // The default is returned when the key is missing, so an untouched file still shows "Proc.
    // A".."Proc. H".
    return m_file->get_string("TABS", kLabelKeys[index], default_label(index));
}

bool tcDeviceEntry::is_valid_label(const QString& text)
{
    // Other_Control covers line feed, tab and carriage return, so any of them refuses the whole
    // text.
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

int tcDeviceEntry::set_label(int index, const QString& text)
{
    if (index < 0 || index >= kLabelCount || !is_valid_label(text))
        return -1;
    // An empty text stores the default explicitly, and "Processor1" is stored as "Processo".
    return m_file->set_string("TABS", kLabelKeys[index],
                              text.isEmpty() ? default_label(index) : text.left(kLabelMax));
}

int tcDeviceEntry::save()
{
    // Rewriting each label through label(i) writes the defaults too, so after a save the file
    // holds all eight keys.
    for (int i = 0; i < kLabelCount; ++i)
        m_file->set_string("TABS", kLabelKeys[i], label(i));
    // set_address changes only the copy in memory; this is the one place the address reaches the
    // file.
    m_file->set_string("Device", "IPAddr", m_address);
    return m_file->flush();
}

int tcDeviceEntry::remember_login(uint32_t checksum)
{
    m_rcrc = checksum;
    // The checksum is stored as an int, the same type the constructor reads it back as.
    m_file->set_int("Access", "rcrc", int(checksum));
    return m_file->flush();
}

int tcDeviceEntry::flush()
{
    return m_file->flush();
}

QString tcDeviceEntry::write_error() const
{
    return m_file->error_text();
}
