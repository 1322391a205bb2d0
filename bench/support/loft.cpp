/*
 * Builds the benchmark loft in a temporary folder by copying the shipped empty databases and, for
 * the big loft, filling Palomar.mdb with generated rows inside one transaction. fill drops the
 * file's own indexes, inserts colours, the config record, release points, pigeons, races with
 * their results, pairs and one basketing, then recreates the indexes and commits. Insert keeps one
 * prepared statement per table. Random feeds every varying value from a single seeded sequence, so
 * the rows come out the same on every run as long as its calls keep their order. ring, raceCode
 * and colours give benchmarks the same names the fill stored.
 */
#include "support/loft.h"

#include "common/coordinates.h"
#include "platform/db/database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <cmath>
#include <sqlite3.h>
#include <stdexcept>
#include <variant>
#include <vector>

namespace bench {

namespace {

// A fixed pseudo-random sequence: the loft is the same in every run.
class Random {
public:
    explicit Random(unsigned seed) : m_state(seed) {}
    int below(int n)
    {
        // A linear congruential step whose wraparound of the unsigned state is the modulus.
        m_state = m_state * 1103515245u + 12345u;
        // The low bits of such a step repeat with short periods, so eight are dropped before
        // reducing to 0..n-1; n must be positive.
        return int((m_state >> 8) % unsigned(n));
    }

private:
    unsigned m_state;
};

// An insert statement kept prepared for the whole fill.
class Insert {
public:
    using Field = std::variant<std::nullptr_t, QString, double, long long>;

    // Prepared once and reused for every row of its table; a prepare error throws with SQLite's
    // message.
    Insert(sqlite3* db, const char* sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            fail();
    }
    ~Insert() { sqlite3_finalize(m_stmt); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Binds fields in order to parameters 1, 2, …, each by its held type, then runs the statement
    // once; any result other than SQLITE_DONE throws.
    void run(const std::vector<Field>& fields)
    {
        // Reset keeps the previous bindings, so each call must pass a value for every parameter or
        // it inherits the last row's.
        sqlite3_reset(m_stmt);
        for (size_t i = 0; i < fields.size(); ++i) {
            const int at = int(i) + 1;
            if (const auto* text = std::get_if<QString>(&fields[i])) {
                const QByteArray utf8 = text->toUtf8();
                // SQLITE_TRANSIENT makes SQLite take its own copy, since utf8 dies at the end of
                // this block.
                sqlite3_bind_text(m_stmt, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else if (const auto* number = std::get_if<double>(&fields[i])) {
                sqlite3_bind_double(m_stmt, at, *number);
            } else if (const auto* whole = std::get_if<long long>(&fields[i])) {
                sqlite3_bind_int64(m_stmt, at, *whole);
            } else {
                // The remaining alternative is std::nullptr_t, stored as SQL NULL.
                sqlite3_bind_null(m_stmt, at);
            }
        }
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            fail();
    }

private:
    // Shared by prepare and step errors, so every failure names the bench loft and SQLite's
    // message.
    [[noreturn]] void fail() { throw std::runtime_error(std::string("bench loft: ") + sqlite3_errmsg(m_db)); }
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// ISO form, e.g. 2006-03-01.
QString isoDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Zero-padded to two digits: 7 gives "07", 2025 % 100 gives "25".
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Twelve strains, picked at random for a pigeon and by index for its parents' strains.
const QStringList kStrains = {QStringLiteral("Janssen"),   QStringLiteral("Van Loon"),  QStringLiteral("Delbar"),
                              QStringLiteral("Sion"),      QStringLiteral("Stichelbaut"), QStringLiteral("Aarden"),
                              QStringLiteral("Busschaert"), QStringLiteral("Vandenabeele"), QStringLiteral("Gaby"),
                              QStringLiteral("Catrysse"),  QStringLiteral("Bricoux"),   QStringLiteral("Ñorense")};

const QStringList kPlaces = {
    QStringLiteral("Ávila"),      QStringLiteral("Almadén"),   QStringLiteral("Andújar"),  QStringLiteral("Bailén"),
    QStringLiteral("Cáceres"),    QStringLiteral("Córdoba"),   QStringLiteral("Écija"),    QStringLiteral("Jaén"),
    QStringLiteral("León"),       QStringLiteral("Logroño"),   QStringLiteral("Mérida"),   QStringLiteral("Úbeda"),
    QStringLiteral("Talavera"),   QStringLiteral("Zamora"),    QStringLiteral("Burgos"),   QStringLiteral("Soria"),
    QStringLiteral("Teruel"),     QStringLiteral("Huelva"),    QStringLiteral("Sevilla"),  QStringLiteral("Cádiz"),
    QStringLiteral("Badajoz"),    QStringLiteral("Plasencia"), QStringLiteral("Linares"),  QStringLiteral("Motril"),
    QStringLiteral("Almería"),    QStringLiteral("Lorca"),     QStringLiteral("Murcia"),   QStringLiteral("Alcañiz"),
    QStringLiteral("Tudela"),     QStringLiteral("Medina")};

const QStringList kProvinces = {QStringLiteral("Toledo"), QStringLiteral("Ciudad Real"), QStringLiteral("Jaén"),
                                QStringLiteral("Córdoba"), QStringLiteral("Badajoz"), QStringLiteral("León")};

const QStringList kRaceTypes = {QStringLiteral("Entrenamiento"), QStringLiteral("Social"),
                                QStringLiteral("Nac/Feder"), QStringLiteral("Pichon")};

// Picks a category by distance in metres, e.g. 420000 gives "Medio Fondo", and 1000000 or more
// gives "Especial".
QString category(long long metres)
{
    if (metres < 150000)
        return QStringLiteral("Entrenamiento");
    if (metres < 300000)
        return QStringLiteral("Velocidad");
    if (metres < 500000)
        return QStringLiteral("Medio Fondo");
    if (metres < 700000)
        return QStringLiteral("Fondo");
    if (metres < 1000000)
        return QStringLiteral("Gran Fondo");
    return QStringLiteral("Especial");
}

// A release point's name and stored distance, kept so each race can copy them.
struct Point {
    QString name;
    long long distance;
};

// Rows of race r: how many, spread so the total is exactly kResults.
int rowsOfRace(int r)
{
    // Every 20th race (0, 20, 40, …) is big: 50 races of 2000 rows hold 100,000 rows.
    if (r % (kRaces / kBigRaces) == 0)
        return kBigRaceRows;
    constexpr int small = kRaces - kBigRaces;
    constexpr int rest = kResults - kBigRaces * kBigRaceRows;
    const int index = r - r / (kRaces / kBigRaces) - 1;  // 0..small-1 among the small races
    // The 950 small races share the other 100,000: 105 each, with 250 left over, so indices 0..249
    // get 106 rows; race 1 has index 0 and race 21 index 19.
    return rest / small + (index < rest % small ? 1 : 0);
}

void fill(db::Database& database)
{
    sqlite3* db = database.handle();
    // Every varying value below is drawn from this one sequence, so adding, removing or reordering
    // a call to random changes all rows after it.
    Random random(20061);
    // All the inserts and the index drops and re-creates run inside this transaction until commit.
    db::Transaction unit(database);

    // The indexes are made again after the fill: one sort each instead of 200,000 inserts.
    std::vector<QByteArray> indexes;
    {
        sqlite3_stmt* list = nullptr;
        // Automatic indexes have no sql in sqlite_master and are neither dropped nor recreated.
        sqlite3_prepare_v2(db, "select name, sql from sqlite_master where type = 'index' and sql is not null", -1,
                           &list, nullptr);
        while (sqlite3_step(list) == SQLITE_ROW) {
            indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
            const QByteArray drop = "drop index \"" + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(list, 0))) + '"';
            // The vector holds pairs: the create statement at an even position and its drop
            // statement right after it.
            indexes.push_back(drop);
        }
        sqlite3_finalize(list);
        // The drops run only after the listing statement is finalized.
        for (size_t i = 1; i < indexes.size(); i += 2)
            if (sqlite3_exec(db, indexes[i].constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string("bench loft: ") + sqlite3_errmsg(db));
    }

    // One row per entry of colours(), 20 in all.
    for (const QString& colour : colours()) {
        Insert insert(db, "insert into color (color) values (?)");
        insert.run({colour});
    }

    {
        // Fifteen columns are bound, and the last eight are fixed in the statement; ordenada takes
        // kLoftY and abcisa takes kLoftX.
        Insert insert(db, "insert into config (socio, licencia, dni, licreg, calle, poblacion, codpostal, "
                          "provincia, telefono, nclub, cclub, registro, ordenada, abcisa, huso, salto, papel, "
                          "tipe, bencin, unicon, bricon, coma, copia) values "
                          "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '66', 'A4', 0, 0, 0, 0, 1, 0)");
        insert.run({QStringLiteral("JUAN PÉREZ MUÑOZ"), QString::fromLatin1(kLicence), QStringLiteral("12345678Z"),
                    QStringLiteral("M-123"), QStringLiteral("Calle Mayor 1"), QStringLiteral("Getafe"),
                    QStringLiteral("28901"), QStringLiteral("Madrid"), QStringLiteral("916000000"),
                    QStringLiteral("Club Colombófilo Getafe"), QStringLiteral("0123"), QStringLiteral("R-77"), kLoftY,
                    kLoftX, QStringLiteral("30")});
    }

    std::vector<Point> points;
    {
        Insert insert(db, "insert into Psuelta (suelta, provincia, coordx, coordy, huso, eo, distancia, "
                          "modalidad, nota) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int p = 0; p < kReleasePoints; ++p) {
            // There are 30 places for 60 points, so points 30..59 reuse a name with " II", e.g.
            // point 31 is "Almadén II".
            const QString name = kPlaces[p % kPlaces.size()] + (p < kPlaces.size() ? QString() : QStringLiteral(" II"));
            // South-west to south-east of the loft; one in four turned to the west, one in four
            // to the east, so that the farther ones lie in the zones beside the loft's.
            const double turn = p % 4 == 1 ? -1.4 : p % 4 == 3 ? 1.4 : 0;
            // In radians from the loft's easting axis: 4.4 to 5.0 points south-west to south-east,
            // and the turn of 1.4 moves every other point well to either side.
            const double angle = 4.4 + 0.6 * p / kReleasePoints + turn;
            // Since 37 and 60 share no factor, (p * 37) % 60 takes each value 0..59 once, giving
            // radii from 80 km to about 886 km in mixed order; p = 1 gives about 585,667 m.
            const double radius = 80000.0 + 820000.0 * ((p * 37) % kReleasePoints) / kReleasePoints;
            const common::GridPlace inLoftsZone{kLoftX + radius * std::cos(angle), kLoftY + radius * std::sin(angle), 30};
            // Stored in its own zone (29 west of 6° W, 31 east of Greenwich): the one whose
            // central meridian is nearest.
            common::GridPlace place = inLoftsZone;
            // UTM eastings are 500,000 m on the central meridian; the zone 30 place is kept unless
            // zone 29 or 31 is strictly nearer it.
            for (const int zone : {29, 31}) {
                const common::GridPlace there = *common::carried(inLoftsZone, zone);
                if (std::abs(there.x - 500000) < std::abs(place.x - 500000))
                    place = there;
            }
            // Coordinates are stored in whole metres, and the distance is measured from these
            // rounded values.
            const double x = std::round(place.x);
            const double y = std::round(place.y);
            // Measured as the program measured before it carried a point into the loft's zone:
            // the first start after that update measures these points again.
            const long long d = static_cast<long long>(std::floor(std::hypot(kLoftX - x, kLoftY - y)));
            points.push_back({name, d});
            // eo is "E" only for zone 31, and every fifth point (p % 5 == 0) gets the note.
            insert.run({name, kProvinces[p % kProvinces.size()], x, y, QString::number(place.zone),
                        place.zone == 31 ? QStringLiteral("E") : QStringLiteral("O"), double(d), category(d),
                        p % 5 ? QString() : QStringLiteral("Suelta habitual")});
        }
    }

    {
        Insert insert(db, "insert into Palomas (panilla, pais, psnombre, psexo, pcolor, pestirpe, pestado, ptipo, "
                          "pfechanac, \"paño\", ppadre, pmadre, pobserv, pbaja, estirpep, paisp, paism, estirpem) "
                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ESP', 'ESP', ?)");
        // 2025 with the header's constants.
        const int lastYear = kFirstYear + kYears - 1;
        for (int i = 0; i < kPigeons; ++i) {
            const int year = birthYear(i);
            const QString strain = kStrains[random.below(kStrains.size())];
            QString father, mother, fatherStrain, motherStrain;
            if (year > kFirstYear) {
                // Parents are born 1..4 years earlier but never before the first year, e.g. a 2008
                // pigeon draws back from 1..2.
                const int back = 1 + random.below(std::min(4, year - kFirstYear));
                const int base = (year - back - kFirstYear) * kPigeonsPerYear;
                // base is the first pigeon of the parents' year; f is even (a male) and f + 1 the
                // odd female beside it in the same year.
                const int f = base + 2 * random.below(kPigeonsPerYear / 2);
                father = ring(f);
                mother = ring(f + 1);
                fatherStrain = kStrains[f % kStrains.size()];
                motherStrain = kStrains[(f + 1) % kStrains.size()];
            }
            QString state = QStringLiteral("Disponible");
            QString left;
            // Only pigeons born before 2021 can leave: roll 0..3 dies, 4..6 is lost, 7 is given
            // away, and 8..9 stays available.
            if (year < lastYear - 4) {
                const int roll = random.below(10);
                if (roll < 4) {
                    state = QStringLiteral("Muerta");
                    // Days stop at 28, so every month gives a valid date.
                    left = QDate(year + 3, 1 + random.below(12), 1 + random.below(28)).toString(QStringLiteral("dd/MM/yyyy"));
                } else if (roll < 7) {
                    state = QStringLiteral("Extraviada");
                } else if (roll < 8) {
                    state = QStringLiteral("Cedida");
                }
            }
            const QString type = year == lastYear ? QStringLiteral("Pichon")
                : i % 10 == 3                     ? QStringLiteral("Reproductor")
                                                  : QStringLiteral("Viajera");
            // A braced list evaluates its elements left to right, so the random calls for colour
            // and birth date keep a fixed order.
            insert.run({ring(i), i % 20 == 7 ? QStringLiteral("BEL") : QStringLiteral("ESP"),
                        i % 4 == 1 ? QString() : QStringLiteral("Paloma %1").arg(i),
                        i % 2 ? QStringLiteral("Hembra") : QStringLiteral("Macho"),
                        colours()[random.below(colours().size())], strain, state, type,
                        isoDate(QDate(year, 1 + random.below(6), 1 + random.below(28))), QString::number(year),
                        father, mother, i % 8 == 5 ? QStringLiteral("Buena en fondo") : QString(), left, fatherStrain,
                        motherStrain});
        }
    }

    {
        Insert race(db, "insert into concurso (codigo, suelta, provincia, modalidad, enceste, fsuelta, hsuelta, dias, "
                        "amanecer, atardecer, distancia, palomar, club, feder, tipo, tiempo) "
                        "values (?, ?, ?, ?, ?, ?, ?, ?, '07:12', '21:05', ?, ?, ?, ?, ?, ?)");
        Insert result(db, "insert into coldeta (codigo, anilla, pais, sexo, socio, comprobacion, dia, tireal, velocidad, "
                          "desig1, desig2, desig3, nota, distancia, desviacion1, palenv, nreloj, clasifc) "
                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)");
        // 50 races a year.
        const int racesPerYear = kRaces / kYears;
        for (int r = 0; r < kRaces; ++r) {
            const int year = kFirstYear + r / racesPerYear;
            const int n = r % racesPerYear;
            const Point& point = points[size_t(random.below(kReleasePoints))];
            // n = 0 is released in March and n = 49 in month 3 + 343 / 50 = 9, September.
            const QDate released(year, 3 + n * 7 / racesPerYear, 1 + (n * 3) % 28);
            // Points beyond 700 km take two days.
            const int days = point.distance > 700000 ? 2 : 1;
            const int rows = rowsOfRace(r);
            // enceste is the day before the release; palomar, club and feder are derived from the
            // race's row count.
            race.run({raceCode(r), point.name, kProvinces[r % kProvinces.size()], category(point.distance),
                      released.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")), isoDate(released),
                      QStringLiteral("07:30"), (long long)days, double(point.distance),
                      (long long)std::min(rows, 105), (long long)rows, (long long)rows * 3,
                      kRaceTypes[n % kRaceTypes.size()], n % 3 ? QStringLiteral("Soleado") : QString()});

            // The loft's own pigeons of the five years up to the race, spread among other lofts'.
            const int ownFirst = std::max(0, year - 4 - kFirstYear) * kPigeonsPerYear;
            // For 2015 the loft's pigeons run from index 5000 for 5000 pigeons (born 2011..2015);
            // for 2007, from 0 for 2000.
            const int ownCount = (year - kFirstYear + 1) * kPigeonsPerYear - ownFirst;
            const int own = std::min(rows, 105);
            const int start = random.below(ownCount);
            // 2000 / 105 = 19 in a big race, so own rows fall at k = 0, 19, …, 1976; a small race
            // has stride 1.
            const int stride = rows / own;
            // Velocities fall with the placing; the first is around 1,400 m/min.
            for (int k = 0; k < rows; ++k) {
                // The k / stride < own test stops a 106-row race at 105 own rows.
                const bool ours = k % stride == 0 && k / stride < own;
                // Successive own rows take pigeons 7 apart from a random start, wrapping within
                // the five-year range.
                const int pigeon = ownFirst + (start + k / stride * 7) % ownCount;
                const QString anilla = ours ? ring(pigeon)
                                            : QStringLiteral("%1-%2").arg(twoDigits(year % 100)).arg(500000 + r * 3 + k * 997 % 400000);
                const bool clocked = random.below(10) != 0;
                // Falls about 600 m/min across the rows, less a jitter of 0..9 drawn only for
                // clocked rows; e.g. 105 rows and k = 52 give about 1103 m/min.
                const double speed = clocked ? 1400.0 - k * (600.0 / rows) - random.below(100) / 10.0 : 0.0;
                const double minutes = clocked ? point.distance / speed : 0.0;
                // Flight seconds wrap every 14 hours onto a 07:30 start, so clock times lie
                // between 07:30:00 and 21:29:59.
                const int arrival = 7 * 3600 + 30 * 60 + int(minutes * 60) % (14 * 3600);
                const QString clock = clocked ? QStringLiteral("%1:%2:%3")
                                                    .arg(twoDigits(arrival / 3600), twoDigits(arrival / 60 % 60),
                                                         twoDigits(arrival % 60))
                                              : QString();
                // dia counts each started 14 hours of flight, tireal is minutes to hundredths, and
                // desig2 and desig3 are set only in the first quarter and first eighth of the
                // rows.
                result.run({raceCode(r), anilla, QStringLiteral("ESP"),
                            ours ? (pigeon % 2 ? QStringLiteral("H") : QStringLiteral("M")) : QString(),
                            ours ? QString::fromLatin1(kLicence) : QString::number(20000 + k % 300), clock,
                            clocked ? QString::number(1 + int(minutes) / (14 * 60)) : QString(), std::round(minutes * 100) / 100,
                            speed, (long long)(clocked ? k + 1 : 0), clocked && k < rows / 4 ? QString::number(k / 3 + 1) : QStringLiteral("0"),
                            clocked && k < rows / 8 ? QString::number(k + 1) : QStringLiteral("0"),
                            k % 50 == 0 ? QStringLiteral("Llegó herida") : QString(), double(point.distance),
                            (long long)rows, (long long)1, clocked ? QStringLiteral("S") : QString()});
            }
        }
    }

    {
        Insert insert(db, "insert into Parejas (numero, inicialp, anillap, inicialm, anillam, nota) "
                          "values (?, 'ESP', ?, 'ESP', ?, ?)");
        for (int p = 0; p < kPairs; ++p) {
            // 9 and 10000 share no factor, so the 2000 pairs are distinct; the male is an even
            // index and the female the next one, always in the same year, e.g. p = 1 gives 18 and
            // 19.
            const int male = 2 * ((p * 9) % (kPigeons / 2));
            insert.run({QString::number(p + 1), ring(male), ring(male + 1), p % 7 ? QString() : QStringLiteral("Buena pareja")});
        }
    }

    {
        Insert insert(db, "insert into enceste (codigo, anilla) values (?, ?)");
        // 19000 is the first pigeon of the last year; the 150 even indices 19000..19298 are all
        // males.
        const int first = (kYears - 1) * kPigeonsPerYear;
        for (int k = 0; k < 150; ++k)
            insert.run({raceCode(kRaces - 1), ring(first + 2 * k)});
    }
    // Even positions hold the create statements saved before the fill.
    for (size_t i = 0; i < indexes.size(); i += 2)
        if (sqlite3_exec(db, indexes[i].constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("bench loft: ") + sqlite3_errmsg(db));
    // Commits only after the indexes exist again.
    unit.commit();
}

void copyShipped(const QString& name, const QString& target)
{
    // QFile::copy does not overwrite, so any earlier file is removed first.
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(BENCH_SHIPPED_DIR "/") + name, target))
        throw std::runtime_error("bench loft: cannot copy the shipped " + name.toStdString());
    // The copy gets owner read and write whatever the shipped file's permissions, so it can be
    // opened for writing.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

QString ring(int i)
{
    const int year = birthYear(i);
    // Numbers as a club hands them out: a block per year, not in birth order.
    const int number = 10000 + (i % kPigeonsPerYear) * 613 % 90000;
    return twoDigits(year % 100) + u'-' + QString::number(number);
}

QString raceCode(int r)
{
    const int racesPerYear = kRaces / kYears;
    // Race 0 is "0601" and race 999 is "2550".
    return twoDigits((kFirstYear + r / racesPerYear) % 100) + twoDigits(r % racesPerYear + 1);
}

const QStringList& colours()
{
    // A function-local static, built on the first call.
    static const QStringList list = {
        QStringLiteral("Azul"),          QStringLiteral("Azul Barrado"),   QStringLiteral("Azul Escamado"),
        QStringLiteral("Rodado"),        QStringLiteral("Rodado Oscuro"),  QStringLiteral("Pinto"),
        QStringLiteral("Rojo"),          QStringLiteral("Rojo Escamado"),  QStringLiteral("Negro"),
        QStringLiteral("Blanco"),        QStringLiteral("Pizarra"),        QStringLiteral("Bayo"),
        QStringLiteral("Ahumado"),       QStringLiteral("Gris"),           QStringLiteral("Moreno"),
        QStringLiteral("Plateado"),      QStringLiteral("Canela"),         QStringLiteral("Azul Pinto"),
        QStringLiteral("Rodado Pinto"),  QStringLiteral("Rojo Pinto")};
    return list;
}

Loft::Loft(bool big)
{
    // The temporary folder and its Datos subfolder must both exist before the copies.
    if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath(QStringLiteral("Datos")))
        throw std::runtime_error("bench loft: no temporary folder");
    copyShipped(QStringLiteral("Palomar.mdb"), palomar());
    copyShipped(QStringLiteral("ortoocaso.mdb"), datos() + QStringLiteral("/ortoocaso.mdb"));
    // The empty loft keeps the shipped files untouched.
    if (big)
        fill(*db::Database::open(palomar()));  // the connection closes here
}

void Loft::copyTo(const QString& target) const
{
    const QDir source(datos());
    QDir(target).mkpath(QStringLiteral("Datos"));
    // Only files are copied, and a copy already at the target is replaced.
    for (const QString& name : source.entryList(QDir::Files)) {
        const QString to = target + QStringLiteral("/Datos/") + name;
        QFile::remove(to);
        if (!QFile::copy(source.filePath(name), to))
            throw std::runtime_error("bench loft: cannot copy " + name.toStdString());
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // A copy is another file to the program: opened and closed by it once (its indexes rebuilt),
    // it is then the loft as the program leaves it after a normal end.
    QFile::remove(target + QStringLiteral("/Datos/.Palomar.mdb.cierre"));
    // reset drops the connection straight away, so nothing stays open after copyTo.
    db::Database::open(target + QStringLiteral("/Datos/Palomar.mdb")).reset();
}

const Loft& bigLoft()
{
    // Built on the first call and kept until the process ends.
    static const Loft loft(true);
    return loft;
}

const Loft& emptyLoft()
{
    static const Loft loft(false);
    return loft;
}

}  // namespace bench
