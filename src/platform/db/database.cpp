#include "platform/db/database.h"

#include "platform/db/statement.h"
#include "platform/vb/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

using detail::Statement;
using detail::TableInfo;

namespace {


// ---- the functions every connection gets --------------------------------------------------

std::string_view utf8Of(sqlite3_value* v)
{
    return {reinterpret_cast<const char*>(sqlite3_value_text(v)), size_t(sqlite3_value_bytes(v))};
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

int nocaseCollation(void*, int na, const void* a, int nb, const void* b)
{
    return compareNoCase(std::string_view(static_cast<const char*>(a), size_t(na)),
                         std::string_view(static_cast<const char*>(b), size_t(nb)));
}

// like(pattern, text[, escape]) -- "text LIKE pattern ESCAPE e" in SQL.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::optional<char32_t> escape;
    if (argc == 3) {
        const QString e = QString::fromUtf8(utf8Of(argv[2]).data(), qsizetype(utf8Of(argv[2]).size()));
        const auto ucs4 = e.toUcs4();
        if (ucs4.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = ucs4.front();
    }
    // The text first: taking the pattern's text may convert the other value in place.
    const std::string_view text = utf8Of(argv[1]);
    const std::string_view pattern = utf8Of(argv[0]);
    sqlite3_result_int(ctx, likeMatch(pattern, text, escape) ? 1 : 0);
}

// val(x): the leading number of a text, as vb::Val reads it; numbers as they are.
void valFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    default: {
        const std::string_view t = utf8Of(argv[0]);
        // A number too large fails the statement (Val's Overflow) rather than storing an
        // infinity; nothing may leave through SQLite's frames as an exception.
        if (const auto value = vb::tryVal(QString::fromUtf8(t.data(), qsizetype(t.size()))))
            sqlite3_result_double(ctx, *value);
        else
            sqlite3_result_error(ctx, "val: number too large", -1);
    }
    }
}

// mid(x, start[, length]): characters counted from 1; a start past the end gives "", a start
// below 1 or a negative length fails the statement.
void midFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const sqlite3_int64 start = sqlite3_value_int64(argv[1]);
    const sqlite3_int64 length = argc == 3 ? sqlite3_value_int64(argv[2]) : -1;
    if (start < 1 || (argc == 3 && length < 0)) {
        sqlite3_result_error(ctx, "mid: start must be 1 or more and length 0 or more", -1);
        return;
    }
    const std::string_view t = utf8Of(argv[0]);
    const QString text = QString::fromUtf8(t.data(), qsizetype(t.size()));
    const QByteArray part = start > text.size() ? QByteArray() : text.mid(start - 1, length).toUtf8();
    sqlite3_result_text(ctx, part.constData(), int(part.size()), SQLITE_TRANSIENT);
}

void registerFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, nocaseCollation, nullptr);
    for (int args : {2, 3}) {
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, "like", args, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, "mid", args, flags, nullptr, midFunction, nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "val", 1, flags, nullptr, valFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw detail::sqlError(db, QStringLiteral("Registering the text functions"));
}

// Copies database "main" of one connection into "main" of another (the online backup API).
// Returns an SQLite result code; the message is on the destination connection.
int copyDatabase(sqlite3* to, sqlite3* from)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        return sqlite3_errcode(to);
    int rc = SQLITE_OK;
    for (int tries = 0; tries < 40; ++tries) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        sqlite3_sleep(50);
    }
    const int finish = sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE ? finish : rc;
}

// What a failed system call on a file means for the user.
Error::Cause causeOfSystemError(int code)
{
    switch (code) {
    case EACCES:
    case EPERM:
    case EROFS:
        return Error::Cause::FolderReadOnly;
    case ENOSPC:
    case EDQUOT:
        return Error::Cause::DiskFull;
    default:
        return Error::Cause::Other;
    }
}

// The file beside a database that holds its header as this program last closed it.
QString closeRecordPath(const QString& path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".cierre");
}

}  // namespace

void removeDatabaseFiles(const QString& path)
{
    for (const char* sibling : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(sibling));
    QFile::remove(closeRecordPath(path));
    QFile::remove(path);
}

namespace {

// Which file a path names (its device and inode) and how it was last written (its size and
// modification time to the nanosecond): a file put in its place, as a restore or a copy renamed
// over it does, is another file, and any write into it, even one that leaves the same first
// bytes (a copy written over it in place), moves its time.
QByteArray fileStamp(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino)) + ':'
           + QByteArray::number(qlonglong(info.st_size)) + ':' + QByteArray::number(qlonglong(info.st_mtim.tv_sec))
           + '.' + QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
}

// The first 100 bytes of the file (the change counter, the page count and the marks among
// them), read through the connection's own file handle: opening and closing the file apart
// would drop the locks the connection holds on it.
QByteArray fileHeader(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    QByteArray header(100, '\0');
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods || file->pMethods->xRead(file, header.data(), int(header.size()), 0) != SQLITE_OK)
        return {};
    return header;
}

// A connection to the file with the program's settings and functions; throws Error. The data
// layer runs on the GUI thread only: a connection needs no lock of its own, and every column
// read would otherwise take and drop one. URI names let a file be attached for reading only.
sqlite3* openConnection(const QString& path, int flags)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                   flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        const Error error = raw ? detail::sqlError(raw, QStringLiteral("Cannot open %1").arg(path))
                                : Error(QStringLiteral("Cannot open %1: %2").arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
        sqlite3_close_v2(raw);
        throw error;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);
    try {
        registerFunctions(raw);
    } catch (const Error&) {
        sqlite3_close_v2(raw);
        throw;
    }
    return raw;
}

struct ConnectionCloser {
    sqlite3* db = nullptr;
    ~ConnectionCloser() { sqlite3_close_v2(db); }
};

// One connection per file in this process.
std::mutex g_openMutex;
std::map<QString, std::weak_ptr<Database>> g_openFiles;
// What the connections let go of had moved storeGeneration by, each one more.
long long g_letGo = 0;

// The connection whose transaction the last statement committed (the commit hook's note).
thread_local Database* t_committed = nullptr;

}  // namespace

// ---- Database ------------------------------------------------------------------------------

int foldingVersion()
{
    // The rule's own revision, then the Unicode version of Qt's case folding.
    constexpr int kRuleRevision = 1;
    return kRuleRevision * 1000 + int(QChar::currentUnicodeVersion());
}

Database::Database(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

Database::~Database()
{
    // A commit made through the handle alone is not recorded now: the close record below is.
    if (t_committed == this)
        t_committed = nullptr;
    if (m_shared) {
        const std::lock_guard lock(g_openMutex);
        g_letGo += changeCount() + 1;
    }
    m_statements.clear();
    // Another connection's write since the file was accepted: its indexes are not known.
    bool changedElsewhere = true;
    QByteArray header;
    if (m_dataVersion >= 0) {
        try {
            changedElsewhere = m_writtenElsewhere
                || scalar(QStringLiteral("PRAGMA data_version")).toNumber() != double(m_dataVersion);
        } catch (const Error&) {
        }
        header = fileHeader(m_db);
    }
    sqlite3_close_v2(m_db);
    if (m_dataVersion >= 0)
        recordClose(changedElsewhere, header);
}

int Database::onCommit(void* database)
{
    t_committed = static_cast<Database*>(database);
    return 0;
}

void Database::recordCommit()
{
    if (m_dataVersion < 0 || m_writtenElsewhere)
        return;
    try {
        m_writtenElsewhere = scalar(QStringLiteral("PRAGMA data_version")).toNumber() != double(m_dataVersion);
    } catch (const Error&) {
        m_writtenElsewhere = true;
    }
    recordClose(m_writtenElsewhere, fileHeader(m_db));
}

void Database::recordClose(bool changedElsewhere, const QByteArray& header)
{
    const QString record = closeRecordPath(m_path);
    if (changedElsewhere || header.size() < 100) {
        QFile::remove(record);
        return;
    }
    // A record that cannot be written (a read-only folder) only costs a rebuild next time.
    QFile file(record);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(header.toHex() + ' ' + fileStamp(m_path) + ' ' + QByteArray::number(m_otherRules ? 0 : kDataRules)
                   + '\n');
}

void Database::rulesKept()
{
    m_otherRules = false;
    if (m_dataVersion >= 0 && !m_writtenElsewhere)
        recordClose(false, fileHeader(m_db));
}

void Database::checkMarks(const QByteArray& stamp)
{
    // The record: the header in hexadecimal, the file's stamp, then the rules the file was
    // kept by (a record of an earlier program has none).
    QFile record(closeRecordPath(m_path));
    const QList<QByteArray> parts = record.open(QIODevice::ReadOnly) ? record.readAll().trimmed().split(' ')
                                                                     : QList<QByteArray>();
    const QByteArray recorded = parts.size() == 2 || parts.size() == 3 ? QByteArray::fromHex(parts[0]) : QByteArray();
    m_needsRebuild = scalar(QStringLiteral("PRAGMA application_id")).toNumber() != kApplicationId
                     || scalar(QStringLiteral("PRAGMA user_version")).toNumber() != foldingVersion()
                     || recorded.size() < 100 || recorded != fileHeader(m_db) || stamp.isEmpty()
                     || parts[1] != stamp;
    m_otherRules = m_needsRebuild || parts.size() != 3 || parts[2] != QByteArray::number(kDataRules);
}

void Database::rebuildIndexes(const Progress& progress)
{
    // Every index that orders by NOCASE (what REINDEX NOCASE rebuilds), one at a time, with the
    // rows of its table, so that the rebuild can tell how far it has gone.
    struct Index {
        QString name;
        long long rows;
    };
    std::vector<Index> indexes;
    long long total = 0;
    for (const auto& row : rows(QStringLiteral(
             "select i.name, i.tbl_name from sqlite_master i where i.type = 'index' and exists "
             "(select 1 from pragma_index_xinfo(i.name) x where x.key and x.coll = 'NOCASE' collate nocase) "
             "order by i.tbl_name, i.name"))) {
        const long long count = static_cast<long long>(
            scalar(QStringLiteral("select count(*) from ") + detail::quoteIdentifier(row[1].toText())).toNumber());
        indexes.push_back({row[0].toText(), count});
        total += count;
    }
    RowsProgress told(*this, total, progress);
    for (const Index& index : indexes)
        told.step(index.rows, [&] { runSql(QStringLiteral("REINDEX ") + detail::quoteIdentifier(index.name)); });
}

long long detail::rowsReached(long long steps, double stepsPerRow, long long rows)
{
    // Indexes rebuilt in fewer steps than the handler counts show no rate at all.
    constexpr double kDefaultStepsPerRow = 10.0;
    if (steps <= 0 || rows <= 0)
        return 0;
    const double rate = stepsPerRow > 0 && std::isfinite(stepsPerRow) ? stepsPerRow : kDefaultStepsPerRow;
    const double guessed = double(steps) / rate;
    return guessed >= double(rows) ? rows : static_cast<long long>(guessed);
}

void Database::acceptFile(const Progress& progress)
{
    if (m_needsRebuild) {
        Transaction unit(*this);
        rebuildIndexes(progress);
        runSql(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
        runSql(QStringLiteral("PRAGMA user_version = %1").arg(foldingVersion()));
        unit.commit();
        m_needsRebuild = false;
    }
    m_dataVersion = static_cast<long long>(scalar(QStringLiteral("PRAGMA data_version")).toNumber());
    m_writtenElsewhere = false;
    recordClose(false, fileHeader(m_db));
}

bool Database::isReadOnly() const
{
    return sqlite3_db_readonly(m_db, "main") == 1;
}

detail::Statement& Database::cachedStatement(const QString& sql)
{
    auto& slot = m_statements[sql];
    if (!slot) {
        if (m_statements.size() > 256) {  // the program's queries are few: this is a safety net
            m_statements.clear();
            return cachedStatement(sql);
        }
        slot = std::make_shared<Statement>(m_db, sql);
    }
    return *slot;
}

std::shared_ptr<Database> Database::open(const QString& path, bool create, Check check)
{
    const std::lock_guard lock(g_openMutex);
    std::erase_if(g_openFiles, [](const auto& entry) { return entry.second.expired(); });
    const QFileInfo info(path);
    const bool existed = info.exists();
    if (!existed && !create)
        throw Error(QStringLiteral("No database file %1").arg(path));
    if (existed) {
        if (const auto found = g_openFiles.find(info.canonicalFilePath()); found != g_openFiles.end())
            if (auto shared = found->second.lock())
                return shared;
    }

    std::shared_ptr<Database> db(new Database(
        openConnection(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0)), path));
    // Each commit of this connection brings the close record up to date (recordCommit).
    sqlite3_commit_hook(db->m_db, &Database::onCommit, db.get());
    // Taken before the first read: a write of this program's cut off by a kill is rolled back
    // by that read, which moves the file's time though the file is again as it last committed.
    const QByteArray stamp = existed ? fileStamp(path) : QByteArray();
    // Reading the schema tells a database from another file before anything is written.
    db->runSql(QStringLiteral("select count(*) from sqlite_master"));
    // The files are copied as files elsewhere: no write-ahead log beside them.
    if (db->scalar(QStringLiteral("PRAGMA journal_mode")).toText().compare(u"delete", Qt::CaseInsensitive) != 0)
        db->runSql(QStringLiteral("PRAGMA journal_mode=DELETE"));
    // A loft's whole file fits: walks over big tables then read no page twice.
    db->runSql(QStringLiteral("PRAGMA cache_size=-65536"));
    if (existed) {
        db->checkMarks(stamp);
        if (check == Check::AtOpen)
            db->acceptFile();
    } else {
        db->runSql(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
        db->runSql(QStringLiteral("PRAGMA user_version = %1").arg(foldingVersion()));
        db->acceptFile();
    }
    g_openFiles[QFileInfo(path).canonicalFilePath()] = db;
    db->m_shared = true;
    return db;
}

std::shared_ptr<Database> Database::openReadOnly(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("No database file %1").arg(path));
    std::shared_ptr<Database> db(new Database(openConnection(path, SQLITE_OPEN_READONLY), path));
    db->runSql(QStringLiteral("select count(*) from sqlite_master"));
    db->runSql(QStringLiteral("PRAGMA cache_size=-65536"));
    return db;
}

void Database::runSql(const QString& sql)
{
    detail::closeStreams(m_db);
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    // Read before the close record is written: its statements would replace SQLite's error.
    const std::optional<Error> failure =
        rc == SQLITE_OK ? std::nullopt : std::optional<Error>(detail::sqlError(m_db, sql));
    detail::recordCommits();
    if (failure)
        throw *failure;
}

void detail::recordCommits()
{
    if (Database* database = std::exchange(t_committed, nullptr))
        database->recordCommit();
}

void Database::schemaChanged()
{
    m_tables.clear();
    ++m_generation;
}

void Database::exec(const QString& sql, const Params& params)
{
    if (params.empty()) {
        runSql(sql);  // may be a script of several statements
    } else {
        Statement statement(m_db, sql);
        statement.bind(params);
        while (statement.step()) {
        }
    }
    schemaChanged();
}

Value Database::scalar(const QString& sql, const Params& params)
{
    Statement statement(m_db, sql);
    statement.bind(params);
    if (!statement.step())
        return {};
    const Value value = statement.column(0);
    statement.reset();
    return value;
}

std::vector<std::vector<Value>> Database::rows(const QString& sql, const Params& params)
{
    Statement statement(m_db, sql);
    statement.bind(params);
    std::vector<std::vector<Value>> result;
    while (statement.step()) {
        std::vector<Value> row;
        row.reserve(statement.columnCount());
        for (int c = 0; c < statement.columnCount(); ++c)
            row.push_back(statement.column(c));
        result.push_back(std::move(row));
    }
    return result;
}

Rows Database::query(const QString& sql, const Params& params)
{
    auto statement = std::make_unique<Statement>(m_db, sql);
    statement->bind(params);
    return Rows(std::move(statement));
}

Rows::Rows(std::unique_ptr<Statement> statement) : m_statement(std::move(statement)) {}
Rows::Rows(Rows&&) noexcept = default;
Rows& Rows::operator=(Rows&&) noexcept = default;
Rows::~Rows() = default;

bool Rows::next()
{
    if (!m_statement->step())
        return false;
    if (m_kinds.empty())
        for (int c = 0; c < m_statement->columnCount(); ++c)
            m_kinds.push_back(int(m_statement->declaredKind(c)));
    return true;
}

int Rows::columnCount() const
{
    return m_statement->columnCount();
}

Value Rows::value(int column) const
{
    if (column < 0 || size_t(column) >= m_kinds.size())
        throw Error(QStringLiteral("No column %1 in the row").arg(column));
    return m_statement->column(column, detail::ColumnKind(m_kinds[size_t(column)]));
}

QString Rows::text(int column) const
{
    // A text column's value is its text: no Value to make and copy out of.
    if (column >= 0 && size_t(column) < m_kinds.size() && m_kinds[size_t(column)] == int(detail::ColumnKind::Text))
        return m_statement->text(column);
    return value(column).toText();
}

std::string_view Rows::utf8(int column) const
{
    if (column < 0 || size_t(column) >= m_kinds.size())
        throw Error(QStringLiteral("No column %1 in the row").arg(column));
    return m_statement->utf8(column);
}

std::shared_ptr<const TableInfo> Database::tableInfo(const QString& table) const
{
    const QString key = table.toCaseFolded();
    if (const auto found = m_tables.constFind(key); found != m_tables.constEnd())
        return *found;

    Statement find(m_db, QStringLiteral(
        "select name from sqlite_master where type = 'table' and name = ? collate nocase"));
    find.bind({table});
    if (!find.step())
        throw Error(QStringLiteral("No table %1 in %2").arg(table, m_path));
    auto info = std::make_shared<TableInfo>();
    info->name = find.column(0, detail::ColumnKind::Text).toText();
    find.reset();
    info->quoted = detail::quoteIdentifier(info->name);

    Statement columns(m_db, QStringLiteral("select name, type from pragma_table_info(?)"));
    columns.bind({info->name});
    while (columns.step()) {
        info->columns << columns.column(0, detail::ColumnKind::Text).toText();
        info->kinds.push_back(detail::kindOfDeclaredType(columns.column(1, detail::ColumnKind::Text).toText()));
    }
    m_tables.insert(key, info);
    return info;
}

bool Database::hasTable(const QString& table) const
{
    try {
        tableInfo(table);
        return true;
    } catch (const Error&) {
        return false;
    }
}

QStringList Database::columns(const QString& table) const
{
    try {
        return tableInfo(table)->columns;
    } catch (const Error&) {
        return {};
    }
}

long long Database::changeCount() const
{
    return sqlite3_total_changes64(m_db) + m_generation;
}

long long Database::storeGeneration()
{
    const std::lock_guard lock(g_openMutex);
    long long generation = g_letGo;
    for (const auto& [file, open] : g_openFiles)
        if (const std::shared_ptr<Database> database = open.lock())
            generation += database->changeCount();
    return generation;
}

void Database::backupTo(const QString& targetPath)
{
    const QFileInfo target(targetPath);
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        throw Error(QStringLiteral("No existe la carpeta %1").arg(QDir::toNativeSeparators(folder.path())),
                    Error::Cause::Other, targetPath);

    // Written beside the target and renamed over it: a failure leaves the old copy, and nothing
    // of its own (the copy's journal included).
    QByteArray temporary = QFile::encodeName(folder.filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    const int made = ::mkstemp(temporary.data());
    if (made < 0) {
        const int code = errno;
        throw Error(QStringLiteral("No se puede escribir en %1: %2")
                        .arg(QDir::toNativeSeparators(folder.path()), QString::fromLocal8Bit(std::strerror(code))),
                    causeOfSystemError(code), targetPath);
    }
    ::close(made);
    const QString temporaryPath = QFile::decodeName(temporary);
    struct Leftovers {
        QString path;
        bool kept = false;
        ~Leftovers()
        {
            if (!kept)
                removeDatabaseFiles(path);
        }
    } leftovers{temporaryPath};

    {
        ConnectionCloser copy;
        int rc = sqlite3_open_v2(QFile::encodeName(temporaryPath).constData(), &copy.db,
                                 SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = copyDatabase(copy.db, m_db);
        if (rc != SQLITE_OK)
            throw detail::sqlError(copy.db, QStringLiteral("Copia de %1").arg(targetPath));
    }

    const auto permissions = target.exists()
        ? QFile::permissions(targetPath)
        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
              | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(temporaryPath, permissions);
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporaryPath).toStdString(),
                            QFile::encodeName(target.absoluteFilePath()).toStdString(), error);
    if (error)
        throw Error(QStringLiteral("No se puede escribir %1: %2")
                        .arg(targetPath, QString::fromStdString(error.message())),
                    causeOfSystemError(error.value()), targetPath);
    leftovers.kept = true;
}

namespace {

// Runs a statement over many rows in a few parts: statement(tuples) is its text for a list of
// "(?, ?, ...)" tuples, values holds the rows one after another, width values each.
void inParts(Database& database, int width, const Params& values, const std::function<QString(const QString&)>& statement)
{
    constexpr int kRowsPerStatement = 500;
    const int rows = int(values.size()) / width;
    const QString tuple = u'(' + QStringLiteral("?, ").repeated(width - 1) + QStringLiteral("?)");
    for (int first = 0; first < rows; first += kRowsPerStatement) {
        const int count = std::min(kRowsPerStatement, rows - first);
        QStringList tuples;
        for (int i = 0; i < count; ++i)
            tuples << tuple;
        database.exec(statement(tuples.join(u',')),
                      Params(values.begin() + first * width, values.begin() + (first + count) * width));
    }
}

}  // namespace

void updateRows(Database& database, const QString& table, const QString& assignments, int width,
                const Params& values)
{
    const QString quoted = detail::quoteIdentifier(table);
    inParts(database, width, values, [&](const QString& tuples) {
        return QStringLiteral("update %1 set %2 from (values %3) as v where %1.rowid = v.column1")
            .arg(quoted, assignments, tuples);
    });
}

void insertRows(Database& database, const QString& table, const QStringList& columns,
                const std::vector<std::vector<Value>>& rows)
{
    Params values;
    values.reserve(rows.size() * size_t(columns.size()));
    for (const auto& row : rows)
        values.insert(values.end(), row.begin(), row.end());
    QStringList quoted;
    for (const QString& column : columns)
        quoted << detail::quoteIdentifier(column);
    const QString head = QStringLiteral("insert into %1 (%2) values ")
                             .arg(detail::quoteIdentifier(table), quoted.join(QStringLiteral(", ")));
    inParts(database, int(columns.size()), values, [&](const QString& tuples) { return head + tuples; });
}

// ---- TextFunction --------------------------------------------------------------------------

struct TextFunction::State {
    TextFunction::Rule rule;  // empty between uses: the argument is given back
    TextFunction::Utf8Rule utf8Rule;
    bool hasLast = false;
    std::string lastIn, lastOut;  // kept between rows: their room is used again
    std::pair<sqlite3*, QByteArray> key;
};

namespace {

// The functions registered, by connection and name; SQLite ends each with its connection.
std::recursive_mutex g_functionsMutex;  // a failed registration ends its state at once
std::map<std::pair<sqlite3*, QByteArray>, TextFunction::State*> g_functions;

void endTextFunction(void* data)
{
    auto* state = static_cast<TextFunction::State*>(data);
    {
        const std::lock_guard lock(g_functionsMutex);
        g_functions.erase(state->key);
    }
    delete state;
}

void callTextFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    auto* state = static_cast<TextFunction::State*>(sqlite3_user_data(context));
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT || !state->rule) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    const std::string_view in = utf8Of(argv[0]);
    if (!state->hasLast || state->lastIn != in) {
        state->lastIn.assign(in);
        if (!state->utf8Rule || !state->utf8Rule(in, state->lastOut)) {
            const QByteArray out = state->rule(QString::fromUtf8(in.data(), qsizetype(in.size()))).toUtf8();
            state->lastOut.assign(out.constData(), size_t(out.size()));
        }
        state->hasLast = true;
    }
    sqlite3_result_text(context, state->lastOut.data(), int(state->lastOut.size()), SQLITE_TRANSIENT);
}

}  // namespace

TextFunction::TextFunction(Database& db, const QString& name, Rule rule, Utf8Rule utf8Rule)
{
    const std::lock_guard lock(g_functionsMutex);
    const std::pair<sqlite3*, QByteArray> key{db.handle(), name.toUtf8()};
    auto found = g_functions.find(key);
    if (found == g_functions.end()) {
        auto* state = new State{{}, {}, false, {}, {}, key};
        if (sqlite3_create_function_v2(db.handle(), key.second.constData(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       state, callTextFunction, nullptr, nullptr, endTextFunction)
            != SQLITE_OK)
            throw detail::sqlError(db.handle(), QStringLiteral("Registering the function %1").arg(name));
        found = g_functions.emplace(key, state).first;
    }
    m_state = found->second;
    m_state->rule = std::move(rule);
    m_state->utf8Rule = std::move(utf8Rule);
    m_state->hasLast = false;
}

TextFunction::~TextFunction()
{
    m_state->rule = {};
    m_state->utf8Rule = {};
    m_state->hasLast = false;
}

// ---- StepTicks -----------------------------------------------------------------------------

StepTicks::StepTicks(Database& db, int steps, std::function<void()> tick) : m_db(db), m_tick(std::move(tick))
{
    sqlite3_progress_handler(m_db.handle(), steps, [](void* data) {
        // Nothing may be thrown through the engine: a failing tick stops the statement instead.
        try {
            (*static_cast<std::function<void()>*>(data))();
            return 0;
        } catch (...) {
            return 1;
        }
    }, &m_tick);
}

StepTicks::~StepTicks()
{
    sqlite3_progress_handler(m_db.handle(), 0, nullptr, nullptr);
}

// ---- RowsProgress --------------------------------------------------------------------------

RowsProgress::RowsProgress(Database& db, long long totalRows, Database::Progress progress)
    : m_db(db), m_total(totalRows), m_progress(std::move(progress))
{
}

void RowsProgress::step(long long rows, const std::function<void()>& work)
{
    constexpr int kSteps = 4096;
    long long steps = 0;
    {
        std::optional<StepTicks> ticks;
        if (m_progress) {
            const double stepsPerRow = m_done > 0 ? double(m_stepsDone) / double(m_done) : 0.0;
            ticks.emplace(m_db, kSteps, [&, stepsPerRow] {
                steps += kSteps;
                m_progress(m_done + detail::rowsReached(steps, stepsPerRow, rows), m_total);
            });
        }
        work();
    }
    m_done += rows;
    m_stepsDone += steps;
    if (m_progress)
        m_progress(m_done, m_total);
}

// ---- Transaction ---------------------------------------------------------------------------

Transaction::Transaction(Database& db)
    : m_db(db), m_name(QStringLiteral("unit%1").arg(db.m_savepointDepth + 1))
{
    m_db.runSql(QStringLiteral("SAVEPOINT ") + m_name);
    ++m_db.m_savepointDepth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_db.runSql(QStringLiteral("ROLLBACK TO ") + m_name);
        m_db.runSql(QStringLiteral("RELEASE ") + m_name);
    } catch (const Error& e) {
        qWarning("Transaction rollback: %s", e.what());
    }
    --m_db.m_savepointDepth;
    ++m_db.m_generation;  // rows went back: cached rows are stale
}

void Transaction::commit()
{
    if (m_done)
        throw Error(QStringLiteral("Transaction %1 already committed").arg(m_name));
    m_db.runSql(QStringLiteral("RELEASE ") + m_name);
    m_done = true;
    --m_db.m_savepointDepth;
}

// ---- WriteHold -----------------------------------------------------------------------------

WriteHold::WriteHold(const QString& path) : m_path(path)
{
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("No database file %1").arg(path));
    m_db = openConnection(path, SQLITE_OPEN_READWRITE);
    // Reading the schema tells a database from another file, and holds the read lock.
    const char* begin = sqlite3_db_readonly(m_db, "main") == 1
                            ? "BEGIN; SELECT count(*) FROM sqlite_master"
                            : "BEGIN IMMEDIATE; SELECT count(*) FROM sqlite_master";
    if (sqlite3_exec(m_db, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const Error error = detail::sqlError(m_db, QStringLiteral("Holding %1").arg(path));
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw error;
    }
}

WriteHold::~WriteHold()
{
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

QByteArray WriteHold::state() const
{
    const QByteArray header = fileHeader(m_db);
    const QByteArray stamp = fileStamp(m_path);
    if (header.size() < 100 || stamp.isEmpty())
        throw Error(QStringLiteral("Cannot read the state of %1").arg(m_path));
    // The change counter is bytes 24 to 27 of the header.
    return header.mid(24, 4).toHex() + ' ' + stamp;
}

}  // namespace db
