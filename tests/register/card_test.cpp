#include "register/card.h"

#include "register_fixture.h"

#include <QStringList>

namespace {

class CardStore : public registertest::RegisterTest {};

QStringList fieldsOf(const registro::Card& c)
{
    return {c.country, c.ring,  c.name,        c.colour,       c.strain,        c.birthDate, c.sex,   c.state,
            c.type,    c.leavingDate, c.observations, c.fatherCountry, c.father, c.motherCountry, c.mother};
}

const QStringList kColumns = {"pais",  "panilla", "psnombre", "pcolor", "pestirpe", "pfechanac", "psexo", "pestado",
                              "ptipo", "pbaja",   "pobserv",  "paisp",  "ppadre",   "paism",     "pmadre", "paño"};

TEST_F(CardStore, ACardIsStoredInItsSixteenFieldsAndReadBackAsTheCardShowsIt)
{
    const registro::Card full{"BEL", "07-123", "Nube", "AZUL", "Janssen", "12/05/2007", "Hembra", "Muerta",
                              "Pichon", "15/06/2026", "  dos\nlíneas ", "FRA", "06-9", "ESP", "06-45"};
    registro::Card noParents = full;
    noParents.ring = "08-1";
    noParents.father.clear();
    noParents.mother.clear();
    noParents.observations = "   ";
    noParents.birthDate = "31/02/2008";  // not a day
    registro::Card noYear = full;
    noYear.ring = "X-1";
    noYear.birthDate.clear();

    struct Case {
        const char* what;
        registro::Card written;
        QStringList stored;  // as text, in kColumns' order; "<null>" for Null
        QStringList read;    // the card read back
    };
    const Case cases[] = {
        {"every field",
         full,
         {"BEL", "07-123", "Nube", "AZUL", "Janssen", "2007-05-12", "Hembra", "Muerta", "Pichon", "15/06/2026",
          "dos\nlíneas", "FRA", "06-9", "ESP", "06-45", "2007"},
         {"BEL", "07-123", "Nube", "AZUL", "Janssen", "12/05/2007", "Hembra", "Muerta", "Pichon", "15/06/2026",
          "dos\nlíneas", "FRA", "06-9", "ESP", "06-45"}},
        {"no parents, blank observations, a birth date that is no day",
         noParents,
         {"BEL", "08-1", "Nube", "AZUL", "Janssen", "<null>", "Hembra", "Muerta", "Pichon", "15/06/2026", " ", "", "",
          "", "", "2008"},
         {"BEL", "08-1", "Nube", "AZUL", "Janssen", "", "Hembra", "Muerta", "Pichon", "15/06/2026", " ", "", "", "",
          ""}},
        {"a ring without its year, no birth date",
         noYear,
         {"BEL", "X-1", "Nube", "AZUL", "Janssen", "<null>", "Hembra", "Muerta", "Pichon", "15/06/2026",
          "dos\nlíneas", "FRA", "06-9", "ESP", "06-45", "<null>"},
         {"BEL", "X-1", "Nube", "AZUL", "Janssen", "", "Hembra", "Muerta", "Pichon", "15/06/2026", "dos\nlíneas",
          "FRA", "06-9", "ESP", "06-45"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        registro::addCard(*db, c.written);
        QStringList stored;
        for (const QString& column : kColumns) {
            const db::Value v = this->stored(c.written.ring, column);
            stored << (v.isNull() ? QStringLiteral("<null>")
                                  : column == u"pfechanac" ? v.toDate().toString(Qt::ISODate) : v.toText());
        }
        EXPECT_EQ(stored, c.stored);
        const std::optional<registro::StoredCard> read = registro::loadCard(*db, rowOf(c.written.ring));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(fieldsOf(read->card), c.read);

        // Written back over its own row, the card read stores what it was read from.
        ASSERT_TRUE(registro::saveCard(*db, read->card, read->row));
        const std::optional<registro::StoredCard> again = registro::loadCard(*db, read->row);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(fieldsOf(again->card), c.read);
    }

    // A row of Nulls reads as an empty card; a parent's ring beginning with "-" reads empty;
    // a row that no longer carries the ring it was read with is not written.
    pigeon("09-1", {{"pestado", db::Value()}, {"ppadre", "-"}, {"pmadre", "-09-7"}});
    const std::optional<registro::StoredCard> bare = registro::loadCard(*db, rowOf("09-1"));
    ASSERT_TRUE(bare.has_value());
    QStringList empty(15);
    empty[1] = "09-1";
    EXPECT_EQ(fieldsOf(bare->card), empty);
    EXPECT_FALSE(registro::loadCard(*db, rowOf("09-2")).has_value());
    db->exec("update palomas set panilla = '09-2' where panilla = '09-1'");
    EXPECT_FALSE(registro::saveCard(*db, full, bare->row));
    EXPECT_EQ(count("psnombre = 'Nube' and panilla = '09-2'"), 0);
}

// A birth date an older loft holds as no date (a text, a year alone) reads as it is stored, and a
// card saved with it, its other fields changed, leaves it as stored.
TEST_F(CardStore, ABirthDateThatIsNoDateIsKeptAsStored)
{
    for (const db::Value& kept : {db::Value("sin fecha"), db::Value("31/02/2024"), db::Value(1999)}) {
        SCOPED_TRACE(kept.toText().toStdString());
        pigeon("09-1", {{"pfechanac", kept}});
        std::optional<registro::StoredCard> read = registro::loadCard(*db, rowOf("09-1"));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->card.birthDate, kept.toText());
        read->card.name = "Nube";
        ASSERT_TRUE(registro::saveCard(*db, read->card, read->row));
        EXPECT_EQ(stored("09-1", "psnombre"), db::Value("Nube"));
        EXPECT_EQ(stored("09-1", "pfechanac"), kept);
        db->exec("delete from palomas");
    }
}

}  // namespace
