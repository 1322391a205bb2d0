/*
 * Checks listPigeons, which returns the register rows matching a year, sex, state and type filter,
 * and implist, which prints those rows. In the filter, "Todas" leaves a field unrestricted. Rings
 * come back upper-cased and in order. The sex match ignores case, and a typed value can never
 * widen the result.
 */
#include "pedigree/listing.h"
#include "pedigree_fixture.h"

#include "platform/print/printer.h"
#include "support/golden.h"

using namespace pedigreetest;
using pedigree::PigeonFilter;

class ListingTest : public PedigreeTest {
protected:
    // Five pigeons with different years, sexes, states, types and countries. 05-3a has a
    // lower-case letter and 07-5 has no birth date.
    void loft()
    {
        pigeon({{"panilla", "06-20"}, {"pais", "ESP"}, {"psnombre", "Relámpago"}, {"psexo", "Macho"}, {"pcolor", "Azul"},
                {"pestado", "Disponible"}, {"ptipo", "Viajera"}, {"pfechanac", QDate(2006, 3, 1)}, {"ppadre", "04-1"},
                {"pmadre", "04-2"}, {"pestirpe", "Janssen"}});
        pigeon({{"panilla", "04-1"}, {"pais", "BEL"}, {"psnombre", "Un nombre de treinta letras aaa"}, {"psexo", "Macho"},
                {"pestado", "Disponible"}, {"ptipo", "Reproductor"}, {"pfechanac", QDate(2004, 5, 2)}});
        pigeon({{"panilla", "05-3a"}, {"psexo", "Hembra"}, {"pestado", "Extraviada"}, {"ptipo", "Viajera"},
                {"pfechanac", QDate(2005, 12, 31)}});
        pigeon({{"panilla", "04-2"}, {"pais", "ESP"}, {"psexo", "Hembra"}, {"pestado", "Disponible"},
                {"ptipo", "Reproductor"}, {"pfechanac", QDate(2004, 1, 1)}});
        pigeon({{"panilla", "07-5"}, {"pais", "ESP"}, {"psexo", "Macho"}, {"pestado", "Disponible"}, {"ptipo", "Viajera"}});
    }
    // Collects the ring column, column 1, of every listed row.
    QStringList rings(const PigeonFilter& filter)
    {
        QStringList out;
        for (const ui::ListItem& item : pedigree::listPigeons(*db, filter))
            out << item.text(1);
        return out;
    }
};

TEST_F(ListingTest, FiltersByYearSexStateAndType)
{
    loft();
    // The default filter lists all five pigeons. A quoted text in the sex field and a year that is
    // not a number both give no rows.
    const std::pair<PigeonFilter, QStringList> cases[] = {
        {{}, {"04-1", "04-2", "05-3A", "06-20", "07-5"}},
        {{"Todas", "Todas", "Todas", "Reproductor"}, {"04-1", "04-2"}},
        {{"2004", "Macho", "Disponible", "Todas"}, {"04-1"}},
        {{"2005", "Todas", "Todas", "Todas"}, {"05-3A"}},
        {{"Todas", "hembra", "Todas", "Todas"}, {"04-2", "05-3A"}},
        {{"2006", "Hembra", "Todas", "Todas"}, {}},
        {{"Todas", "Macho' or '1'='1", "Todas", "Todas"}, {}},  // a typed text is a value, not SQL
        {{"20x6", "Todas", "Todas", "Todas"}, {}},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(rings(filter), expected) << (filter.year + u'|' + filter.sex + u'|' + filter.type).toStdString();

    const auto rows = pedigree::listPigeons(*db, {});
    // The third row is 05-3A, with the ring upper-cased and only the sex filled besides it.
    EXPECT_EQ(rows[2].texts, QStringList({"", "05-3A", "", "Hembra", "", "", "", ""}));
    EXPECT_EQ(rows[3].tag, "ESP");
}

TEST_F(ListingTest, PrintsTheListWithPageBreaks)
{
    loft();
    const PigeonFilter filter;
    // The printer is set to 14 lines a page, and the page breaks this causes are part of the
    // golden file.
    ASSERT_TRUE(pedigree::implist(print::printer(), pedigree::listPigeons(*db, filter), filter,
                                  QStringLiteral("Listado de Todas las Palomas"), QStringLiteral("14")));
    testsupport::expectGolden(print::recording()->lines(), QStringLiteral("pedigree_listing.txt"));
}
