// tcJournalDb: the journal's SQLite database file: opening for writing (WAL, schema made or migrated, a
// damaged or foreign file moved aside for a new one) or for reading only, and the statements both share.
#pragma once

#include <QString>

#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

// The journal file's name in the data folder.
inline constexpr const char* kJournalFileName = "Sondrel_journal.db";

// The schema version this build writes and reads; older databases are migrated when opened for writing.
inline constexpr int kJournalSchemaVersion = 1;

class tcJournalDb
{
public:
    tcJournalDb() = default;
    ~tcJournalDb();
    tcJournalDb(const tcJournalDb&) = delete;
    tcJournalDb& operator=(const tcJournalDb&) = delete;

    // Opens (or creates) the database for writing: WAL mode, the schema at kJournalSchemaVersion, checked.
    // A file that is not a database, is damaged, or has a schema newer than this build knows is renamed to
    // "<path>.damaged-<UTC time>" (with its WAL) and a new database started; moved_to then names it.
    // 0, or -1 with error set (the folder cannot hold a database at all).
    int open_for_writing(const QString& path, QString& moved_to, QString& error);
    // Opens an existing database read-only; WAL readers never block the writer. 0, or -1 with error set.
    int open_for_reading(const QString& path, QString& error);
    void close();

    sqlite3* handle() const { return m_db; }
    bool is_open() const { return m_db != nullptr; }
    // The last error of the handle, as text.
    QString last_error() const;
    // Runs statements that return no rows; 0 or -1 (error set).
    int exec(const char* sql, QString* error = nullptr);

    // Renames the database file and its WAL and shared-memory files aside; answers the new name (empty
    // when the file could not be moved).
    static QString move_aside(const QString& path);
    // True for the result codes that mean the file itself is not a usable database.
    static bool is_damage(int code);

private:
    int try_open_for_writing(const QString& path, QString& error, bool& damaged);
    int migrate(QString& error);

    sqlite3* m_db = nullptr;
};

// A prepared statement, finalized when it goes.
class tcJournalStatement
{
public:
    tcJournalStatement(sqlite3* db, const char* sql);
    ~tcJournalStatement();
    tcJournalStatement(const tcJournalStatement&) = delete;
    tcJournalStatement& operator=(const tcJournalStatement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};
