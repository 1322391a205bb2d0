/*
 * Builds databases in the earlier layout for tests: makeOldLayout creates its tables from a fixed
 * script, toEarlierLayout strips the current layout's columns from an existing file, and
 * fillOldLoft writes rows through insertRow. The rows tie together through names computed the same
 * way each time: rings link parents and results to pigeons, race codes link results to races, and
 * release-point names link races to points.
 */
#include "support/old_layout.h"

#include <QDate>
#include <QFile>
#include <QStringList>

namespace testsupport {

namespace {

// Column 15 of Palomas is estirpem: not the mark of the current layout.
const char* const kOldSchema = R"(
CREATE TABLE Palomas (
  panilla TEXT COLLATE NOCASE, pais TEXT COLLATE NOCASE, psnombre TEXT COLLATE NOCASE,
  psexo TEXT COLLATE NOCASE, pcolor TEXT COLLATE NOCASE, pestirpe TEXT COLLATE NOCASE,
  pestado TEXT COLLATE NOCASE, ptipo TEXT COLLATE NOCASE, pfechanac DATE,
  "paño" TEXT COLLATE NOCASE, ppadre TEXT COLLATE NOCASE, pmadre TEXT COLLATE NOCASE,
  pobserv TEXT COLLATE NOCASE, pbaja TEXT COLLATE NOCASE, estirpep TEXT COLLATE NOCASE,
  estirpem TEXT COLLATE NOCASE);
CREATE INDEX Palomas_panilla ON Palomas (panilla);
CREATE TABLE parejas (
  numero REAL, inicialp TEXT COLLATE NOCASE, anillap TEXT COLLATE NOCASE,
  inicialm TEXT COLLATE NOCASE, anillam TEXT COLLATE NOCASE, nota TEXT COLLATE NOCASE);
CREATE TABLE color (color TEXT COLLATE NOCASE);
CREATE TABLE Concurso (
  codigo TEXT COLLATE NOCASE, suelta TEXT COLLATE NOCASE, provincia TEXT COLLATE NOCASE,
  modalidad TEXT COLLATE NOCASE, enceste TEXT COLLATE NOCASE, fsuelta DATE,
  hsuelta TEXT COLLATE NOCASE, dias INTEGER, amanecer TEXT COLLATE NOCASE,
  atardecer TEXT COLLATE NOCASE, ordenada REAL, abcisa REAL, huso INTEGER, distancia REAL,
  palomar INTEGER, club INTEGER, feder INTEGER, tcesta TEXT COLLATE NOCASE,
  rmarcha TEXT COLLATE NOCASE, tipo TEXT COLLATE NOCASE, tiempo TEXT COLLATE NOCASE);
CREATE TABLE coldeta (
  codigo TEXT COLLATE NOCASE, anilla TEXT COLLATE NOCASE, pais TEXT COLLATE NOCASE,
  sexo TEXT COLLATE NOCASE, socio TEXT COLLATE NOCASE, comprobacion TEXT COLLATE NOCASE,
  dia TEXT COLLATE NOCASE, tireal REAL, velocidad REAL, desig1 INTEGER,
  desig2 TEXT COLLATE NOCASE, desig3 TEXT COLLATE NOCASE, nota TEXT COLLATE NOCASE,
  distancia REAL, desviacion1 REAL, palenv INTEGER, nreloj INTEGER, clasifc TEXT COLLATE NOCASE);
CREATE TABLE Psuelta (
  suelta TEXT COLLATE NOCASE, provincia TEXT COLLATE NOCASE, coordx REAL, coordy REAL,
  huso INTEGER, eo TEXT COLLATE NOCASE, distancia REAL, modalidad TEXT COLLATE NOCASE,
  nota TEXT COLLATE NOCASE);
CREATE TABLE config (
  licencia TEXT COLLATE NOCASE, socio TEXT COLLATE NOCASE, calle TEXT COLLATE NOCASE,
  poblacion TEXT COLLATE NOCASE, codpostal TEXT COLLATE NOCASE, provincia TEXT COLLATE NOCASE,
  telefono TEXT COLLATE NOCASE, nclub TEXT COLLATE NOCASE, cclub TEXT COLLATE NOCASE,
  dni TEXT COLLATE NOCASE, correo TEXT COLLATE NOCASE, coma BOOLEAN, salto INTEGER,
  registro TEXT COLLATE NOCASE, licreg TEXT COLLATE NOCASE, confclave TEXT COLLATE NOCASE,
  confcocon BOOLEAN, ordenada REAL, abcisa REAL, huso TEXT COLLATE NOCASE,
  socio2 TEXT COLLATE NOCASE, licencia2 TEXT COLLATE NOCASE, dni2 TEXT COLLATE NOCASE,
  tipe BOOLEAN, bencin BOOLEAN, unicon BOOLEAN, bricon BOOLEAN, licreloj TEXT COLLATE NOCASE,
  papel TEXT COLLATE NOCASE, copia BOOLEAN);
CREATE TABLE enceste (codigo TEXT COLLATE NOCASE, anilla TEXT COLLATE NOCASE);
)";

QString ring(int year, int n)
{
    // A two-digit zero-padded year, then the number unpadded: ring(2005, 7) gives "05-7",
    // ring(2013, 113) gives "13-113".
    return QStringLiteral("%1-%2").arg(year % 100, 2, 10, QChar(u'0')).arg(n);
}

}  // namespace

std::shared_ptr<db::Database> makeOldLayout(const QString& path)
{
    // Removed first so the script runs on a new empty file and not on tables left from an earlier
    // run.
    QFile::remove(path);
    auto database = db::Database::open(path, true);
    database->exec(QString::fromUtf8(kOldSchema));
    return database;
}

void toEarlierLayout(db::Database& database)
{
    for (const char* column : {"paisp", "paism"})
        database.exec(QStringLiteral("alter table Palomas drop column %1").arg(QLatin1String(column)));
    for (const char* column : {"licnac1", "licnac2", "licreg2"})
        database.exec(QStringLiteral("alter table config drop column %1").arg(QLatin1String(column)));
}

void fillOldLoft(db::Database& database, int pigeons, int races, int results)
{
    // Every insert below happens under this one transaction, committed only at the end.
    db::Transaction transaction(database);
    const QStringList colours{"Azul", "Rodado", "Pinto", "Negro", "Rojo"};
    for (const QString& c : colours)
        insertRow(database, "color", {{"color", c}});

    // One release point per 20 races, at least one: 45 races give 2 points, and 0 races still give
    // 1, which also keeps r % points defined below.
    const int points = std::max(1, races / 20);
    for (int p = 0; p < points; ++p)
        insertRow(database, "Psuelta",
                  {{"suelta", QStringLiteral("Suelta %1").arg(p)}, {"provincia", "Toledo"},
                   {"coordx", 400000.0 + p}, {"coordy", 4400000.0 + p}, {"huso", 30},
                   {"distancia", 100000.0 + 1000 * p}, {"modalidad", "Velocidad"}});

    for (int i = 0; i < pigeons; ++i) {
        // Birth years cycle from 2000 to 2019, so pigeon 23 is born in 2003 with ring "03-23";
        // days stop at 28 so every month gives a valid date, and pigeons 0, 7, 14 and so on are
        // BEL.
        const int year = 2000 + i % 20;
        OldRow row{{"panilla", ring(year, i)}, {"pais", i % 7 ? "ESP" : "BEL"},
                   {"psexo", i % 2 ? "Hembra" : "Macho"}, {"pcolor", colours[i % colours.size()]},
                   {"pestado", "Disponible"}, {"ptipo", "Viajera"},
                   {"pfechanac", QDate(year, 1 + i % 12, 1 + i % 28)}, {"paño", QString::number(year)},
                   {"pobserv", "Observaciones"}};
        // The first two pigeons have no parents; pigeon i gets i-2 as father and i-1 as mother,
        // their rings rebuilt with the same year rule so they match stored rows: pigeon 5 gets
        // "03-3" and "04-4".
        if (i >= 2) {
            row.push_back({"ppadre", ring(2000 + (i - 2) % 20, i - 2)});
            row.push_back({"pmadre", ring(2000 + (i - 1) % 20, i - 1)});
        }
        insertRow(database, "Palomas", row);
    }

    // Codes run C0000, C0001 and on; each race takes release point r % points by the same "Suelta
    // %1" name, and its date falls from April to August.
    for (int r = 0; r < races; ++r)
        insertRow(database, "Concurso",
                  {{"codigo", QStringLiteral("C%1").arg(r, 4, 10, QChar(u'0'))},
                   {"suelta", QStringLiteral("Suelta %1").arg(r % points)},
                   {"fsuelta", QDate(2000 + r % 20, 4 + r % 5, 1 + r % 28)}, {"hsuelta", "08:00"},
                   {"dias", 1}, {"huso", 30}, {"distancia", 150000.0}, {"palomar", 1}, {"club", 30},
                   {"feder", 200}, {"tipo", "Social"}});

    // Results go round-robin over races and pigeons: with 3 races and 5 pigeons, result 7 goes to
    // C0001 with ring "02-2". With no races or no pigeons the max keeps the modulo defined, and
    // every result then names C0000 or "00-0".
    for (int i = 0; i < results; ++i) {
        const int r = i % std::max(1, races);
        const int p = i % std::max(1, pigeons);
        insertRow(database, "coldeta",
                  {{"codigo", QStringLiteral("C%1").arg(r, 4, 10, QChar(u'0'))},
                   {"anilla", ring(2000 + p % 20, p)}, {"pais", "ESP"}, {"sexo", "M"},
                   {"comprobacion", "10:15:20"}, {"dia", "1"}, {"tireal", 135.5},
                   {"velocidad", 1234.567}, {"desig1", 1 + i % 50}, {"palenv", 20},
                   {"distancia", 150000.0}, {"nreloj", 1}});
    }

    // A single config row, with only these three fields set.
    insertRow(database, "config", {{"licencia", "123"}, {"socio", "Socio"}, {"salto", 66}});
    transaction.commit();
}

}  // namespace testsupport
