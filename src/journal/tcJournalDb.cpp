// Opening the journal database: WAL, the schema made or migrated step by step, damage moved aside.
#include "journal/tcJournalDb.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {
// Step n brings a database from schema version n to n + 1. Never edit a step that has shipped: add one.
const char* const kMigrations[] = {
    // 0 -> 1: the entries, newest found by id; the window's processor filter and the groups have indexes.
    "CREATE TABLE entries ("
    " id INTEGER PRIMARY KEY,"
    " t INTEGER NOT NULL,"
    " device TEXT NOT NULL DEFAULT '',"
    " address TEXT NOT NULL DEFAULT '',"
    " processor INTEGER NOT NULL,"
    " param INTEGER NOT NULL,"
    " name TEXT NOT NULL DEFAULT '',"
    " old_text TEXT NOT NULL DEFAULT '',"
    " new_text TEXT NOT NULL DEFAULT '',"
    " old_raw INTEGER NOT NULL DEFAULT -1,"
    " new_raw INTEGER NOT NULL DEFAULT -1,"
    " origin INTEGER NOT NULL,"
    " detail TEXT NOT NULL DEFAULT '',"
    " grp INTEGER NOT NULL DEFAULT 0,"
    " parent INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX entries_time ON entries(t);"
    "CREATE INDEX entries_processor ON entries(processor, parent, id);"
    "CREATE INDEX entries_parent ON entries(parent, id);",
};
// Ties the schema version to the number of steps, so raising kJournalSchemaVersion without adding
// a step (or the reverse) does not compile.
static_assert(sizeof(kMigrations) / sizeof(kMigrations[0]) == kJournalSchemaVersion);

// How long SQLite retries a locked database, for example while another console writes, before a
// statement fails with SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 2000;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// The one-row answer of a pragma as text; empty when it failed (code set).
QString pragma_text(sqlite3* db, const char* sql, int& code)
{
    // A statement that fails to prepare leaves the handle's error code as the answer.
    tcJournalStatement s(db, sql);
    if (!s.ok()) {
        code = sqlite3_errcode(db);
        return QString();
    }
    code = sqlite3_step(s.get());
    if (code != SQLITE_ROW)
        return QString();
    // Only a row resets the code to SQLITE_OK. This is the one case the callers read the text.
    code = SQLITE_OK;
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
}
} // namespace

tcJournalStatement::tcJournalStatement(sqlite3* db, const char* sql)
{
    // With no handle, or a failed prepare, m_stmt stays null, so ok() is false and the
    // destructor's finalize does nothing.
    if (db && sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        m_stmt = nullptr;
}

tcJournalStatement::~tcJournalStatement()
{
    sqlite3_finalize(m_stmt);
}

tcJournalDb::~tcJournalDb()
{
    close();
}

void tcJournalDb::close()
{
    // sqlite3_close_v2 lets the handle go once any statements still open are finalized.
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

QString tcJournalDb::last_error() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("not open");
}

int tcJournalDb::exec(const char* sql, QString* error)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return 0;
    if (error)
        *error = QString::fromUtf8(message ? message : "unknown error");
    // The message is copied before it is freed. Freeing null does nothing.
    sqlite3_free(message);
    return -1;
}

bool tcJournalDb::is_damage(int code)
{
    // Masking keeps the primary code, so an extended code such as SQLITE_CORRUPT_VTAB counts as
    // SQLITE_CORRUPT.
    const int primary = code & 0xFF;
    // Only what the file's own bytes say: a file that cannot be opened now (permissions, its log, the
    // folder) is not damaged and stays where it is.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

QString tcJournalDb::move_aside(const QString& path)
{
    // The milliseconds keep two moves within one second from choosing the same name.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString aside = path + QStringLiteral(".damaged-") + stamp;
    // A missing main file is not a failure, and the aside name is still answered.
    if (QFileInfo::exists(path) && !QFile::rename(path, aside))
        return QString();
    // The WAL belongs to the damaged file; the shared-memory index is rebuilt from it.
    QFile::rename(path + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
    // The WAL rename and this removal are not checked, because either file may not exist.
    QFile::remove(path + QStringLiteral("-shm"));
    return aside;
}

int tcJournalDb::open_for_writing(const QString& path, QString& moved_to, QString& error)
{
    moved_to.clear();
    bool damaged = false;
    if (try_open_for_writing(path, error, damaged) == 0)
        return 0;
    // Failures that are not about the file's own bytes (permissions, folder) leave the file in
    // place.
    if (!damaged)
        return -1;
    // The first reason is kept so the caller can tell why the old file went aside, even after the
    // retry succeeds.
    const QString reason = error;
    moved_to = move_aside(path);
    if (moved_to.isEmpty()) {
        error = QStringLiteral("%1 (and it could not be moved aside)").arg(reason);
        return -1;
    }
    error = reason;
    QString again;
    // The retry opens a new file at the same path. If it fails too, its error replaces the first
    // reason.
    if (try_open_for_writing(path, again, damaged) != 0) {
        error = again;
        return -1;
    }
    return 0;
}

int tcJournalDb::try_open_for_writing(const QString& path, QString& error, bool& damaged)
{
    // Closing first lets a second attempt, after a move aside, reuse this object.
    close();
    damaged = false;
    // Checked before opening, because SQLITE_OPEN_CREATE makes the file. A file this call just
    // created is never counted as damaged.
    const bool existed = QFileInfo::exists(path);
    const int open_code =
        sqlite3_open_v2(native(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (open_code != SQLITE_OK) {
        error = last_error();
        damaged = existed && is_damage(open_code);
        close();
        return -1;
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    int code = SQLITE_OK;
    // Setting WAL answers the mode now in force. Any other answer fails the open without marking
    // the file damaged.
    const QString mode = pragma_text(m_db, "PRAGMA journal_mode=WAL", code);
    if (code == SQLITE_OK && mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        error = QStringLiteral("cannot use write-ahead logging (journal mode %1)").arg(mode);
        close();
        return -1;
    }
    // A failing exec leaves code non-zero, which skips the check and ends in the shared error
    // branch.
    if (code == SQLITE_OK && exec("PRAGMA synchronous=NORMAL", &error) != 0)
        code = sqlite3_errcode(m_db);
    if (code == SQLITE_OK) {
        const QString check = pragma_text(m_db, "PRAGMA quick_check", code);
        // quick_check's first row is "ok" for a sound file. Anything else marks the file damaged
        // even if it did not exist before.
        if (code == SQLITE_OK && check != QLatin1String("ok")) {
            error = QStringLiteral("damaged (%1)").arg(check);
            damaged = true;
            close();
            return -1;
        }
    }
    if (code != SQLITE_OK) {
        error = last_error();
        damaged = existed && is_damage(code);
        close();
        return -1;
    }
    if (migrate(error) != 0) {
        // A newer schema or a failed step moves an existing file aside. A freshly created file
        // whose migration fails is only reported.
        damaged = existed;
        close();
        return -1;
    }
    return 0;
}

int tcJournalDb::migrate(QString& error)
{
    int code = SQLITE_OK;
    // user_version is 0 on a file never migrated, so an empty new database runs every step.
    const int version = pragma_text(m_db, "PRAGMA user_version", code).toInt();
    if (code != SQLITE_OK) {
        error = last_error();
        return -1;
    }
    if (version > kJournalSchemaVersion) {
        error = QStringLiteral("written by a newer console (schema %1)").arg(version);
        return -1;
    }
    // For example, version 0 with kJournalSchemaVersion 1 runs kMigrations[0] once and sets
    // user_version to 1.
    for (int v = version; v < kJournalSchemaVersion; ++v) {
        // Each step and its version bump commit together. A failure therefore leaves the file at
        // the last finished version.
        const QByteArray step = QByteArray("BEGIN IMMEDIATE;") + kMigrations[v] +
                                QByteArray("PRAGMA user_version=") + QByteArray::number(v + 1) + ";COMMIT;";
        if (exec(step.constData(), &error) != 0) {
            // Discards a half-run step. Its own error is not reported, so the step's message stays
            // in error.
            exec("ROLLBACK");
            return -1;
        }
    }
    return 0;
}

int tcJournalDb::open_for_reading(const QString& path, QString& error)
{
    close();
    // Read-only opening never creates a file, so a missing journal is reported plainly here.
    if (!QFileInfo::exists(path)) {
        error = QStringLiteral("no journal at %1").arg(path);
        return -1;
    }
    if (sqlite3_open_v2(native(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = last_error();
        close();
        return -1;
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    int code = SQLITE_OK;
    const int version = pragma_text(m_db, "PRAGMA user_version", code).toInt();
    // Readers do not migrate. Any version but this build's, older or newer, is refused.
    if (code != SQLITE_OK || version != kJournalSchemaVersion) {
        error = code != SQLITE_OK ? last_error()
                                  : QStringLiteral("journal schema %1, this program reads %2")
                                        .arg(version)
                                        .arg(kJournalSchemaVersion);
        close();
        return -1;
    }
    return 0;
}
