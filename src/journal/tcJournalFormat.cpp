// JSON, CSV and plain listings of journal entries.
#include "journal/tcJournalFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QString param_text(int param)
{
    // For example, 26 becomes "0x001a", then "0X001A" after toUpper, and finally "0x001A".
    // Negative ids (kNoParam) give an empty field.
    return param < 0 ? QString()
                     : QStringLiteral("0x%1")
                           .arg(param, 4, 16, QLatin1Char('0'))
                           .toUpper()
                           .replace(QLatin1String("0X"), QLatin1String("0x"));
}

QString raw_text(int64_t raw)
{
    // kNoRaw and any other negative value show as an empty field rather than "-1".
    return raw < 0 ? QString() : QString::number(raw);
}

QJsonObject json_of(const tcJournalEntry& e)
{
    QJsonObject o;
    // JSON numbers are doubles, so ids stay exact only up to 2^53.
    o.insert(QStringLiteral("id"), double(e.id));
    o.insert(QStringLiteral("time"), journal_time_text(e.time_ms));
    o.insert(QStringLiteral("device"), e.device);
    o.insert(QStringLiteral("address"), e.address);
    o.insert(QStringLiteral("processor"), journal_processor_name(e.processor));
    o.insert(QStringLiteral("parameter"), param_text(e.param));
    o.insert(QStringLiteral("name"), e.name);
    o.insert(QStringLiteral("old"), e.old_text);
    o.insert(QStringLiteral("new"), e.new_text);
    // A missing raw value becomes JSON null, not -1.
    o.insert(QStringLiteral("old_raw"), e.old_raw < 0 ? QJsonValue() : QJsonValue(double(e.old_raw)));
    o.insert(QStringLiteral("new_raw"), e.new_raw < 0 ? QJsonValue() : QJsonValue(double(e.new_raw)));
    o.insert(QStringLiteral("origin"), journal_origin_name(e.origin));
    o.insert(QStringLiteral("detail"), e.detail);
    return o;
}

QString csv_field(const QString& text)
{
    // Fields without a comma, quote or line break go out as they are.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Quotes are doubled inside a quoted field. For example, a"b,c becomes "a""b,c".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray csv_line(const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << csv_field(f);
    // Each line ends in CRLF, as RFC 4180 asks.
    return out.join(QLatin1Char(',')).toUtf8() + "\r\n";
}
} // namespace

QStringList journal_field_titles()
{
    return {QStringLiteral("id"),      QStringLiteral("time"),      QStringLiteral("device"),
            QStringLiteral("address"), QStringLiteral("processor"), QStringLiteral("parameter"),
            QStringLiteral("name"),    QStringLiteral("old"),       QStringLiteral("new"),
            QStringLiteral("old_raw"), QStringLiteral("new_raw"),   QStringLiteral("origin"),
            QStringLiteral("detail")};
}

QStringList journal_fields(const tcJournalEntry& e)
{
    return {QString::number(e.id),
            journal_time_text(e.time_ms),
            e.device,
            e.address,
            journal_processor_name(e.processor),
            param_text(e.param),
            e.name,
            e.old_text,
            e.new_text,
            raw_text(e.old_raw),
            raw_text(e.new_raw),
            journal_origin_name(e.origin),
            e.detail};
}

QByteArray journal_to_json(const std::vector<tcJournalItem>& items)
{
    QJsonArray all;
    for (const tcJournalItem& item : items) {
        QJsonObject o = json_of(item.entry);
        if (!item.changes.empty()) {
            QJsonArray changes;
            for (const tcJournalEntry& c : item.changes)
                changes.append(json_of(c));
            o.insert(QStringLiteral("changes"), changes);
        }
        all.append(o);
    }
    return QJsonDocument(all).toJson(QJsonDocument::Indented);
}

QByteArray journal_to_csv(const std::vector<tcJournalItem>& items)
{
    // The extra "under" column stays empty for an item and holds the item's id for each of its
    // changes.
    QByteArray out = csv_line(journal_field_titles() << QStringLiteral("under"));
    for (const tcJournalItem& item : items) {
        out += csv_line(journal_fields(item.entry) << QString());
        for (const tcJournalEntry& c : item.changes)
            out += csv_line(journal_fields(c) << QString::number(item.entry.id));
    }
    return out;
}

QByteArray journal_to_text(const std::vector<tcJournalItem>& items)
{
    // Gives a line such as "#12 2026-12-15T09:30:00.000Z dev A [knob] Gain: 1 -> 2 (detail)". The
    // arrow part is left out when both texts are empty.
    auto line = [](const tcJournalEntry& e, const char* indent) {
        QString what = e.name;
        if (!e.old_text.isEmpty() || !e.new_text.isEmpty())
            what += QStringLiteral(": %1 -> %2").arg(e.old_text.trimmed(), e.new_text.trimmed());
        if (!e.detail.isEmpty())
            what += QStringLiteral(" (%1)").arg(e.detail);
        return QStringLiteral("%1#%2 %3 %4 %5 [%6] %7\n")
            .arg(QLatin1String(indent), QString::number(e.id), journal_time_text(e.time_ms), e.device,
                 journal_processor_name(e.processor), journal_origin_name(e.origin), what)
            .toUtf8();
    };
    QByteArray out;
    for (const tcJournalItem& item : items) {
        out += line(item.entry, "");
        for (const tcJournalEntry& c : item.changes)
            out += line(c, "    ");
    }
    return out;
}
