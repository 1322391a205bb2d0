#pragma once
// The data store: one SQLite connection per file, dynaset cursors that keep row ids, savepoint
// transactions, and texts compared and matched without regard to letter case.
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
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace db {

class Recordset;
class Rows;
namespace detail {
struct TableInfo;
class Statement;
void recordCommits();
// How many of an index's rows a rebuild has reached after steps of the engine, at stepsPerRow
// as the indexes rebuilt before it have shown (a rate not above zero, or none, counts as a
// default): always within 0..rows.
long long rowsReached(long long steps, double stepsPerRow, long long rows);
}

class Error : public std::runtime_error {
public:
    // What went wrong with the file, for a message that tells the user what to do.
    enum class Cause {
        Other,
        Damaged,   // not a database, or a damaged one
        ReadOnly,        // the file cannot be written
        FolderReadOnly,  // the file's folder cannot be written (no journal can be made there)
        Locked,    // another program holds the file
        DiskFull,
        Replaced,  // another file took the name while this connection had it open (an update, a restore)
    };
    explicit Error(const QString& what, Cause cause = Cause::Other, const QString& file = {})
        : std::runtime_error(what.toStdString()), m_cause(cause), m_file(file)
    {
    }
    QString message() const { return QString::fromStdString(what()); }
    Cause cause() const { return m_cause; }
    // The database file the failure is about; "" when not known.
    QString file() const { return m_file; }

private:
    Cause m_cause;
    QString m_file;
};

// The marks a file written by this program carries: PRAGMA application_id, and PRAGMA
// user_version = the version of the NOCASE folding (bumped whenever the folding changes; it
// follows the Unicode version Qt folds by).
inline constexpr int kApplicationId = 0x54617276;
int foldingVersion();

// The revision of the rules the program keeps its data by, written in the close record (see
// indexesNeedRebuild) by a program that has brought the file up to them (Database::rulesKept):
// bumped when the program begins to keep a rule that a file written before may break, so that
// such a file is brought up to it once, and a file kept by it costs nothing more at each open.
inline constexpr int kDataRules = 2;

using Params = std::vector<Value>;

// Removes a database file that no connection has open, with what SQLite and this layer keep
// beside it: its journal, its write-ahead log and the log's index, its close record.
void removeDatabaseFiles(const QString& path);

class Database : public std::enable_shared_from_this<Database> {
public:
    // When an existing file's NOCASE indexes are checked: at open, or only when the caller
    // has accepted the file (acceptFile), so a file it then refuses is never written.
    enum class Check { AtOpen, WhenAccepted };

    // Opens an existing file (create = false) or makes a new one; registers the NOCASE
    // collation, like, val and mid; busy timeout 2 s; journal in DELETE mode. The file is read
    // first: what is not a database, or a damaged one, throws Error (Cause::Damaged). Its
    // NOCASE indexes are rebuilt only when needed (indexesNeedRebuild). A file that cannot be
    // written opens for reading when it needs no rebuild. A file that is already open in this
    // process gives the same connection. Throws Error.
    static std::shared_ptr<Database> open(const QString& path, bool create = false, Check check = Check::AtOpen);
    // Opens an existing file for reading only, on a connection of its own: nothing is ever
    // written to it (no marks, no journal mode, no index rebuilt). What is not a database, or a
    // damaged one, throws Error (Cause::Damaged).
    static std::shared_ptr<Database> openReadOnly(const QString& path);
    // With Check::WhenAccepted: rebuilds the indexes when needed and writes the marks. progress,
    // when given, hears how far a rebuild has gone (done of total, in index rows) as it goes.
    // Throws Error (with its Cause) when the file cannot be written.
    using Progress = std::function<void(long long done, long long total)>;
    void acceptFile(const Progress& progress = {});
    // Whether the NOCASE indexes may have been built by another collation: a mark differs, or
    // the file changed since this program last wrote it. The file's header as this program
    // left it, which file it was (device and inode) and how it was last written (size and
    // modification time in nanoseconds) are kept in a small file beside the database (the close
    // record), written again after each of its own commits: a program that ends without closing
    // (a crash, a kill) leaves a record that still matches, while a change made elsewhere, even
    // one copied over the file in place with the same first bytes, or another file put in its
    // place (a restore), never does.
    bool indexesNeedRebuild() const { return m_needsRebuild; }
    // Whether the file may hold data kept by other rules than the program's (kDataRules): it
    // is new, another program changed it, or the close record beside it does not say it was
    // brought up to those rules. It stays so until rulesKept().
    bool writtenUnderOtherRules() const { return m_otherRules; }
    // The caller has brought the file up to the program's rules: the close record says so
    // from now on, until another program changes the file.
    void rulesKept();
    // Whether writes can succeed (not a read-only file or folder).
    bool isReadOnly() const;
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

    // A forward walk over any select, for reading a list: one statement, each column read as
    // it is asked for. Throws Error.
    Rows query(const QString& sql, const Params& params = {});

    // A dynaset over "select * from <table> [where ...] [order by ...]", "?" for each value.
    Recordset openRecordset(const QString& sql, const Params& params = {});

    // Table names compare without regard to case.
    bool hasTable(const QString& table) const;
    // Column names in table order (case as declared); empty for a missing table.
    QStringList columns(const QString& table) const;

    // Online copy of this database into a file, written beside it under a temporary name and
    // renamed over it, so a failure leaves the old file. Throws Error.
    void backupTo(const QString& targetPath);

    // Moves on every write made through this connection and on every rollback;
    // cursors use it to know a cached row is stale.
    long long changeCount() const;
    // Moves on every write and rollback of every file this process has open for writing, and
    // when one of them is let go of (a restore puts another file in its place): a window that
    // read its rows at one value knows, at another, that they may have changed since.
    static long long storeGeneration();

private:
    explicit Database(sqlite3* db, QString path);
    // stamp: the file's stamp taken before the connection first read it.
    void checkMarks(const QByteArray& stamp);
    void rebuildIndexes(const Progress& progress);
    // The close record brought up to date after a commit of this connection; dropped for good
    // once another connection has written the file since it was accepted.
    void recordCommit();
    void recordClose(bool changedElsewhere, const QByteArray& header);
    static int onCommit(void* database);
    friend class Transaction;
    friend class Recordset;
    friend void detail::recordCommits();
    // The columns and their kinds; throws Error for a missing table.
    std::shared_ptr<const detail::TableInfo> tableInfo(const QString& table) const;
    void runSql(const QString& sql);  // program-made text only (savepoints, REINDEX)
    void schemaChanged();
    // A prepared statement kept for reuse; bind() resets it. Program-made SQL only.
    detail::Statement& cachedStatement(const QString& sql);

    sqlite3* m_db = nullptr;
    QString m_path;
    int m_savepointDepth = 0;
    bool m_needsRebuild = false;
    bool m_otherRules = true;
    long long m_dataVersion = -1;  // PRAGMA data_version once the file is ours; -1 before
    bool m_committed = false;      // a commit since the close record was last written
    bool m_writtenElsewhere = false;  // another connection wrote the file while it was ours
    long long m_generation = 0;
    bool m_shared = false;  // opened by open(): counted by storeGeneration
    mutable QHash<QString, std::shared_ptr<const detail::TableInfo>> m_tables;
    QHash<QString, std::shared_ptr<detail::Statement>> m_statements;
};

// Writes many rows of a table in a few statements instead of one per row: values holds, row
// after row, its rowid and then width - 1 values, which assignments names v.column2,
// v.column3 ... ("pestado = v.column2"). Throws Error.
void updateRows(Database& database, const QString& table, const QString& assignments, int width,
                const Params& values);
// Adds rows to a table in a few statements, each row's values in the order of columns.
// Throws Error.
void insertRows(Database& database, const QString& table, const QStringList& columns,
                const std::vector<std::vector<Value>>& rows);

// The rows of a query read once, in order: while (rows.next()) rows.text(0)...
class Rows {
public:
    Rows(Rows&&) noexcept;
    Rows& operator=(Rows&&) noexcept;
    ~Rows();

    // Moves to the next row; false after the last. Throws Error.
    bool next();
    int columnCount() const;
    // A column of the current row, read as scalar reads it (a DATE column gives a date).
    Value value(int column) const;
    // The same as value(column).toText(): Null reads "".
    QString text(int column) const;
    // A column's text as SQLite holds it (UTF-8), for comparing many rows without making a
    // QString of each: valid until next(); Null reads empty.
    std::string_view utf8(int column) const;

private:
    friend class Database;
    explicit Rows(std::unique_ptr<detail::Statement> statement);
    std::unique_ptr<detail::Statement> m_statement;
    std::vector<int> m_kinds;  // detail::ColumnKind of each column, found on the first row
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

// A one-argument SQL function of the connection while the object lives: name(x) gives rule(x)
// for a text x and gives any other value (Null) back as it is. A pass rewrites a column by one
// of the program's rules in one statement, no row leaving SQLite. The last result is kept, so
// "set c = name(c) where name(c) is not c" runs the rule once per row. The rule must not throw.
// The function stays registered after the object ends, giving its argument back unchanged
// (SQLite refuses to drop a function while another statement is being read); one object per
// name at a time.
class TextFunction {
public:
    using Rule = std::function<QString(const QString&)>;
    // The same rule on the text as SQLite holds it (UTF-8), for the texts it can take without a
    // QString: it writes the result to out and returns true, or returns false to leave the text
    // to rule.
    using Utf8Rule = std::function<bool(std::string_view text, std::string& out)>;
    TextFunction(Database& db, const QString& name, Rule rule, Utf8Rule utf8Rule = {});  // throws Error
    ~TextFunction();
    TextFunction(const TextFunction&) = delete;
    TextFunction& operator=(const TextFunction&) = delete;
    struct State;

private:
    State* m_state;
};

// While it lives, tick runs after about every `steps` steps of the engine on the connection,
// inside whatever statement runs (an index made, a long update), so that a bar can move while
// one statement works. tick must not use the connection. One object per connection at a time.
class StepTicks {
public:
    StepTicks(Database& db, int steps, std::function<void()> tick);
    ~StepTicks();
    StepTicks(const StepTicks&) = delete;
    StepTicks& operator=(const StepTicks&) = delete;

private:
    Database& m_db;
    std::function<void()> m_tick;
};

// How far a run of statements has gone, in rows, for a bar: each step (one statement or a few)
// works over a number of rows known beforehand; inside a step the rows reached are guessed from
// the engine's steps, at the rate the steps before it showed, so the bar moves while one long
// statement works and never passes the step's rows. With no progress the steps only run.
class RowsProgress {
public:
    RowsProgress(Database& db, long long totalRows, Database::Progress progress);
    void step(long long rows, const std::function<void()>& work);

private:
    Database& m_db;
    long long m_total;
    Database::Progress m_progress;
    long long m_done = 0;
    long long m_stepsDone = 0;
};

// A database file held against every other writer while the object lives: a connection of its
// own in a write transaction that writes nothing, so that no other connection can begin to
// write the file (it waits, then fails as on a file in use) and the file stays as it is. A
// file that cannot be written is only read, which is enough: nobody writes it. Nothing is
// written; the transaction ends unwritten with the object. Throws Error (Cause::Locked when
// another connection is writing and does not end within the busy timeout).
class WriteHold {
public:
    explicit WriteHold(const QString& path);
    ~WriteHold();
    WriteHold(const WriteHold&) = delete;
    WriteHold& operator=(const WriteHold&) = delete;

    // What tells this state of the file from every later one: which file the path names
    // (device and inode), its size and modification time, and the change counter of its
    // header, which every commit moves. Throws Error.
    QByteArray state() const;

private:
    sqlite3* m_db = nullptr;
    QString m_path;
};

}  // namespace db
