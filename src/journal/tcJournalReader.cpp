// Journal queries: one prepared statement per question, built from the filter with bound values only.
#include "journal/tcJournalReader.h"

#include <sqlite3.h>

#include <variant>

namespace {
// Column order here is the index order entry_of_row reads, so the two must change together.
const char* const kColumns =
    "SELECT id, t, device, address, processor, param, name, old_text, new_text, old_raw,"
    " new_raw, origin, detail, grp, parent FROM entries";

using tcBound = std::variant<int64_t, QString>;

QString column_text(sqlite3_stmt* s, int i)
{
    // Passing the byte count reads the whole stored text, not just up to a first NUL.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                             sqlite3_column_bytes(s, i));
}

tcJournalEntry entry_of_row(sqlite3_stmt* s)
{
    tcJournalEntry e;
    e.id = sqlite3_column_int64(s, 0);
    e.time_ms = sqlite3_column_int64(s, 1);
    e.device = column_text(s, 2);
    e.address = column_text(s, 3);
    e.processor = sqlite3_column_int(s, 4);
    e.param = sqlite3_column_int(s, 5);
    e.name = column_text(s, 6);
    e.old_text = column_text(s, 7);
    e.new_text = column_text(s, 8);
    e.old_raw = sqlite3_column_int64(s, 9);
    e.new_raw = sqlite3_column_int64(s, 10);
    e.origin = sqlite3_column_int(s, 11);
    e.detail = column_text(s, 12);
    e.group = sqlite3_column_int64(s, 13);
    e.parent = sqlite3_column_int64(s, 14);
    return e;
}

// Runs `sql` with the values bound in order and appends every row.
int run(sqlite3* db, const QByteArray& sql, const std::vector<tcBound>& values,
        std::vector<tcJournalEntry>& out, QString& error)
{
    if (!db) {
        error = QStringLiteral("journal not open");
        return -1;
    }
    tcJournalStatement s(db, sql.constData());
    if (!s.ok()) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        return -1;
    }
    // SQLITE_STATIC makes SQLite use these buffers without copying. The reserve keeps the vector
    // from moving them while they stay bound.
    std::vector<QByteArray> texts; // kept alive until the statement has run
    texts.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1.
        const int at = static_cast<int>(i) + 1;
        if (const int64_t* n = std::get_if<int64_t>(&values[i])) {
            sqlite3_bind_int64(s.get(), at, *n);
        } else {
            texts.push_back(std::get<QString>(values[i]).toUtf8());
            sqlite3_bind_text(s.get(), at, texts.back().constData(), static_cast<int>(texts.back().size()),
                              SQLITE_STATIC);
        }
    }
    int code;
    while ((code = sqlite3_step(s.get())) == SQLITE_ROW)
        out.push_back(entry_of_row(s.get()));
    // Any end other than SQLITE_DONE is an error. Rows already appended stay in out.
    if (code != SQLITE_DONE) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        return -1;
    }
    return 0;
}

// "%text%" for LIKE with the pattern characters taken literally.
QString like_pattern(const QString& text)
{
    QString escaped = text;
    // Backslashes are escaped first, so the escapes added next are not doubled. For example, 50%_x
    // becomes %50\%\_x%.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}
} // namespace

int tcJournalReader::open(const QString& path, QString& error)
{
    return m_db.open_for_reading(path, error);
}

int tcJournalReader::list(const tcJournalFilter& f, std::vector<tcJournalEntry>& out, QString& error) const
{
    QByteArray sql = kColumns;
    std::vector<tcBound> values;
    QByteArray where;
    auto add = [&](const char* condition) {
        where += where.isEmpty() ? " WHERE " : " AND ";
        where += condition;
    };
    // heads_only keeps entries that sit under no group head.
    if (f.heads_only)
        add("parent = 0");
    if (!f.device.isEmpty()) {
        add("device = ?");
        values.emplace_back(f.device);
    }
    if (f.processor != tcJournalFilter::kAnyProcessor) {
        add("processor = ?");
        values.emplace_back(int64_t(f.processor));
    }
    if (f.param != tcJournalEntry::kNoParam) {
        add("param = ?");
        values.emplace_back(int64_t(f.param));
    }
    if (f.origin != 0) {
        add("origin = ?");
        values.emplace_back(int64_t(f.origin));
    }
    // Zero or negative bounds mean no limit on that side.
    if (f.since_ms > 0) {
        add("t >= ?");
        values.emplace_back(f.since_ms);
    }
    if (f.until_ms > 0) {
        add("t <= ?");
        values.emplace_back(f.until_ms);
    }
    // before_id pages back through the newest-first list. Passing the smallest id seen gets the
    // next older page.
    if (f.before_id > 0) {
        add("id < ?");
        values.emplace_back(f.before_id);
    }
    if (!f.text.isEmpty()) {
        // The five LIKEs share one placeholder that is renumbered below, so the pattern is bound
        // once.
        add("(name LIKE ?1x ESCAPE '\\' OR old_text LIKE ?1x ESCAPE '\\' OR new_text LIKE ?1x ESCAPE '\\'"
            " OR detail LIKE ?1x ESCAPE '\\' OR device LIKE ?1x ESCAPE '\\')");
        // The text value is bound last, so its number is one past the values before it. For
        // example, with a device and a processor set it becomes ?3.
        const QByteArray number = QByteArray::number(qsizetype(values.size()) + 1);
        where.replace("?1x", "?" + number);
        values.emplace_back(like_pattern(f.text));
    }
    sql += where + " ORDER BY id DESC";
    // A limit of 0 or less returns every match.
    if (f.limit > 0)
        sql += " LIMIT " + QByteArray::number(f.limit);
    return run(m_db.handle(), sql, values, out, error);
}

int tcJournalReader::children(int64_t group, std::vector<tcJournalEntry>& out, QString& error) const
{
    // The entries under the head whose group key this is, oldest first.
    return run(m_db.handle(), QByteArray(kColumns) + " WHERE parent = ?1 ORDER BY id", {group}, out, error);
}

int tcJournalReader::later_changes(const tcJournalEntry& entry, std::vector<tcJournalEntry>& out,
                                   QString& error) const
{
    // Later changes to the same parameter of the same processor on the same device, oldest first.
    return run(m_db.handle(),
               QByteArray(kColumns) +
                   " WHERE processor = ?1 AND param = ?2 AND id > ?3 AND device = ?4 ORDER BY id",
               {int64_t(entry.processor), int64_t(entry.param), entry.id, entry.device}, out, error);
}

int tcJournalReader::changes_since(const QString& device, int processor, int64_t from_id,
                                   std::vector<tcJournalEntry>& out, QString& error) const
{
    // param >= 0 drops entries that are not about a parameter. id >= from_id includes the from
    // entry itself. Results are newest first.
    return run(m_db.handle(),
               QByteArray(kColumns) +
                   " WHERE processor = ?1 AND param >= 0 AND id >= ?2 AND device = ?3 ORDER BY id DESC",
               {int64_t(processor), from_id, device}, out, error);
}

int tcJournalReader::entry(int64_t id, tcJournalEntry& out, QString& error) const
{
    std::vector<tcJournalEntry> rows;
    if (run(m_db.handle(), QByteArray(kColumns) + " WHERE id = ?1", {id}, rows, error) != 0)
        return -1;
    // An id that matches no row is reported as an error, not as an empty entry.
    if (rows.empty()) {
        error = QStringLiteral("no entry #%1").arg(id);
        return -1;
    }
    out = rows.front();
    return 0;
}
