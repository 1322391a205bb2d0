#include "releasepoints/points.h"

#include "points_fixture.h"

#include "common/race.h"

using namespace releasepoints;
using pointstest::Point;

namespace {

class Points : public pointstest::PointsTest {};

TEST_F(Points, NewPointReadsSpanishDecimalsAndMeasuresAgain)
{
    // The distance box still shows the point seen before the entry: it is measured again.
    const SaveOutcome out = addPoint(*db, {"Talavera", "Toledo", "440000,46", "4.470.000,5", "30", "Velocidad",
                                           "999", "nota"},
                                     {500000, 4000000, 30});
    ASSERT_EQ(out.status, SaveStatus::Saved);
    EXPECT_EQ(out.distance, 473814);  // 473814.747 m
    EXPECT_EQ(stored(), QStringList({"Talavera|Toledo|440000,46|4470000,5|30||473814|Velocidad|nota"}));
    EXPECT_EQ(field(out.row, "coordx").toNumber(), 440000.46);

    // A point typed where no thousands separator can stand is the decimal sign, in X, Y and the
    // zone alike; the zone is stored as typed.
    const SaveOutcome typed = addPoint(*db, {"Punto", "", "486000.5", "4500000", "30.0", "", "", ""},
                                       {486000.5, 4400000, 30});
    ASSERT_EQ(typed.status, SaveStatus::Saved);
    EXPECT_EQ(field(typed.row, "coordx").toNumber(), 486000.5);
    EXPECT_EQ(field(typed.row, "huso").toText(), "30.0");
    EXPECT_EQ(typed.distance, 100000);
}

TEST_F(Points, WhichDistanceIsStored)
{
    const Loft home{500000, 4000000, 30};
    const struct {
        PointEntry entry;
        bool isNew;
        double distance;
    } cases[] = {
        // Without X and Y a new point stores 0 for both and for the distance, whatever the box.
        {{"A", "", "", "", "30", "", "12345", ""}, true, 0},
        {{"B", "", "", "4100000", "30", "", "12345", ""}, true, 0},
        // X and Y given but not above 0: the distance box as typed.
        {{"C", "", "0", "0", "30", "", "12345", ""}, true, 12345},
        // A change keeps the distance box where the point is not measured; empty stores 0.
        {{"D", "", "", "", "30", "", "777", ""}, false, 777},
        {{"E", "", "-5", "4100000", "30", "", "", ""}, false, 0},
        // Measured: the window's rule, on the coordinates rounded to two decimals.
        {{"F", "", "600000", "4100000", "30", "", "1", ""}, false, 141421},
    };
    for (const auto& c : cases) {
        const long long row = add({"old"});
        const SaveOutcome out = c.isNew ? addPoint(*db, c.entry, home) : changePoint(*db, listed(row), c.entry, home);
        ASSERT_EQ(out.status, SaveStatus::Saved) << c.entry.name.toStdString();
        EXPECT_EQ(field(out.row, "distancia").toNumber(), c.distance) << c.entry.name.toStdString();
        EXPECT_EQ(field(out.row, "suelta").toText(), c.entry.name);
    }
    // From a loft with coordinates and no zone a point of a zone cannot be measured: 0, not the
    // straight line across two grids.
    const SaveOutcome noZone = addPoint(*db, {"G", "", "600000", "4100000", "30", "", "1", ""}, {500000, 4000000});
    EXPECT_EQ(field(noZone.row, "distancia").toNumber(), 0);
}

TEST_F(Points, ABoxWithoutANumberStoresNothing)
{
    const long long row = add({"Zafra", "Badajoz", 700000.0, 4250000.0, "29"});
    const QStringList before = stored();
    const struct {
        PointEntry entry;
        Box box;
    } cases[] = {
        {{"Zafra", "", "7oo000", "4250000", "29", "", "", ""}, Box::X},
        {{"Zafra", "", "700000", "4250000m", "29", "", "", ""}, Box::Y},
        {{"Zafra", "", "700000", "4250000", "", "", "", ""}, Box::Zone},
        {{"Zafra", "", "700000", "4250000", "h29", "", "", ""}, Box::Zone},
        {{"Zafra", "", "700000", "4250000", "nan", "", "", ""}, Box::Zone},
        {{"Zafra", "", "0", "0", "29", "", "inf", ""}, Box::Distance},
        {{"Zafra", "", "0", "0", "29", "", "doce", ""}, Box::Distance},
    };
    for (const auto& c : cases) {
        for (const bool isNew : {true, false}) {
            const SaveOutcome out = isNew ? addPoint(*db, c.entry, {}) : changePoint(*db, listed(row), c.entry, {});
            EXPECT_EQ(out.status, SaveStatus::NotANumber);
            EXPECT_EQ(out.badBox, c.box);
        }
    }
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(notANumberMessage(Box::X), "La Abcisa ( X ) no es un número");
    EXPECT_EQ(notANumberMessage(Box::Distance), "La Distancia no es un número");

    // An empty name stores nothing either.
    EXPECT_EQ(addPoint(*db, {"", "", "1", "1", "30", "", "", ""}, {}).status, SaveStatus::EmptyName);
    EXPECT_EQ(changePoint(*db, listed(row), {"", "", "1", "1", "30", "", "", ""}, {}).status, SaveStatus::EmptyName);
    EXPECT_EQ(stored(), before);
}

TEST_F(Points, AZoneOrDistanceNoPlaceHasStoresNothing)
{
    const long long row = add({"Zafra", "Badajoz", 0.0, 0.0, "29", "O", 5.0});
    const QStringList before = stored();
    const struct {
        const char* zone;
        const char* distance;
        Box box;
    } cases[] = {
        {"1e20", "", Box::Zone},        {"-1e20", "", Box::Zone},       {"1e308", "", Box::Zone},
        {"99999999999", "", Box::Zone}, {"0", "", Box::Zone},           {"61", "", Box::Zone},
        {"29,5", "", Box::Zone},        {"29", "1e308", Box::Distance}, {"29", "-1e20", Box::Distance},
        {"29", "-1", Box::Distance},    {"29", "40000000,5", Box::Distance},
    };
    for (const auto& c : cases) {
        // X and Y of 0: the distance is the box's, not measured.
        const PointEntry entry{"Zafra", "", "0", "0", c.zone, "", c.distance, ""};
        for (const bool isNew : {true, false}) {
            const SaveOutcome out = isNew ? addPoint(*db, entry, {}) : changePoint(*db, listed(row), entry, {});
            EXPECT_EQ(out.status, SaveStatus::OutOfRange) << c.zone << " " << c.distance;
            EXPECT_EQ(out.badBox, c.box) << c.zone << " " << c.distance;
        }
        const SaveOutcome conversion = storeCoordinates(*db, listed(row), "0", "0", c.zone, true);
        EXPECT_EQ(conversion.status, c.box == Box::Zone ? SaveStatus::OutOfRange : SaveStatus::Saved) << c.zone;
        EXPECT_EQ(stored(), before) << c.zone;
    }
    // The message shows the number as it was read.
    EXPECT_EQ(refusalMessage(SaveStatus::OutOfRange, Box::Zone, "29.5"),
              "El Huso tiene que ser un número entero entre 1 y 60 (se ha leído 29,5)");
    EXPECT_EQ(refusalMessage(SaveStatus::OutOfRange, Box::Distance, "40000000.5"),
              "La Distancia tiene que estar entre 0 y 40.000.000 metros (se ha leído 40.000.000,5)");
    EXPECT_EQ(refusalMessage(SaveStatus::NotANumber, Box::Zone, "x"), "El Huso no es un número");

    // The bounds themselves are stored, the zone as typed.
    ASSERT_EQ(changePoint(*db, listed(row), {"Zafra", "", "0", "0", "60,0", "", "40000000", ""}, {}).status, SaveStatus::Saved);
    EXPECT_EQ(field(row, "huso").toText(), "60,0");
    EXPECT_EQ(field(row, "distancia").toNumber(), 40000000);
    ASSERT_EQ(changePoint(*db, listed(row), {"Zafra", "", "0", "0", "1", "", "0", ""}, {}).status, SaveStatus::Saved);
    EXPECT_EQ(field(row, "distancia").toNumber(), 0);
}

TEST_F(Points, WritesTheRowItWasGivenOnly)
{
    // Two points of one name: only the row given changes; a name with an apostrophe is stored
    // as typed.
    const long long first = add({"Lugo", "Lugo", 600000.0, 4700000.0, "29", "O", 1.0, "Fondo"});
    const long long second = add({"Lugo", "Lugo", 610000.0, 4710000.0, "29", "E", 2.0, "Fondo"});
    ASSERT_EQ(changePoint(*db, listed(second), {"L'Aldea", "Las Palmas", "", "", "28", "Especial", "", "x"}, {}).status,
              SaveStatus::Saved);
    EXPECT_EQ(stored(), QStringList({"Lugo|Lugo|600000|4700000|29|O|1|Fondo|",
                                     "L'Aldea|Las Palmas|0|0|28|E|0|Especial|x"}));

    // The coordinate conversion writes X, Y, zone and side only.
    ASSERT_EQ(storeCoordinates(*db, listed(first), "440000,5", "4470000", "30", false).status, SaveStatus::Saved);
    EXPECT_EQ(stored().first(), "Lugo|Lugo|440000,5|4470000|30|E|1|Fondo|");
    ASSERT_EQ(storeCoordinates(*db, listed(first), "1", "2", "31", true).status, SaveStatus::Saved);
    EXPECT_EQ(stored().first(), "Lugo|Lugo|1|2|31|O|1|Fondo|");
    EXPECT_EQ(storeCoordinates(*db, listed(first), "1", "x", "31", true).badBox, Box::Y);
    EXPECT_EQ(stored().first(), "Lugo|Lugo|1|2|31|O|1|Fondo|");

    // A point that is gone is not written, nor any other.
    EXPECT_EQ(deletePoint(*db, listed(first)).status, DeleteStatus::Deleted);
    const QStringList left = stored();
    EXPECT_EQ(left.size(), 1);
    EXPECT_EQ(changePoint(*db, listed(first), {"Nuevo", "", "", "", "30", "", "", ""}, {}).status, SaveStatus::Gone);
    EXPECT_EQ(storeCoordinates(*db, listed(first), "1", "2", "30", true).status, SaveStatus::Gone);
    EXPECT_EQ(deletePoint(*db, listed(first)).status, DeleteStatus::Gone);
    EXPECT_EQ(stored(), left);
}

TEST_F(Points, ANameIsStoredOnce)
{
    // Races find their point by its name, blanks around it and letter case ignored.
    const long long caceres = add({"Caceres"});
    const long long lugo = add({"Lugo"});
    const long long twin = add({"Lugo "});  // an older loft's twin
    const QStringList before = stored();
    for (const char* typed : {"Caceres", "caceres", " CACERES "}) {
        const PointEntry entry{typed, "", "", "", "30", "", "", ""};
        const SaveOutcome added = addPoint(*db, entry, {});
        EXPECT_EQ(added.status, SaveStatus::NameTaken) << typed;
        EXPECT_EQ(added.taken, "Caceres") << typed;
        EXPECT_EQ(changePoint(*db, listed(lugo), entry, {}).status, SaveStatus::NameTaken) << typed;
    }
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(nameTakenMessage("Caceres"), "Ya existe el Punto de Suelta Caceres");

    // A change that keeps the point's own name, in any letters, renames nothing, also beside a twin.
    EXPECT_EQ(changePoint(*db, listed(caceres), {"CACERES", "Extremadura", "", "", "30", "", "", ""}, {}).status,
              SaveStatus::Saved);
    EXPECT_EQ(changePoint(*db, listed(twin), {"lugo", "Lugo", "", "", "29", "", "", ""}, {}).status, SaveStatus::Saved);
    EXPECT_EQ(addPoint(*db, {"Caceres Sur", "", "", "", "30", "", "", ""}, {}).status, SaveStatus::Saved);
    EXPECT_EQ(stored().size(), 4);

    // A name is stored without the blanks around it; blanks alone are no name.
    EXPECT_EQ(addPoint(*db, {" Zafra ", "", "", "", "30", "", "", ""}, {}).status, SaveStatus::Saved);
    EXPECT_EQ(db->scalar("select count(*) from Psuelta where suelta = 'Zafra' collate binary").toNumber(), 1);
    EXPECT_EQ(addPoint(*db, {"  ", "", "", "", "30", "", "", ""}, {}).status, SaveStatus::EmptyName);
}

// Races of the loft, by their codes, flown from the points they name.
class PointRaces : public pointstest::PointsTest {
protected:
    void race(const QString& code, const QString& point)
    {
        db->exec(QStringLiteral("insert into concurso (codigo, suelta) values (?, ?)"), {code, point});
    }
    // Every race as "code:point name:distance of the point its name finds", by code.
    QStringList races()
    {
        QStringList out;
        for (const auto& r : db->rows(QStringLiteral("select c.codigo, c.suelta, p.distancia from concurso c "
                                                     "left join Psuelta p on p.rowid = ")
                                      + common::pointRowSql(QStringLiteral("c.suelta"))
                                      + QStringLiteral(" order by c.codigo")))
            out << r[0].toText() + u':' + r[1].toText() + u':' + r[2].toText();
        return out;
    }
    // A change of the name alone, the distance box showing the point's.
    PointEntry named(const QString& name, const QString& distance = "120000")
    {
        return {name, "", "", "", "30", "", distance, ""};
    }
};

TEST_F(PointRaces, ARenameCarriesToTheRacesThatFindThePoint)
{
    // An older loft's twin of Talavera, stored after it: the races of the name find the first.
    const long long talavera = add({"Talavera", {}, {}, {}, "30", {}, 120000.0});
    const long long twin = add({"talavera ", {}, {}, {}, "30", {}, 5.0});
    add({"Toledo", {}, {}, {}, "30", {}, 70000.0});
    race("1", "Talavera");
    race("2", " TALAVERA");
    race("3", "Toledo");
    race("4", "Talavera de la Reina");

    // The twin no race finds: renamed alone.
    SaveOutcome out = changePoint(*db, listed(twin), named("Oropesa", "5"), {});
    EXPECT_EQ(out.status, SaveStatus::Saved);
    EXPECT_EQ(out.racesCarried, 0);
    // A change of letters or blanks is no rename: the races find the point as before.
    out = changePoint(*db, listed(talavera), named(" TALAVERA"), {});
    EXPECT_EQ(out.racesCarried, 0);
    const QStringList kept{"1:Talavera:120000", "2: TALAVERA:120000", "3:Toledo:70000",
                           "4:Talavera de la Reina:"};
    EXPECT_EQ(races(), kept);

    // Renamed, the point takes its races along, in whatever letters they named it: they keep
    // its distance.
    out = changePoint(*db, listed(talavera), named(" Talavera Reina "), {});
    EXPECT_EQ(out.status, SaveStatus::Saved);
    EXPECT_EQ(out.former, "TALAVERA");
    EXPECT_EQ(out.racesCarried, 2);
    EXPECT_EQ(races(), QStringList({"1:Talavera Reina:120000", "2:Talavera Reina:120000", "3:Toledo:70000",
                                    "4:Talavera de la Reina:"}));
    EXPECT_EQ(renameCarriedMessage(out.former, "Talavera Reina", 2),
              "El Punto de Suelta TALAVERA se llama ahora Talavera Reina: se ha cambiado también en 2 Concursos.");
    EXPECT_EQ(renameCarriedMessage("Toledo", "Toledo Sur", 1),
              "El Punto de Suelta Toledo se llama ahora Toledo Sur: se ha cambiado también en 1 Concurso.");
}

TEST_F(PointRaces, ARenameThatFailsChangesNeitherThePointNorItsRaces)
{
    const long long talavera = add({"Talavera", {}, {}, {}, "30", {}, 120000.0});
    race("1", "Talavera");
    // The point's own write fails after its races were given the new name.
    db->exec(QStringLiteral("create temp trigger refused before update of suelta on Psuelta "
                            "begin select raise(abort, 'refused'); end"));
    const QStringList points = stored();
    EXPECT_THROW(changePoint(*db, listed(talavera), named("Talavera Reina"), {}), db::Error);
    EXPECT_EQ(races(), QStringList({"1:Talavera:120000"}));
    EXPECT_EQ(stored(), points);
}

TEST_F(PointRaces, APointRacesFlyFromIsNotDeleted)
{
    const long long talavera = add({"Talavera", {}, {}, {}, "30", {}, 120000.0});
    const long long twin = add({"Talavera"});
    const long long toledo = add({"Toledo", {}, {}, {}, "30", {}, 70000.0});
    race("1", "Talavera ");
    race("2", "talavera");
    race("3", "Toledo");
    EXPECT_EQ(racesOfPoint(*db, listed(talavera)), 2);
    EXPECT_EQ(racesOfPoint(*db, listed(toledo)), 1);
    EXPECT_EQ(racesOfPoint(*db, listed(twin)), 0);

    const QStringList points = stored();
    const DeleteOutcome refused = deletePoint(*db, listed(talavera));
    EXPECT_EQ(refused.status, DeleteStatus::Raced);
    EXPECT_EQ(refused.races, 2);
    EXPECT_EQ(deletePoint(*db, listed(toledo)).races, 1);
    EXPECT_EQ(stored(), points);

    // The twin no race finds goes; so does Toledo once its race flies from elsewhere.
    EXPECT_EQ(deletePoint(*db, listed(twin)).status, DeleteStatus::Deleted);
    db->exec(QStringLiteral("update concurso set suelta = 'Talavera' where codigo = '3'"));
    EXPECT_EQ(deletePoint(*db, listed(toledo)).status, DeleteStatus::Deleted);
    EXPECT_EQ(stored(), QStringList({points[0]}));

    EXPECT_EQ(racedPointMessage("Talavera", 2),
              "No se puede borrar el Punto de Suelta Talavera: 2 Concursos salen de él y se quedarían sin distancia. "
              "Cambie antes el Punto de Suelta de esos Concursos en la ventana de Concursos, o bórrelos.");
    EXPECT_EQ(racedPointMessage("Toledo", 1),
              "No se puede borrar el Punto de Suelta Toledo: 1 Concurso sale de él y se quedaría sin distancia. "
              "Cambie antes el Punto de Suelta de ese Concurso en la ventana de Concursos, o bórrelo.");
}

TEST_F(Points, FindByPrefixTakesTheTextLiterally)
{
    for (const char* name : {"Málaga", "madrid", "MANZANARES", "50% Sur", "500 Norte", "L'Aldea", "A_B", "AxB",
                             "[Isla]", "Isla", "Sevilla*", "Sevilla Este"})
        add({QString::fromUtf8(name)});
    const struct {
        const char* typed;
        const char* found;  // nullptr: none
    } cases[] = {
        {"ma", "madrid"},  // name order: an accented letter after its plain one
        {"  man ", "MANZANARES"},
        {"50%", "50% Sur"},
        {"L'a", "L'Aldea"},
        {"A_", "A_B"},
        {"[", "[Isla]"},
        {"Sevilla*", "Sevilla*"},
        {"Sevilla?", nullptr},
        {"Zamora", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> got = findByPrefix(*db, QString::fromUtf8(c.typed).trimmed());
        if (c.found)
            EXPECT_EQ(got, QString::fromUtf8(c.found)) << c.typed;
        else
            EXPECT_FALSE(got.has_value()) << c.typed;
    }
}

TEST_F(Points, LoftFromTheConfiguration)
{
    db->exec(QStringLiteral("delete from config"));
    EXPECT_EQ(loftCoordinates(*db).x, 0);
    loft(500000.5, 4000000);
    EXPECT_EQ(loftCoordinates(*db).x, 500000.5);
    EXPECT_EQ(loftCoordinates(*db).y, 4000000);
}

}  // namespace
