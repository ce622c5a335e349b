// Names of origins and processors, group keys and time texts shared by the window, the tool and the exports.
#include "journal/tcJournalEntry.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
// Indexed by origin number.
const char* const kOriginNames[] = {"?",     "knob",   "typed",  "tweak",    "preset take", "unit preset",
                                    "label", "device", "online", "password", "unit",        "undo"};
} // namespace

QString journal_origin_name(int origin)
{
    // Index 0 of the table is "?", so numbers outside 1..11 and 0 itself both give "?".
    if (origin < kJournalOriginFirst || origin > kJournalOriginLast)
        return QStringLiteral("?");
    return QString::fromLatin1(kOriginNames[origin]);
}

int journal_origin_of(const QString& name)
{
    // The match ignores case. Unknown text gives 0, which list() treats as no origin filter.
    for (int o = kJournalOriginFirst; o <= kJournalOriginLast; ++o)
        if (name.compare(QLatin1String(kOriginNames[o]), Qt::CaseInsensitive) == 0)
            return o;
    return 0;
}

QString journal_processor_name(int processor)
{
    if (processor == tcJournalEntry::kGlobal)
        return QStringLiteral("global");
    // Processors 0 to 7 are "A" to "H". kNoProcessor and other numbers give an empty name.
    if (processor >= 0 && processor < 8)
        return QString(QChar('A' + processor));
    return QString();
}

int journal_processor_of(const QString& name)
{
    if (name.compare(QLatin1String("global"), Qt::CaseInsensitive) == 0)
        return tcJournalEntry::kGlobal;
    if (name.size() == 1) {
        // Only a single letter A–H is accepted. For example "c" gives 2.
        const char c = name.at(0).toUpper().toLatin1();
        if (c >= 'A' && c <= 'H')
            return c - 'A';
    }
    return tcJournalEntry::kNoProcessor;
}

int64_t journal_new_group_key()
{
    int64_t key = 0;
    // Shifting right by two leaves a 62-bit value, so the key is never negative. The loop only
    // repeats on the rare zero, which would mean "no group".
    while (key == 0)
        key = static_cast<int64_t>(QRandomGenerator::global()->generate64() >> 2);
    return key;
}

QString journal_time_text(int64_t time_ms)
{
    return QDateTime::fromMSecsSinceEpoch(time_ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

int64_t journal_parse_time(const QString& text)
{
    QString t = text.trimmed();
    // The replacement lets "2026-12-15 09:30" parse as ISO "2026-12-15T09:30".
    t.replace(QLatin1Char(' '), QLatin1Char('T'));
    // A bare 10-character date is taken as midnight UTC of that day.
    const QDate day = t.size() == 10 ? QDate::fromString(t, Qt::ISODate) : QDate();
    if (day.isValid())
        return QDateTime(day, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    QDateTime at = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!at.isValid())
        return -1;
    static const QRegularExpression zone(QStringLiteral("(Z|[+-]\\d\\d:?\\d\\d)$"));
    // Without an offset Qt reads the text as local time. It is pinned to UTC here.
    if (!zone.match(t).hasMatch())
        at.setTimeSpec(Qt::UTC);
    return at.toMSecsSinceEpoch();
}
