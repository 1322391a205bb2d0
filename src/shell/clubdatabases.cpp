/*
 * Creates a club's three empty database files, each from a fixed list of tables whose columns are
 * given as Field entries. makeClubDatabases pairs each file name with its table list and hands
 * them to makeDatabase in turn. makeDatabase skips a file that is already there, creates every
 * table inside one transaction, and deletes the file if any statement fails. columnSql turns each
 * Field into its column declaration. Several tables reuse slices of one static club field list, so
 * changing that list reshapes those tables too.
 */
#include "shell/clubdatabases.h"

#include "platform/db/database.h"
#include "platform/sys/sys.h"

#include <QDir>
#include <QFile>
#include <vector>

namespace shell {

namespace {

// A field of the club layout: a text of at most `length` characters, or one of the kinds below.
struct Field {
    const char* name;
    const char* kind;  // "text", "long", "double" or "yesno"
    // Used only by text fields; the other kinds leave it at 0 and columnSql ignores it.
    int length = 0;
};

// Becomes one CREATE TABLE statement, with its columns in the order of fields.
struct Table {
    const char* name;
    std::vector<Field> fields;
};

const std::vector<Field>& clubFields()
{
    // Built once, on the first call. clubSlice and yearTables copy from it, so the order here sets
    // the column order of Club, concurso and coldeta.
    static const std::vector<Field> fields = {
        {"Ccodigo", "text", 4},     {"cNombre", "text", 50},    {"ctelefono", "text", 9},
        {"ccodfed", "text", 2},     {"ccalle", "text", 50},     {"cpoblacion", "text", 50},
        {"cprovincia", "text", 50}, {"ccodpostal", "text", 5},  {"cobser", "text", 50},
        {"anillas", "long"},        {"cdni", "text", 10},       {"czona", "text", 1},
        {"csocio", "long"},         {"cfax", "text", 9},        {"ccorreo", "text", 50},
        {"cnombrea", "text", 15},
    };
    return fields;
}

// Fields first..last (0-based, inclusive) of the club table.
std::vector<Field> clubSlice(size_t first, size_t last)
{
    // Both bounds index the 16 club fields, so last must be below 16. For example, clubSlice(2,
    // 14) gives the 13 fields ctelefono to ccorreo.
    return {clubFields().begin() + first, clubFields().begin() + last + 1};
}

std::vector<Table> yearTables()
{
    // coldeta starts with its own code and name, then takes club fields 2 to 14, which makes 15
    // columns in all.
    std::vector<Field> coldeta = {{"codigo", "text", 4}, {"Nombre", "text", 50}};
    for (const Field& f : clubSlice(2, 14))
        coldeta.push_back(f);
    // The tables are created in this order. concurso takes club fields 0 to 14, so it has every
    // club field but the last one, cnombrea.
    return {
        {"Club", clubFields()},
        {"Socios",
         {{"slicencia", "text", 5},   {"sNombre", "text", 50},        {"sdni", "text", 10},
          {"sclub", "text", 4},       {"santiguedad", "text", 10},    {"sdomicilio", "text", 50},
          {"spoblacion", "text", 50}, {"sprovincia", "text", 25},     {"scodpostal", "text", 5},
          {"stelefono", "text", 10},  {"scategoria", "text", 10},     {"sordenada", "double"},
          {"sabcisa", "double"},      {"snreloj", "text", 10},        {"slicenreloj", "text", 3},
          {"snombclu", "text", 50},   {"shuso", "text", 2},           {"sordenadl", "double"},
          {"sabcisl", "double"},      {"anillas", "long"},            {"snotanden", "text", 50},
          {"sobservaciones", "text", 50}, {"scenso", "text", 2},      {"slitanden", "text", 5},
          {"sfax", "text", 9},        {"scoelect", "text", 50},       {"stelefon1", "text", 10},
          {"stelefon2", "text", 10},  {"stipo1", "text", 1},          {"stipo2", "text", 1},
          {"stipo3", "text", 1},      {"stipo4", "text", 1},          {"spaloma", "long"}}},
        {"Palomas",
         {{"psocio", "text", 5}, {"pclub", "text", 4}, {"psexo", "text", 10},
          {"pcolor", "text", 25}, {"ppadre", "text", 10}, {"pmadre", "text", 10},
          {"pobserv", "text", 50}, {"panilla", "text", 10}, {"psnombre", "text", 50},
          {"pfechanac", "text", 10}, {"pais", "text", 3}}},
        {"concurso", clubSlice(0, 14)},
        {"palclub",
         {{"pcccodigo", "text", 4}, {"pcclub", "text", 4}, {"pcpaloma", "long"},
          {"pcnsocio", "long"}, {"pctice", "text", 5}, {"pcrema", "text", 5}}},
        {"coldeta", coldeta},
    };
}

std::vector<Table> clockTables()
{
    // Reltipe and Relunikon are both made with this same five-column layout.
    const std::vector<Field> region = {{"Ta", "text", 2}, {"Club", "text", 2}, {"Region", "text", 3},
                                       {"rutat", "text", 50}, {"tclub", "text", 4}};
    return {
        {"Reltipe", region},
        {"Relbenci", {{"Rutab", "text", 50}, {"bClub", "text", 4}}},
        {"Relunikon", region},
    };
}

std::vector<Table> configTables()
{
    return {{"Config",
             {{"Confclave", "text", 3},  {"confano", "text", 4},     {"confnosist", "text", 50},
              {"conflanbert", "yesno"},  {"confutm", "yesno"},       {"confpapel", "text", 10},
              {"confsalto", "text", 5},  {"confdesE", "text", 1},    {"confdes1", "text", 1},
              {"confdes2", "text", 1},   {"conflistad", "yesno"},    {"confmsdos", "text", 50},
              {"conftipo", "yesno"},     {"confcoclu", "yesno"},     {"confcosoc", "yesno"},
              {"confcocon", "yesno"},    {"confnoclu", "yesno"},     {"confnosoc", "yesno"},
              {"confnocon", "yesno"}}}};
}

// The column declaration of a field; a text keeps its length in the declared type, and compares
// without regard to letter case as every text of the program does.
QString columnSql(const Field& f)
{
    const QString kind = QString::fromLatin1(f.kind);
    QString type;
    // Any kind other than text, long or double, yesno included, falls through to BOOLEAN. For
    // example, {"cNombre", "text", 50} gives "cNombre" TEXT(50) COLLATE NOCASE.
    if (kind == u"text")
        type = QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(f.length);
    else if (kind == u"long")
        type = QStringLiteral("INTEGER");
    else if (kind == u"double")
        type = QStringLiteral("REAL");
    else
        type = QStringLiteral("BOOLEAN");
    return u'"' + QString::fromLatin1(f.name) + QStringLiteral("\" ") + type;
}

// Makes one database with its tables unless its file is there already; true when made.
bool makeDatabase(const QString& folder, const QString& name, const std::vector<Table>& tables)
{
    const QString fileName = name + QStringLiteral(".mdb");
    // Returning false keeps the existing file as it is and leaves it out of the returned paths.
    if (sys::fileExists(folder, fileName))
        return false;
    const QString path = QDir(folder).filePath(fileName);
    try {
        auto database = db::Database::open(path, true);
        // Every table is committed together, once the loop has created them all.
        db::Transaction work(*database);
        for (const Table& table : tables) {
            QStringList columns;
            for (const Field& f : table.fields)
                columns << columnSql(f);
            database->exec(QStringLiteral("CREATE TABLE \"%1\" (%2)")
                               .arg(QString::fromLatin1(table.name), columns.join(QStringLiteral(", "))));
        }
        work.commit();
    } catch (const db::Error&) {
        // The half-made file is deleted before the error is passed on. Databases made earlier by
        // the same makeClubDatabases call stay on disk, but their paths are not returned.
        QFile::remove(path);
        throw;
    }
    return true;
}

}  // namespace

QString clubYearDatabaseName(const QDate& today)
{
    // The year is taken modulo 100 and padded to two digits, so a year ending in 07 gives Pal07.
    return QStringLiteral("Pal%1").arg(today.year() % 100, 2, 10, QLatin1Char('0'));
}

QStringList makeClubDatabases(const QString& folder, const QDate& today)
{
    QStringList made;
    // A failure stops the loop, so the databases after the failing one are not attempted.
    const std::pair<QString, std::vector<Table>> databases[] = {
        {clubYearDatabaseName(today), yearTables()},
        {QStringLiteral("Reloj"), clockTables()},
        {QStringLiteral("Config"), configTables()},
    };
    for (const auto& [name, tables] : databases)
        if (makeDatabase(folder, name, tables))
            made << QDir(folder).filePath(name + QStringLiteral(".mdb"));
    return made;
}

}  // namespace shell
