#include "platform/db/recordset.h"
#include "shell/startupsteps.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

struct Point {
    const char* name;
    db::Value x, y;
    db::Value distancia;
    const char* modalidad;
};

class ReleasePointPass : public ::testing::Test {
protected:
    void SetUp() override { database = folder.open(); }

    void setLoft(const db::Value& x, const db::Value& y)
    {
        database->exec("insert into config (socio, abcisa, ordenada) values (?, ?, ?)", {QString("LOFT"), x, y});
    }
    void addPoint(const Point& p)
    {
        database->exec("insert into Psuelta (suelta, coordx, coordy, distancia, modalidad) values (?, ?, ?, ?, ?)",
                       {QString(p.name), p.x, p.y, p.distancia, QString(p.modalidad)});
    }
    db::Value stored(const char* name, const char* field)
    {
        return database->scalar(QString("select %1 from Psuelta where suelta = ?").arg(field), {QString(name)});
    }

    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Database> database;
};

TEST_F(ReleasePointPass, MeasuresEveryPointAndKeepsTheCategoryOnTheBounds)
{
    setLoft(500000.0, 4000000.0);
    // Points due north of the loft, so the distance is the difference of Y.
    const struct {
        const char* name;
        double metres;
        const char* category;
    } cases[] = {
        {"Diagonal", -1, "Entrenamiento"},
        {"B149999", 149999, "Entrenamiento"}, {"B150000", 150000, "antes"}, {"B150001", 150001, "Velocidad"},
        {"B299999", 299999, "Velocidad"},     {"B300000", 300000, "antes"}, {"B300001", 300001, "Medio Fondo"},
        {"B499999", 499999, "Medio Fondo"},   {"B500000", 500000, "antes"}, {"B500001", 500001, "Fondo"},
        {"B699999", 699999, "Fondo"},         {"B700000", 700000, "antes"}, {"B700001", 700001, "Gran Fondo"},
        {"B999999", 999999, "Gran Fondo"},    {"B1000000", 1000000, "antes"}, {"B1000001", 1000001, "Especial"},
    };
    for (const auto& c : cases) {
        if (c.metres < 0)
            addPoint({c.name, 600000.0, 4100000.0, 7.0, "antes"});  // 141421.356 m away
        else
            addPoint({c.name, 500000.0, 4000000.0 + c.metres, 7.0, "antes"});
    }
    EXPECT_EQ(shell::refreshReleasePoints(*database).measured, int(std::size(cases)));
    for (const auto& c : cases) {
        EXPECT_EQ(stored(c.name, "distancia").toNumber(), c.metres < 0 ? 141421 : c.metres) << c.name;
        EXPECT_EQ(stored(c.name, "modalidad").toText(), QString(c.category)) << c.name;
    }
}

TEST_F(ReleasePointPass, LeavesPointsWithoutUsableCoordinatesAsTheyWere)
{
    setLoft(500000.0, 4000000.0);
    addPoint({"SinX", 0.0, 4100000.0, 5.0, "Fondo"});
    addPoint({"SinY", 600000.0, db::Value(), 5.0, "Fondo"});
    addPoint({"Negativa", -600000.0, 4100000.0, 5.0, "Fondo"});
    // Coordinates no place has, as a crafted or damaged file may hold them.
    addPoint({"Enorme", 1e20, 1e20, 5.0, "Fondo"});
    addPoint({"Infinita", 600000.0, std::numeric_limits<double>::infinity(), 5.0, "Fondo"});
    addPoint({"Texto", QString("1e400x"), 4100000.0, 5.0, "Fondo"});
    EXPECT_EQ(shell::refreshReleasePoints(*database).measured, 0);
    for (const char* name : {"SinX", "SinY", "Negativa", "Enorme", "Infinita", "Texto"}) {
        EXPECT_EQ(stored(name, "distancia").toNumber(), 5) << name;
        EXPECT_EQ(stored(name, "modalidad").toText(), "Fondo") << name;
    }
}

TEST_F(ReleasePointPass, ChangesNothingWithoutTheLoftsCoordinates)
{
    addPoint({"Sin config", 600000.0, 4100000.0, 5.0, "Fondo"});
    EXPECT_EQ(shell::refreshReleasePoints(*database).measured, 0);  // no configuration record
    setLoft(0.0, 4000000.0);
    EXPECT_EQ(shell::refreshReleasePoints(*database).measured, 0);
    database->exec("update config set abcisa = 500000, ordenada = null");
    EXPECT_EQ(shell::refreshReleasePoints(*database).measured, 0);
    database->exec("update config set abcisa = ?, ordenada = 4000000", {1e20});
    EXPECT_EQ(shell::refreshReleasePoints(*database).measured, 0);
    EXPECT_EQ(stored("Sin config", "distancia").toNumber(), 5);
}

// A loft stored before points of other zones were carried into the loft's zone: each such point
// is measured again, on the loft's grid, and its category follows the new distance.
TEST_F(ReleasePointPass, CarriesAPointOfAnotherZoneIntoTheLoftsZone)
{
    database->exec("insert into config (socio, abcisa, ordenada, huso) values ('LOFT', 469114.19, 4481376.34, '30')");
    const struct {
        const char* name;
        double x, y;
        const char* zone;  // nullptr: none stored
        double geodesic;   // 0: the straight line between the stored coordinates
        const char* category;
    } cases[] = {
        {"A Coruña", 547687.12, 4801304.01, "29", 526773.0, "Fondo"},
        {"Barcelona", 430485.51, 4582177.41, "31", 476637.6, "Medio Fondo"},
        {"Mismo huso", 569114.19, 4581376.34, "30", 0, "Entrenamiento"},
        {"Sin huso", 547687.12, 4801304.01, nullptr, 0, "Medio Fondo"},
    };
    for (const auto& c : cases) {
        database->exec("insert into Psuelta (suelta, coordx, coordy, huso, distancia, modalidad) "
                       "values (?, ?, ?, ?, 329435, 'Medio Fondo')",
                       {QString(c.name), c.x, c.y, c.zone ? db::Value(QString(c.zone)) : db::Value()});
    }
    // A point of a zone no grid of the loft's zone can draw is left as it was.
    database->exec("insert into Psuelta (suelta, coordx, coordy, huso, distancia, modalidad) "
                   "values ('Antípodas', 440000, 4470000, '60', 5, 'Fondo')");
    EXPECT_EQ(shell::refreshReleasePoints(*database).measured, int(std::size(cases)));
    for (const auto& c : cases) {
        const double metres = stored(c.name, "distancia").toNumber();
        if (c.geodesic > 0)
            EXPECT_NEAR(metres, c.geodesic, c.geodesic * 0.005) << c.name;
        else
            EXPECT_EQ(metres, std::floor(std::hypot(c.x - 469114.19, c.y - 4481376.34))) << c.name;
        EXPECT_EQ(stored(c.name, "modalidad").toText(), QString(c.category)) << c.name;
    }
    EXPECT_EQ(stored("Antípodas", "distancia").toNumber(), 5);
    EXPECT_EQ(stored("Antípodas", "modalidad").toText(), "Fondo");
}

// A loft whose zone was typed wrong (29 for a loft in zone 30) moves every point of zone 30
// some 500 km: the start tells each point whose distance it changed, once, with both figures,
// so the zone is seen and mended.
TEST_F(ReleasePointPass, TellsEachPointWhoseDistanceChangedOnce)
{
    database->exec("insert into config (socio, abcisa, ordenada, huso) values ('LOFT', 469114.19, 4481376.34, '29')");
    const auto point = [this](const char* name, double x, double y, const db::Value& distance) {
        database->exec("insert into Psuelta (suelta, coordx, coordy, huso, distancia) values (?, ?, ?, '30', ?)",
                       {QString::fromUtf8(name), x, y, distance});
    };
    point("Toledo", 411900, 4411900, 90002.0);  // the straight line, as stored before zones counted
    point("Nueva", 411900, 4411900, db::Value());
    point("Sin coordenadas", 0, 0, 5.0);
    const shell::PointsPass first = shell::refreshReleasePoints(*database);
    EXPECT_EQ(first.measured, 2);
    EXPECT_FALSE(first.loftWithoutZone);
    EXPECT_EQ(shell::pointsPassMessage(first),
              "Han cambiado las distancias al Palomar de estos Puntos de Suelta; si alguna no es correcta, revise las "
              "coordenadas y el Huso del Palomar en Configuración y los del Punto de Suelta:\n"
              "Nueva: antes sin distancia, ahora 459.860 m\n"
              "Toledo: antes 90.002 m, ahora 459.860 m");

    // Told once: the next start finds every distance as it left it.
    EXPECT_EQ(shell::pointsPassMessage(shell::refreshReleasePoints(*database)), "");

    // The zone mended: the points come back, and that is told too.
    database->exec("update config set huso = '30'");
    EXPECT_EQ(shell::pointsPassMessage(shell::refreshReleasePoints(*database)).split('\n').mid(1),
              QStringList({"Nueva: antes 459.860 m, ahora 90.002 m", "Toledo: antes 459.860 m, ahora 90.002 m"}));
}

// A loft with coordinates and no zone measures no point of a zone (it may lie in another), and
// each start says so; a point without a zone is measured on the loft's grid as before.
TEST_F(ReleasePointPass, ALoftWithoutAZoneMeasuresNoPointOfAZoneAndSaysSo)
{
    setLoft(469114.19, 4481376.34);
    database->exec("insert into Psuelta (suelta, coordx, coordy, huso, distancia) "
                   "values ('A Coruña', 547687.12, 4801304.01, '29', 526773)");
    addPoint({"Sin huso", 569114.19, 4581376.34, 5.0, "Fondo"});
    for (int start = 0; start < 2; ++start) {
        const shell::PointsPass pass = shell::refreshReleasePoints(*database);
        EXPECT_TRUE(pass.loftWithoutZone);
        EXPECT_EQ(stored("A Coruña", "distancia").toNumber(), 526773);
        EXPECT_EQ(stored("Sin huso", "distancia").toNumber(), 141421);
        EXPECT_TRUE(shell::pointsPassMessage(pass).startsWith(
            "La Configuración no tiene el Huso del Palomar, y sin él no se pueden medir las distancias de los Puntos "
            "de Suelta. Escriba el Huso del Palomar en Configuración."));
    }
}

// A point holding a zone that is none ("99", "0", "x": a damaged or hand-made loft) would be
// measured as if it lay in the loft's zone: like a point with an impossible coordinate it keeps
// its distance, and each start names it with its zone. A point with no zone at all is measured
// on the loft's grid.
TEST_F(ReleasePointPass, APointWhoseZoneIsNoneKeepsItsDistanceAndIsNamed)
{
    database->exec("insert into config (socio, abcisa, ordenada, huso) values ('LOFT', 469114.19, 4481376.34, '30')");
    for (const char* zone : {"99", "0", "x", static_cast<const char*>(nullptr)}) {
        database->exec("insert into Psuelta (suelta, coordx, coordy, huso, distancia, modalidad) "
                       "values (?, 569114.19, 4581376.34, ?, 23456, 'Fondo')",
                       {QString("Huso %1").arg(zone ? zone : "ninguno"), zone ? db::Value(QString(zone)) : db::Value()});
    }
    for (int start = 0; start < 2; ++start) {
        const shell::PointsPass pass = shell::refreshReleasePoints(*database);
        EXPECT_EQ(pass.measured, 1);
        for (const char* name : {"Huso 99", "Huso 0", "Huso x"})
            EXPECT_EQ(stored(name, "distancia").toNumber(), 23456) << name;
        EXPECT_EQ(stored("Huso ninguno", "distancia").toNumber(), 141421);
        EXPECT_EQ(shell::pointsPassMessage(pass).split('\n').mid(0, 4),
                  QStringList({"El Huso de estos Puntos de Suelta tiene que ser un número entero entre 1 y 60, y "
                               "conservan la distancia que tenían; corrija su Huso en Puntos de Suelta:",
                               "Huso 0: Huso \"0\"", "Huso 99: Huso \"99\"", "Huso x: Huso \"x\""}));
    }
}

TEST(StartupTables, TellTheLayoutAndWhatIsMissing)
{
    testsupport::ProgramFolder folder;
    auto database = folder.open();
    EXPECT_EQ(shell::layoutMark(*database), "paisp");
    EXPECT_EQ(shell::missingStartupTable(*database), "");

    database->exec("drop table enceste");
    EXPECT_EQ(shell::missingStartupTable(*database), "enceste");

    // The earlier layout: a sixteenth column of another name (letter case counts), or none.
    QStringList columns = database->columns("Palomas");
    columns[15] = "Paisp";
    database->exec("drop table Palomas");
    database->exec("create table Palomas (\"" + columns.join("\", \"") + "\")");
    EXPECT_EQ(shell::layoutMark(*database), "Paisp");
    database->exec("drop table Palomas");
    database->exec("create table Palomas (panilla, pais, psnombre)");
    EXPECT_EQ(shell::layoutMark(*database), "");
}

}  // namespace
