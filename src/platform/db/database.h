#pragma once
// The data store in place of the Jet engine: one SQLite connection per file, dynaset cursors
// that keep row ids, savepoint transactions, and the case rules of the original engine.
//
// Every value reaches SQLite as a bound parameter; SQL text is written by the program, never
// pasted together from what the user typed.
//
// On every connection: a NOCASE collation that folds every letter (ñ and accented vowels too),
// like(pattern, text[, escape]) ignoring case, val(x) (the lenient number of vb::Val; Null stays
// Null) and mid(x, start[, length]) counting from 1. See nocase.h for likePrefix.

#include "platform/db/nocase.h"
#include "platform/db/value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;

namespace db {

class Recordset;
namespace detail {
struct TableInfo;
class Statement;
}

class Error : public std::runtime_error {
public:
    explicit Error(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

using Params = std::vector<Value>;

class Database : public std::enable_shared_from_this<Database> {
public:
    // Opens an existing file (create = false) or makes a new one; registers the NOCASE
    // collation, like, val and mid; busy timeout 2 s; journal in DELETE mode. An existing file
    // has its NOCASE indexes rebuilt (another tool may have built them). A file that is already
    // open in this process gives the same connection. Throws Error.
    static std::shared_ptr<Database> open(const QString& path, bool create = false);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // Runs a statement (schema, DELETE of a work table) with bound parameters. Without
    // parameters the text may hold several statements (a schema script). Throws Error.
    void exec(const QString& sql, const Params& params = {});
    // The first column of the first row of a query, Null when there is no row. A column of
    // the table reads as its kind (a DATE column gives a date).
    Value scalar(const QString& sql, const Params& params = {});
    // Every row of a query, its columns read as scalar reads them: one statement for a whole
    // list, where a dynaset would read row by row. Throws Error.
    std::vector<std::vector<Value>> rows(const QString& sql, const Params& params = {});

    // A dynaset over "select * from <table> [where ...] [order by ...]", "?" for each value.
    Recordset openRecordset(const QString& sql, const Params& params = {});

    // Table names compare without regard to case.
    bool hasTable(const QString& table) const;
    // Column names in table order (case as declared); empty for a missing table.
    QStringList columns(const QString& table) const;

    // Online copy of this database into a file, written beside it under a temporary name and
    // renamed over it, so a failure leaves the old file. Throws Error.
    void backupTo(const QString& targetPath);
    // Loads another SQLite file into this open connection. Refuses a file that is not a SQLite
    // database or has no table named requiredTable with an Error whose text is refusal (the
    // caller's words for the user). Not inside a transaction. Open cursors keep row ids of the
    // old content: reopen them. Throws Error.
    void restoreFrom(const QString& sourcePath, const QString& requiredTable, const QString& refusal);

    // Moves on every write made through this connection and on every rollback or restore;
    // cursors use it to know a cached row is stale.
    long long changeCount() const;

private:
    explicit Database(sqlite3* db, QString path);
    friend class Transaction;
    friend class Recordset;
    // The columns and their kinds; throws Error for a missing table.
    std::shared_ptr<const detail::TableInfo> tableInfo(const QString& table) const;
    void runSql(const QString& sql);  // program-made text only (savepoints, REINDEX)
    void schemaChanged();
    // A prepared statement kept for reuse; bind() resets it. Program-made SQL only.
    detail::Statement& cachedStatement(const QString& sql);

    sqlite3* m_db = nullptr;
    QString m_path;
    int m_savepointDepth = 0;
    long long m_generation = 0;
    mutable QHash<QString, std::shared_ptr<const detail::TableInfo>> m_tables;
    QHash<QString, std::shared_ptr<detail::Statement>> m_statements;
};

// An all-or-nothing unit of work; nestable (savepoints). Rolled back when destroyed without
// commit(), so an exception anywhere inside leaves no row changed. Guards end in the reverse
// order of their making.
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
