#include "loftformat/loftformat.h"

#include <QRegularExpression>

namespace loftformat {

namespace {

// The statements of a script, without their comment lines.
QStringList statements(const QString& script)
{
    QStringList result;
    // Each ";" ends a statement; comment lines are dropped before trimming, so a statement of only
    // comments and blanks yields nothing.
    for (const QString& statement : script.split(u';')) {
        QStringList lines;
        for (const QString& line : statement.split(u'\n'))
            if (!line.trimmed().startsWith(QStringLiteral("--")))
                lines << line;
        const QString sql = lines.join(u'\n').trimmed();
        if (!sql.isEmpty())
            result << sql;
    }
    return result;
}

bool isIndex(const QString& statement)
{
    // Only text beginning with CREATE INDEX counts, so every other statement goes with the tables.
    return statement.startsWith(QStringLiteral("CREATE INDEX"), Qt::CaseInsensitive);
}

std::vector<Table> tablesOf(const QString& script)
{
    // Group 1 takes an optional double quote that must close the name too, so "Palomas" and
    // Palomas both give Palomas; group 3 runs from the first "(" to the final ")", across lines.
    static const QRegularExpression table(QStringLiteral(R"(^CREATE TABLE\s+("?)(\w+)\1\s*\((.*)\)$)"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    std::vector<Table> tables;
    for (const QString& statement : statements(script)) {
        const QRegularExpressionMatch m = table.match(statement);
        if (!m.hasMatch())
            continue;
        Table t{m.captured(2), {}};
        // Each comma-separated part gives its first word, unquoted, as a column name: "pais" TEXT
        // NOT NULL gives pais.
        for (const QString& column : m.captured(3).split(u','))
            t.columns << column.trimmed().section(u' ', 0, 0).remove(u'"');
        tables.push_back(t);
    }
    return tables;
}

}  // namespace

void runScript(db::Database& database, const QString& script)
{
    for (const QString& sql : statements(script))
        database.exec(sql);
}

void makeTables(db::Database& database)
{
    for (const QString& sql : statements(schemaText()))
        if (!isIndex(sql))
            database.exec(sql);
}

void makeIndexes(db::Database& database)
{
    for (const QString& sql : statements(schemaText()))
        if (isIndex(sql))
            database.exec(sql);
}

const std::vector<Table>& currentLayout()
{
    // Parsed on the first call and kept for the rest of the run.
    static const std::vector<Table> tables = tablesOf(schemaText());
    return tables;
}

const std::vector<Table>& earlierLayout()
{
    static const std::vector<Table> tables{
        {"color", {"color"}},
        {"parejas", {"inicialp", "inicialm", "anillap", "anillam", "nota", "numero"}},
        {"Palomas", {"ppadre", "pmadre", "pobserv", "panilla", "psnombre", "pais", "psexo", "pcolor", "pestado",
                     "pfechanac", "pestirpe", "ptipo", "estirpep", "estirpem", QStringLiteral("paño"), "pbaja"}},
        {"Concurso", {"codigo", "suelta", "provincia", "modalidad", "enceste", "ordenada", "abcisa", "huso",
                      "distancia", "palomar", "club", "feder", "amanecer", "atardecer", "dias", "hsuelta",
                      "fsuelta", "tcesta", "rmarcha", "tipo", "tiempo"}},
        {"coldeta", {"anilla", "codigo", "pais", "sexo", "comprobacion", "desviacion1", "velocidad", "tireal",
                     "desig1", "desig2", "desig3", "palenv", "dia", "nota", "socio", "distancia"}},
        {"Psuelta", {"coordx", "coordy", "provincia", "modalidad", "nota", "distancia", "suelta", "huso"}},
        {"config", {"licencia", "socio", "calle", "poblacion", "codpostal", "provincia", "telefono", "nclub",
                    "cclub", "dni", "correo", "coma", "salto", "registro", "licreg", "confclave", "confcocon",
                    "ordenada", "abcisa", "huso", "socio2", "licencia2", "dni2", "tipe", "bencin", "unicon",
                    "bricon", "licreloj", "papel", "copia"}},
    };
    return tables;
}

QString firstMissing(db::Database& database, const std::vector<Table>& tables, const QString& schema)
{
    for (const Table& t : tables) {
        QStringList columns;
        const QString sql = QStringLiteral("select name from pragma_table_info(?, ?)");
        for (const auto& row : database.rows(sql, {t.name, schema}))
            columns << row[0].toText();
        if (columns.isEmpty())
            return t.name;
        // Names compare without case, so an expected pais matches a stored PAIS; the first miss
        // comes back as table.column.
        for (const QString& c : t.columns)
            if (!columns.contains(c, Qt::CaseInsensitive))
                return t.name + u'.' + c;
    }
    return QString();
}

QString layoutMark(db::Database& database)
{
    const QStringList columns = database.columns(QStringLiteral("Palomas"));
    // Index 15 is the sixteenth column; fewer than sixteen columns give "".
    return columns.size() > 15 ? columns[15] : QString();
}

Layout layoutOf(db::Database& database)
{
    // The mark only chooses the list to check: a database marked paisp that lacks a current column
    // is Unknown, never Earlier.
    if (layoutMark(database) == u"paisp")
        return firstMissing(database, currentLayout()).isEmpty() ? Layout::Current : Layout::Unknown;
    // Any other mark, "" included, is checked against the earlier list.
    return firstMissing(database, earlierLayout()).isEmpty() ? Layout::Earlier : Layout::Unknown;
}

QString tempFolder(const QString& programFolder)
{
    return programFolder + QStringLiteral("/QMTemp");
}

QString updatePendingMark(const QString& programFolder)
{
    // Built from tempFolder, so the mark sits inside the backup folder.
    return tempFolder(programFolder) + QStringLiteral("/actualizacion-sin-terminar");
}

QString installerLock(const QString& programFolder)
{
    return programFolder + QStringLiteral("/Datos/.Carvolin.lock");
}

}  // namespace loftformat
