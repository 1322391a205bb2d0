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

TEST_F(RingChange, CarriesTheNewRingByTheSexReadWithoutRegardToCase)
{
    struct Case {
        const char* sex;
        bool male;
        bool female;
    };
    const Case cases[] = {
        {"Macho", true, false},
        {"Hembra", false, true},
        {"Sin Sexo", false, false},
        {"MACHO", true, false},
        {"hembra", false, true},
        {"", false, false},
    };
    QString current = QStringLiteral("05-123");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        const QString next = QStringLiteral("06-%1").arg(500 + n++);
        registro::changeRing(*db, current, next, QString::fromUtf8(c.sex));

        // Every result row of the pigeon, in every race; the other pigeon's row stays.
        EXPECT_EQ(rowsWith("coldeta", "anilla", next), 2);
        EXPECT_EQ(rowsWith("coldeta", "anilla", current), 0);
        EXPECT_EQ(rowsWith("coldeta", "anilla", "05-999"), 1);
        // Pairs and children follow on the pigeon's own side only.
        EXPECT_EQ(rowsWith("Parejas", "anillap", next), c.male ? 1 : 0);
        EXPECT_EQ(rowsWith("Parejas", "anillam", next), c.female ? 1 : 0);
        EXPECT_EQ(rowsWith("Palomas", "ppadre", next), c.male ? 1 : 0);
        EXPECT_EQ(rowsWith("Palomas", "pmadre", next), c.female ? 1 : 0);
        // The own row: only panilla changes.
        EXPECT_EQ(rowsWith("Palomas", "panilla", current), 0);
        EXPECT_EQ(stored(next, "paño").toText(), "2005");
        EXPECT_EQ(stored(next, "pais").toText(), "BEL");
        EXPECT_EQ(stored(next, "ppadre").toText(), "01-1");
        // Countries copied beside the ring stay as they were.
        EXPECT_EQ(text("select pais from coldeta where codigo = '1'"), "BEL");
        EXPECT_EQ(text("select inicialp from Parejas where numero = '1'"), "BEL");
        EXPECT_EQ(text("select paisp from Palomas where panilla = '06-1'"), "BEL");

        // Put the pairs and children back on the current ring for the next case.
        db->exec("update Parejas set anillap = ? where anillap = ?", {next, current});
        db->exec("update Parejas set anillam = ? where anillam = ?", {next, current});
        db->exec("update Palomas set ppadre = ? where ppadre = ?", {next, current});
        db->exec("update Palomas set pmadre = ? where pmadre = ?", {next, current});
        current = next;
    }
}

TEST_F(RingChange, ChangesOnlyTheFirstRowOfARingStoredTwice)
{
    pigeon("05-123", {{"psnombre", "Duplicada"}});
    registro::changeRing(*db, "05-123", "05-124", "Macho");
    EXPECT_EQ(rowsWith("Palomas", "panilla", "05-124"), 1);
    EXPECT_EQ(text("select psnombre from Palomas where panilla = '05-123'"), "Duplicada");
}

TEST_F(RingChange, AFailureLeavesEveryTableAsItWas)
{
    // The last step, the pigeon's own row, fails after the others have run.
    db->exec("create trigger refuse before update of panilla on Palomas "
                    "begin select raise(abort, 'refused'); end");
    EXPECT_THROW(registro::changeRing(*db, "05-123", "05-777", "Macho"), db::Error);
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
    registro::changeRing(*db, "07-1'2", "07-12", "Sin Sexo");
    EXPECT_EQ(rowsWith("coldeta", "anilla", "07-12"), 1);
    EXPECT_EQ(rowsWith("Palomas", "panilla", "07-12"), 1);

    EXPECT_TRUE(registro::ringExists(*db, "05-999"));
    EXPECT_TRUE(registro::ringExists(*db, "07-12"));
    EXPECT_FALSE(registro::ringExists(*db, "07-1'2"));
}

TEST(RingRules, Sex)
{
    EXPECT_EQ(registro::sexOf("Macho"), registro::Sex::Male);
    EXPECT_EQ(registro::sexOf(" MACHO "), registro::Sex::Male);
    EXPECT_EQ(registro::sexOf("HEMBRA"), registro::Sex::Female);
    EXPECT_EQ(registro::sexOf("Sin Sexo"), registro::Sex::Other);
    EXPECT_EQ(registro::sexOf("Machos"), registro::Sex::Other);
}

}  // namespace
