#include "register/ringchange.h"

#include "register_fixture.h"

namespace {


class RingChange : public registertest::RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The pigeon being re-ringed, another pigeon, and rows naming the ring in every place a
        // ring is copied to, on both the male and the female side.
        pigeon("05-123", {{"paño", "2005"}, {"pais", "BEL"}, {"ppadre", "01-1"}});
        pigeon("05-999");
        result("1", "05-123", {{"pais", "BEL"}});
        result("7", "05-123");
        result("7", "05-999");
        insert("Parejas", {{"numero", "1"}, {"anillap", "05-123"}, {"anillam", "05-999"}, {"inicialp", "BEL"}});
        insert("Parejas", {{"numero", "2"}, {"anillap", "05-999"}, {"anillam", "05-123"}, {"inicialm", "BEL"}});
        pigeon("06-1", {{"ppadre", "05-123"}, {"pmadre", "05-999"}, {"paisp", "BEL"}});
        pigeon("06-2", {{"ppadre", "05-999"}, {"pmadre", "05-123"}, {"paism", "BEL"}});
    }

    int rowsWith(const QString& table, const QString& field, const QString& ring)
    {
        return countRows(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table, field), {ring});
    }
};

// Whatever the stored sex says (an older loft's father "Sin Sexo", a cock changed to "Hembra"),
// every place that names the ring takes the new one: no child or pair is left on a ring no
// pigeon has.
TEST_F(RingChange, CarriesTheNewRingIntoEveryPlaceWhateverTheSex)
{
    QString current = QStringLiteral("05-123");
    int n = 0;
    for (const char* sex : {"Macho", "Hembra", "Sin Sexo", "MACHO", ""}) {
        SCOPED_TRACE(sex);
        db->exec("update Palomas set psexo = ? where panilla = ?", {QString::fromUtf8(sex), current});
        const QString next = QStringLiteral("06-%1").arg(500 + n++);
        registro::changeRing(*db, rowOf(current), next);

        // Every result row of the pigeon, in every race; the other pigeon's row stays.
        EXPECT_EQ(rowsWith("coldeta", "anilla", next), 2);
        EXPECT_EQ(rowsWith("coldeta", "anilla", "05-999"), 1);
        // Pairs and children on both sides.
        EXPECT_EQ(rowsWith("Parejas", "anillap", next), 1);
        EXPECT_EQ(rowsWith("Parejas", "anillam", next), 1);
        EXPECT_EQ(rowsWith("Palomas", "ppadre", next), 1);
        EXPECT_EQ(rowsWith("Palomas", "pmadre", next), 1);
        const std::pair<const char*, const char*> places[] = {{"coldeta", "anilla"},  {"Parejas", "anillap"},
                                                              {"Parejas", "anillam"}, {"Palomas", "ppadre"},
                                                              {"Palomas", "pmadre"},  {"Palomas", "panilla"}};
        for (const auto& [table, field] : places)
            EXPECT_EQ(rowsWith(table, field, current), 0) << field;
        // The own row: only panilla changes.
        EXPECT_EQ(stored(next, "paño").toText(), "2005");
        EXPECT_EQ(stored(next, "pais").toText(), "BEL");
        EXPECT_EQ(stored(next, "ppadre").toText(), "01-1");
        // Countries copied beside the ring stay as they were.
        EXPECT_EQ(text("select pais from coldeta where codigo = '1'"), "BEL");
        EXPECT_EQ(text("select inicialp from Parejas where numero = '1'"), "BEL");
        EXPECT_EQ(text("select paisp from Palomas where panilla = '06-1'"), "BEL");
        current = next;
    }
}

// Two pigeons carrying one ring (an older loft's twins, once trimmed), and a pigeon without a
// ring: the row changed takes the new ring and no link moves. The links of the shared ring stay
// with it, and the question says so; the empty ring names no link, not even those stored empty.
TEST_F(RingChange, ASharedOrEmptyRingTakesNoLinkAlong)
{
    pigeon("05-123", {{"psnombre", "Gemelo"}});
    pigeon("", {{"psnombre", "Sin"}});
    pigeon("", {{"psnombre", "Otra sin"}});
    pigeon("06-3", {{"ppadre", ""}, {"pmadre", ""}});
    result("7", "");
    const struct {
        const char* name;
        const char* note;
    } cases[] = {{"", "Otra Paloma lleva también la Anilla 05-123: los Concursos, Hijos y Parejas de esa Anilla se "
                      "quedan con ella."},
                 {"Gemelo", "Otra Paloma lleva también la Anilla 05-123: los Concursos, Hijos y Parejas de esa "
                            "Anilla se quedan con ella."},
                 {"Sin", ""}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const common::ShownRow row = common::shownNow(
            *db, common::Listed::Pigeon,
            static_cast<long long>(
                db->scalar("select rowid from Palomas where coalesce(psnombre, '') = ? and panilla in ('05-123', '') "
                           "order by rowid limit 1",
                           {QString::fromUtf8(c.name)})
                    .toNumber()));
        EXPECT_EQ(registro::ringChangeQuestion(registro::sharedRingNote(*db, row)),
                  (*c.note ? QString::fromUtf8(c.note) + u'\n' : QString()) + QStringLiteral("¿Deseas Cambiar la Anilla?"));
        const QString next = QStringLiteral("08-%1").arg(++n);
        ASSERT_TRUE(registro::changeRing(*db, row, next));
        EXPECT_EQ(text("select panilla from Palomas where rowid = ?", {row.row}), next);
        EXPECT_EQ(rowsWith("coldeta", "anilla", "05-123") + rowsWith("Parejas", "anillap", "05-123")
                      + rowsWith("Palomas", "ppadre", "05-123") + rowsWith("Palomas", "pmadre", "05-123"),
                  2 + 1 + 1 + 1);
        EXPECT_EQ(rowsWith("coldeta", "anilla", "") + rowsWith("Palomas", "ppadre", "")
                      + rowsWith("Palomas", "pmadre", ""),
                  3);
        EXPECT_EQ(rowsWith("coldeta", "anilla", next) + rowsWith("Palomas", "ppadre", next), 0);
        // The first twin re-ringed, the other one now carries the ring alone: back to it.
        db->exec("update Palomas set panilla = '05-123' where rowid = ?", {row.row});
    }
    EXPECT_FALSE(registro::changeRing(*db, common::ShownRow(common::Listed::Pigeon, 9999, "05-123"), "08-9"));
}

TEST_F(RingChange, AFailureLeavesEveryTableAsItWas)
{
    // The last step, the pigeon's own row, fails after the others have run.
    db->exec("create trigger refuse before update of panilla on Palomas "
                    "begin select raise(abort, 'refused'); end");
    EXPECT_THROW(registro::changeRing(*db, rowOf("05-123"), "05-777"), db::Error);
    EXPECT_EQ(rowsWith("coldeta", "anilla", "05-123"), 2);
    EXPECT_EQ(rowsWith("Parejas", "anillap", "05-123"), 1);
    EXPECT_EQ(rowsWith("Palomas", "ppadre", "05-123"), 1);
    EXPECT_EQ(rowsWith("Palomas", "panilla", "05-123"), 1);
    EXPECT_EQ(countRows("select count(*) from coldeta where anilla = '05-777'")
                  + countRows("select count(*) from Parejas where anillap = '05-777'")
                  + countRows("select count(*) from Palomas where ppadre = '05-777'"),
              0);
}

TEST_F(RingChange, RingsWithQuotesAndCaseAreHandled)
{
    pigeon("07-1'2");
    result("3", "07-1'2");
    registro::changeRing(*db, rowOf("07-1'2"), "07-12");
    EXPECT_EQ(rowsWith("coldeta", "anilla", "07-12"), 1);
    EXPECT_EQ(rowsWith("Palomas", "panilla", "07-12"), 1);

    EXPECT_TRUE(registro::ringExists(*db, "05-999"));
    EXPECT_TRUE(registro::ringExists(*db, "07-12"));
    EXPECT_FALSE(registro::ringExists(*db, "07-1'2"));
}

// A pigeon's children and pairs name it in the role of its sex: a sex they would read in the
// other role is refused, saying where the pigeon stands; a sex that keeps its letter, or a
// pigeon that stands nowhere, changes freely.
TEST_F(RingChange, ASexChangeThatChildrenOrPairsWouldReadInTheOtherRoleIsRefused)
{
    pigeon("23-301", {{"psexo", "Macho"}});
    pigeon("23-302", {{"psexo", "Hembra"}});
    pigeon("23-303", {{"psexo", "Sin Sexo"}});  // an older loft's father
    pigeon("23-304", {{"psexo", "Macho"}});
    for (const char* child : {"24-1", "24-2"})
        pigeon(child, {{"ppadre", "23-301"}, {"pmadre", "23-302"}});
    pigeon("24-3", {{"ppadre", "23-303"}});
    insert("Parejas", {{"numero", "3"}, {"anillap", "23-301"}, {"anillam", "23-302"}});
    insert("Parejas", {{"numero", "4"}, {"anillap", "05-999"}, {"anillam", "23-302"}});

    const QString tail = QStringLiteral(". Cambie antes el Padre o la Madre de esas Palomas y las Parejas, o deje el "
                                        "Sexo como estaba.");
    const struct {
        const char* ring;
        const char* stored;
        const char* next;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {"23-301", "Macho", "Hembra", "Hembra: es el Padre de 2 Palomas y el Macho de 1 Pareja"},
        {" 23-301", "Macho", "Sin Sexo", "Sin Sexo: es el Padre de 2 Palomas y el Macho de 1 Pareja"},
        {"23-301", "Macho", "MACHO", nullptr},
        {"23-302", "Hembra", "Macho", "Macho: es la Madre de 2 Palomas y la Hembra de 2 Parejas"},
        {"23-303", "Sin Sexo", "Macho", nullptr},
        {"23-303", "Sin Sexo", "Hembra", "Hembra: es el Padre de 1 Paloma"},
        {"23-304", "Macho", "Hembra", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> fault = registro::sexChangeFault(*db, rowOf(c.ring), c.stored, c.next);
        EXPECT_EQ(fault.value_or(QString()),
                  c.refusal ? QStringLiteral("No se puede cambiar el Sexo de la Paloma %1 a ")
                                      .arg(QString::fromUtf8(c.ring).trimmed())
                                  + QString::fromUtf8(c.refusal) + tail
                            : QString())
            << c.ring << " " << c.next;
    }
    // A second pigeon of a ring stands in none of its places: they are the first one's.
    pigeon("23-301", {{"psexo", "Macho"}});
    const common::ShownRow twin = common::shownNow(
        *db, common::Listed::Pigeon, static_cast<long long>(db->scalar("select max(rowid) from Palomas").toNumber()));
    EXPECT_FALSE(registro::sexChangeFault(*db, twin, "Macho", "Hembra").has_value());
    EXPECT_TRUE(registro::sexChangeFault(*db, rowOf("23-301"), "Macho", "Hembra").has_value());
}

}  // namespace
