#pragma once
// The big loft every benchmark runs on: twenty years of a busy loft, built once per process
// into a temporary program folder from the shipped schema (one transaction, prepared
// statements; about a second).
//
// Datos/Palomar.mdb holds:
//   Palomas   20,000 pigeons, 1,000 born in each year 2006..2025. Pigeon i has the ring
//             ring(i) ("yy-number", numeric ring rule), paño = its year, pfechanac in that year,
//             psexo alternating "Macho" (even i) / "Hembra" (odd i), pcolor one of colours(),
//             pestirpe one of 12 strains, pais "ESP" (1 in 20 "BEL"), psnombre empty for 1 in
//             4. ppadre/pmadre: rings of a male and a female born 1..4 years before (empty for
//             the first year), paisp/paism "ESP". ptipo "Viajera", 1 in 10 "Reproductor",
//             "Pichon" in the last year. pestado "Disponible" mostly; older birds also
//             "Extraviada", "Muerta" (with pbaja), "Cedida". pobserv set for 1 in 8.
//   color     colours().size() colours.
//   Psuelta   kReleasePoints points (accented names) around the loft, south-west to south-east,
//             one in four turned west and one in four east; coordx/coordy in metres in the point's
//             own zone: huso "29" west of 6° W (12 points), "31" (eo "E") east of Greenwich (10),
//             else "30"; eo "O". distancia is the straight line between the stored coordinates,
//             as stored before points of other zones were carried into the loft's (the start-up
//             measures those again); modalidad by category.
//   concurso  1,000 races, 50 a year between March and September: codigo "yyNN" (4 digits),
//             suelta = a release point's name, fsuelta, hsuelta, dias, palomar/club/feder
//             counts, distancia/modalidad copied from the point, tipo from the four types.
//   coldeta   200,000 results. kBigRaces races (every 20th, from the first) hold kBigRaceRows
//             rows each (a club's whole result: 105 of the loft's pigeons spread among other
//             lofts' rings); the others about 105 rows of the loft's own pigeons of the 5
//             years up to the race. 105,000 rows are the loft's pigeons (about 5 per pigeon).
//             Each row: comprobacion "hh:mm:ss" (1 in 10 empty: not clocked), dia, tireal
//             minutes, velocidad m/min, desig1 placing by velocity, desig2/desig3, distancia.
//   Parejas   2,000 pairs, numero "1".."2000", a male and a female of the same year.
//   enceste   the last race's basketing: 150 rings.
//   config    one record: socio, licencia, address, coordinates of the loft
//             (abcisa = kLoftX, ordenada = kLoftY, huso "30"), salto "66".
// Datos/ortoocaso.mdb is the shipped one.
//
// A benchmark that writes works on a copy (copyTo) so the others keep the loft as built. The
// loft and its copies carry the close record the program leaves: they open as after a normal
// start, without rebuilding their indexes (openProgram refuses one that would).

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace bench {

constexpr int kPigeons = 20000;
constexpr int kFirstYear = 2006;
constexpr int kYears = 20;
constexpr int kPigeonsPerYear = kPigeons / kYears;
constexpr int kRaces = 1000;
constexpr int kResults = 200000;
constexpr int kBigRaces = 50;
constexpr int kBigRaceRows = 2000;
constexpr int kReleasePoints = 60;
constexpr int kPairs = 2000;
constexpr double kLoftX = 440000.0;
constexpr double kLoftY = 4474000.0;
constexpr auto kLicence = "12345";

// The ring of pigeon i (0 <= i < kPigeons), as stored in Palomas.panilla and coldeta.anilla.
QString ring(int i);
// The year pigeon i was born.
inline int birthYear(int i) { return kFirstYear + i / kPigeonsPerYear; }
// The code of race r (0 <= r < kRaces), as stored in concurso.codigo and coldeta.codigo.
QString raceCode(int r);
const QStringList& colours();

// A program folder with Datos/Palomar.mdb and Datos/ortoocaso.mdb. Nothing is left open.
class Loft {
public:
    QString folder() const { return m_dir.path(); }
    QString datos() const { return m_dir.filePath(QStringLiteral("Datos")); }
    QString palomar() const { return datos() + QStringLiteral("/Palomar.mdb"); }
    // Copies Datos/ (every file in it) into target/Datos, made when missing, and opens and
    // closes the copy's Palomar.mdb once as the program does (a copy is another file to it).
    void copyTo(const QString& target) const;

private:
    friend const Loft& bigLoft();
    friend const Loft& emptyLoft();
    explicit Loft(bool big);
    QTemporaryDir m_dir;
};

// Built on first use, kept for the process.
const Loft& bigLoft();
// The shipped empty databases.
const Loft& emptyLoft();

}  // namespace bench
