#pragma once
// The data store in place of the Jet engine: one SQLite connection per file, dynaset cursors
// that keep row ids, savepoint transactions, and the case rules of the original engine.
//
// Every value reaches SQLite as a bound parameter; SQL text is written by the program, never
// pasted together from what the user typed.

#include "platform/db/value.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;

namespace db {

class Recordset;

class Error : public std::runtime_error {
public:
    explicit Error(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

using Params = std::vector<Value>;

class Database : public std::enable_shared_from_this<Database> {
public:
    // Opens an existing file (create = false) or makes a new one; registers the NOCASE
    // collation, like, val and mid; busy timeout 2 s; journal in DELETE mode. Throws Error.
    static std::shared_ptr<Database> open(const QString& path, bool create = false);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // Runs a statement (schema, DELETE of a work table) with bound parameters. Throws Error.
    void exec(const QString& sql, const Params& params = {});
    // The first column of the first row of a query, Null when there is no row.
    Value scalar(const QString& sql, const Params& params = {});

    // A dynaset over "select * from <table> [where ...] [order by ...]", "?" for each value.
    Recordset openRecordset(const QString& sql, const Params& params = {});

    bool hasTable(const QString& table) const;
    // Column names in table order (case as declared).
    QStringList columns(const QString& table) const;

    // Online copy of this database into a file (replacing it); throws Error.
    void backupTo(const QString& targetPath);
    // Loads another SQLite file into this open connection. Refuses a file that is not a SQLite
    // database or has no table named requiredTable; throws Error with a Spanish message.
    void restoreFrom(const QString& sourcePath, const QString& requiredTable = QStringLiteral("Palomas"));

    // Bumped on every write made through this connection; cursors use it to know a cached
    // row is stale.
    long long changeCount() const;

private:
    explicit Database(sqlite3* db, QString path);
    friend class Transaction;
    sqlite3* m_db = nullptr;
    QString m_path;
    int m_savepointDepth = 0;
};

// An all-or-nothing unit of work; nestable (savepoints). Rolled back when destroyed without
// commit(), so an exception anywhere inside leaves no row changed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    QString m_name;
    bool m_done = false;
};

}  // namespace db
