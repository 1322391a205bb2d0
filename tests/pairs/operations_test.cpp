#include "pairs/pairs.h"
#include "pairs/ranking.h"
#include "pairs/spouses.h"
#include "pairs_fixture.h"
#include "platform/vb/vb.h"
#include "support/found.h"

using namespace pairs;
using pairstest::PairsTest;

TEST(PairNumber, TheTypedNumberInPlainForm)
{
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12"}, {"05", "5"}, {"12abc", ""}, {"", ""}, {"  7 ", "7"}, {"x3", ""}};
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(pairNumber(typed), stored) << typed;
}

TEST_F(PairsTest, PairsListByNumberOrByTextAndProposeTheCountPlusOne)
{
    pair("10", "a", "b");
    pair("2", "c", "d");
    pair("1", "e", "f");
    EXPECT_EQ(storedNumbers(), (QStringList{"1", "2", "10"}));
    QStringList text;
    for (const Pair& p : listPairs(*db, PairOrder::Text))
        text << p.numero;
    EXPECT_EQ(text, (QStringList{"1", "10", "2"}));
    EXPECT_EQ(proposedNumber(*db), 4);
    // The count plus one when no pair holds it, else the next number no pair holds.
    pair("5", "g", "h");
    EXPECT_EQ(proposedNumber(*db), 6);
    pair(" 6 ", "i", "j");
    EXPECT_EQ(proposedNumber(*db), 7);
}

TEST_F(PairsTest, WritesGoToTheChosenRowAndTellAGoneRow)
{
    const long long first = pair("1", "05-1", "05-2");
    const long long second = pair("2", "06-1", "06-2");
    const auto listed = [this](long long row) {
        return testsupport::found(pairAt(*db, row), QStringLiteral("the pair of row %1").arg(row)).listed();
    };

    EXPECT_EQ(changePair(*db, listed(first), {0, "1", "BEL", "07-1", "FRA", "07-2"}), PairWrite::Done);
    const auto changed = pairAt(*db, first);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->inicialp + changed->anillap + changed->inicialm + changed->anillam, "BEL07-1FRA07-2");
    EXPECT_EQ(testsupport::found(pairAt(*db, second), "the second pair").anillap, "06-1");

    // Another pair's number is refused; a free number is written as given.
    EXPECT_EQ(changePairNumber(*db, listed(first), "2"), PairWrite::NumberTaken);
    EXPECT_EQ(changePairNumber(*db, listed(first), "1"), PairWrite::Done);
    const common::ShownRow one = listed(first);
    EXPECT_EQ(changePairNumber(*db, one, "9"), PairWrite::Done);
    EXPECT_EQ(storedNumbers(), (QStringList{"2", "9"}));
    // Listed as number 1 before, it is number 9 now: no longer the pair the list showed.
    EXPECT_EQ(changePairNumber(*db, one, "5"), PairWrite::Gone);
    EXPECT_EQ(deletePair(*db, one), PairWrite::Gone);

    const common::ShownRow nine = listed(first);
    EXPECT_EQ(deletePair(*db, nine), PairWrite::Done);
    EXPECT_EQ(deletePair(*db, nine), PairWrite::Gone);
    EXPECT_EQ(changePair(*db, nine, {0, "1", "", "x", "", "y"}), PairWrite::Gone);
    EXPECT_EQ(changePairNumber(*db, nine, "5"), PairWrite::Gone);
    EXPECT_EQ(storedNumbers(), (QStringList{"2"}));
}

TEST_F(PairsTest, ChildrenOfAPairWithTheirCounts)
{
    add({.ring = "24-3", .sex = "Hembra", .state = "Disponible", .type = "Reproductor", .father = "20-1", .mother = "20-2", .colour = "ROJO"});
    add({.ring = "23-9", .sex = "Macho", .state = "Encestada", .type = "Viajera", .father = "20-1", .mother = "20-2"});
    add({.ring = "24-1", .sex = "Macho ", .state = "Disponible", .type = "Pichon", .father = "20-1", .mother = "20-2", .country = ""});
    add({.ring = "24-4", .sex = "Sin Sexo", .state = "disponible", .type = "viajera", .father = "20-1", .mother = "20-2"});
    add({.ring = "24-5", .sex = "Macho", .father = "20-1", .mother = "20-9"});  // another mother

    const PairChildren c = pairChildren(*db, "20-1", "20-2");
    QStringList rows;
    for (const PairChild& r : c.rows)
        rows << r.tag + '|' + r.sex + '|' + r.colour + '|' + r.racing + '|' + r.available;
    // By the year of the ring; "Macho " is a male, and Sin Sexo shows S and counts apart.
    EXPECT_EQ(rows, (QStringList{"ESP 23-9|M||S|N", "ESP 24-3|H|ROJO|N|S", " 24-1|M||N|S", "ESP 24-4|S||N|N"}));
    const ChildCounts& n = c.counts;
    EXPECT_EQ((std::array{n.bred, n.sexes.males, n.sexes.females, n.sexes.unsexed, n.racing, n.available}),
              (std::array{4, 2, 1, 1, 1, 2}));

    // Rings match without regard to case; an empty ring matches only an empty parent.
    EXPECT_EQ(pairChildren(*db, "20-1", "20-9").rows.size(), 1);
    EXPECT_EQ(pairChildren(*db, "20-1", "").rows.size(), 0);
    add({.ring = "24-8", .father = "20-1", .mother = ""});
    EXPECT_EQ(pairChildren(*db, "20-1", "").rows.size(), 1);
}

class SpousesTest : public PairsTest {
protected:
    void SetUp() override
    {
        PairsTest::SetUp();
        add({.ring = "05-123", .sex = "Macho", .colour = "AZUL", .strain = "Janssen"});
        add({.ring = "04-77", .sex = "Hembra", .name = "Linda"});
        for (const char* r : {"06-1", "06-2", "06-3"})
            add({.ring = r, .father = "05-123", .mother = "04-77"});
        add({.ring = "06-4", .father = "05-123", .mother = "03-5"});  // a mother the register lacks
    }
    static QStringList rings(const QList<Spouse>& list)
    {
        QStringList out;
        for (const Spouse& s : list)
            out << s.ring + (s.pigeon ? "+" : "");
        return out;
    }
};

TEST_F(SpousesTest, AMaleListsEachMotherOnceInRingOrder)
{
    EXPECT_EQ(rings(spouses(*db, "05-123", SpouseMode::MaleWithFemales)), (QStringList{"03-5", "04-77+"}));
    EXPECT_EQ(spouseChildren(*db, "05-123", "04-77", SpouseMode::MaleWithFemales).size(), 3);
    EXPECT_EQ(spouseChildren(*db, "05-123", "03-5", SpouseMode::MaleWithFemales).first().ring, "06-4");
    // Seen from the female, with another spelling of the rings.
    EXPECT_EQ(rings(spouses(*db, "04-77", SpouseMode::FemaleWithMales)), (QStringList{"05-123+"}));
    EXPECT_TRUE(hasChildrenAs(*db, "04-77", SpouseMode::Other));
    EXPECT_FALSE(hasChildrenAs(*db, "04-77", SpouseMode::MaleWithFemales));
}

TEST_F(SpousesTest, ChildrenWithoutAMotherMakeOneEmptySpouse)
{
    add({.ring = "07-1", .father = "05-123", .mother = ""});
    insert("Palomas", {{"panilla", "07-2"}, {"ppadre", "05-123"}});  // no mother at all
    EXPECT_EQ(rings(spouses(*db, "05-123", SpouseMode::MaleWithFemales)), (QStringList{"", "03-5", "04-77+"}));
}

TEST(SpouseModes, ByTheMarker)
{
    EXPECT_EQ(spouseMode("Macho con Hembras"), SpouseMode::MaleWithFemales);
    EXPECT_EQ(spouseMode("Hembra con Machos"), SpouseMode::FemaleWithMales);
    EXPECT_EQ(spouseMode("macho con hembras"), SpouseMode::Other);
    EXPECT_EQ(refusedSex(SpouseMode::MaleWithFemales), "Hembra");
    EXPECT_EQ(refusedSex(SpouseMode::FemaleWithMales), "Macho");
    EXPECT_EQ(refusedSex(SpouseMode::Other), "");
}

class RankingTest : public PairsTest {
protected:
    QStringList ranked()
    {
        QStringList out;
        for (const RankRow& r : ranking(*db))
            out << QStringLiteral("%1 %2/%3/%4 %5").arg(r.anilla).arg(r.criada).arg(r.viajada).arg(r.disponible)
                       .arg(vb::Format(r.ciento, u"0.00"));
        return out;
    }
};

TEST_F(RankingTest, ParentsByShareThenByChildren)
{
    add({.ring = "20-1", .sex = "Macho", .colour = "AZUL", .strain = "Janssen"});
    add({.ring = "20-2", .sex = "Hembra"});
    // Three children: racing and basketed, a breeder available, a dead squab.
    add({.ring = "22-1", .state = "Encestada", .type = "Viajera", .father = "20-1", .mother = "20-2"});
    add({.ring = "22-2", .state = "Disponible", .type = "Reproductor", .father = "20-1", .mother = "20-2"});
    add({.ring = "22-3", .state = "Muerta", .type = "Pichon", .father = "20-1", .mother = "20-2"});
    // "viajera" in lower case is not a racing pigeon; the father's ring in other capitals.
    add({.ring = "30-1", .sex = "Macho"});
    add({.ring = "31-1", .state = "Muerta", .type = "viajera", .father = "30-1"});
    // Two fathers at 100 %: the one with more children ranks first.
    add({.ring = "40-1", .sex = "Macho"});
    add({.ring = "40-2", .sex = "Macho"});
    for (const char* r : {"41-1", "41-2"})
        add({.ring = r, .father = "40-1"});
    for (const char* r : {"42-1", "42-2", "42-3", "42-4", "42-5"})
        add({.ring = r, .father = "40-2"});
    // A father the register lacks gets no row.
    add({.ring = "50-1", .father = "99-9"});

    calcinforme(*db, BreederMode::Fathers);
    EXPECT_EQ(ranked(), (QStringList{"40-2 5/5/5 100,00", "40-1 2/2/2 100,00", "20-1 3/1/2 66,67", "30-1 1/0/0 0,00"}));
    const auto top = rankRow(*db, "20-1");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->color + '/' + top->raza, "AZUL/Janssen");
    EXPECT_EQ(top->ciento, 200.0 / 3);

    calcinforme(*db, BreederMode::Mothers);
    EXPECT_EQ(ranked(), (QStringList{"20-2 3/1/2 66,67"}));
    calcinforme(*db, BreederMode::Other);
    EXPECT_TRUE(ranked().isEmpty());
}

// informe is written again whenever it holds anything but the ranking (other values, other
// rows, another order), and left alone when it holds it already.
TEST_F(RankingTest, InformeFollowsTheRegister)
{
    add({.ring = "20-1", .sex = "Macho"});
    add({.ring = "20-2", .sex = "Macho"});
    add({.ring = "21-1", .state = "Muerta", .type = "Reproductor", .father = "20-1"});
    add({.ring = "21-2", .state = "Disponible", .type = "Reproductor", .father = "20-2"});
    const QStringList first = {"20-2 1/0/1 100,00", "20-1 1/0/0 0,00"};
    QStringList returned;
    for (const RankRow& r : calcinforme(*db, BreederMode::Fathers))
        returned << r.anilla;
    EXPECT_EQ(returned, (QStringList{"20-2", "20-1"}));
    EXPECT_EQ(ranked(), first);

    const long long before = db->changeCount();
    calcinforme(*db, BreederMode::Fathers);
    EXPECT_EQ(db->changeCount(), before) << "an unchanged register writes nothing";

    db->exec("update Palomas set pestado = 'Disponible' where panilla = '21-1'");
    calcinforme(*db, BreederMode::Fathers);
    EXPECT_EQ(ranked(), (QStringList{"20-1 1/0/1 100,00", "20-2 1/0/1 100,00"}));

    // The same rows written in another order: the tie would come out the other way.
    db->exec("delete from informe");
    db->exec("insert into informe (anilla, criada, viajada, disponible, ciento, color, raza) values "
             "('20-2', 1, 0, 1, 100.0, '', ''), ('20-1', 1, 0, 1, 100.0, '', '')");
    calcinforme(*db, BreederMode::Fathers);
    EXPECT_EQ(ranked(), (QStringList{"20-1 1/0/1 100,00", "20-2 1/0/1 100,00"}));

    // What the yearly grid leaves there.
    db->exec("delete from informe");
    db->exec("insert into informe (anilla) values ('20-1')");
    calcinforme(*db, BreederMode::Fathers);
    EXPECT_EQ(ranked(), (QStringList{"20-1 1/0/1 100,00", "20-2 1/0/1 100,00"}));
}

// A ring's children are the pigeon's that every road finds for the ring, the first stored: a
// later pigeon of the ring ranks nowhere, and neither does a pigeon without a ring, however many
// pigeons have an empty parent.
TEST_F(RankingTest, ARingsChildrenAreItsFirstPigeonsAndAnEmptyRingIsNobodys)
{
    add({.ring = "25-1001", .sex = "Macho", .colour = "AZUL"});
    add({.ring = "25-1001", .sex = "Macho", .colour = "ROJO"});  // stored later
    add({.ring = "", .sex = "Macho", .colour = "NEGRO"});
    add({.ring = "", .sex = "Hembra", .colour = "NEGRO"});
    db->exec("insert into Palomas (psexo, pcolor) values ('Macho', 'NEGRO')");  // no ring at all
    add({.ring = "25-2", .sex = "Hembra", .colour = "GRIS"});
    add({.ring = "26-1", .father = "25-1001", .mother = "25-2"});
    add({.ring = "26-2", .type = "Pichon", .father = "25-1001", .mother = ""});
    add({.ring = "26-3", .sex = "Hembra", .father = "", .mother = ""});

    const struct {
        BreederMode mode;
        QStringList rows;
        QStringList children;  // of 25-1001 and of the empty ring
    } cases[] = {
        {BreederMode::Fathers, {"25-1001 2/1/2 AZUL"}, {"26-1", "26-2"}},
        {BreederMode::Mothers, {"25-2 1/1/1 GRIS"}, {}},
    };
    for (const auto& c : cases) {
        QStringList rows;
        for (const RankRow& r : rankParents(*db, c.mode))
            rows << QStringLiteral("%1 %2/%3/%4 %5").arg(r.anilla).arg(r.criada).arg(r.viajada).arg(r.disponible)
                        .arg(r.color);
        EXPECT_EQ(rows, c.rows);
        QStringList children;
        for (const QString ring : {"25-1001", ""})
            for (const Pigeon& p : breederChildren(*db, ring, c.mode))
                children << p.ring;
        EXPECT_EQ(children, c.children);
    }
}

TEST_F(RankingTest, TheRingKeptIsTheLastChildsSpelling)
{
    add({.ring = "20-1A", .sex = "Macho"});
    add({.ring = "21-1", .father = "20-1a"});
    add({.ring = "21-2", .father = "20-1A"});
    add({.ring = "21-3", .father = "20-1a"});
    calcinforme(*db, BreederMode::Fathers);
    EXPECT_EQ(ranked(), (QStringList{"20-1a 3/3/3 100,00"}));
    QStringList children;
    for (const Pigeon& p : breederChildren(*db, "20-1a", BreederMode::Fathers))
        children << p.ring;
    EXPECT_EQ(children, (QStringList{"21-1", "21-2", "21-3"}));
}
