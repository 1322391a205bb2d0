// Every printed listing, over a loft holding the widest value of each format the listings print
// (ring, race code, release point, mode, velocity, minutes, placing): each value is printed
// whole, and each centred title stands in the middle of the page as it is drawn. Two release
// points whose names run past their column and differ only there are each printed whole.

#include "common/printing.h"
#include "pairs/reports.h"
#include "pedigree/history.h"
#include "pedigree/listing.h"
#include "pedigree/printedtree.h"
#include "platform/print/printer.h"
#include "races/printouts.h"
#include "register/impficha.h"
#include "releasepoints/listing.h"
#include "results/imprconcur.h"
#include "support/found.h"
#include "support/program_folder.h"
#include "support/rows.h"

#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kSocio = QStringLiteral("Fulano de Tal");
const QString kCountry = QStringLiteral("MEX");
const QString kRing = QStringLiteral("24-7777777");
const QString kOtherRing = QStringLiteral("23-6666666");
const QString kChildRing = QStringLiteral("25-5555555");
// Country, a blank and the ring, as the listings print a whole ring.
const QString kWholeRing = kCountry + u' ' + kRing;
const QString kCode = QStringLiteral("88888");
const QString kPoint = QStringLiteral("ALMODÓVAR DEL CAMPO Y PUERTOLL");  // thirty characters
// Forty characters each, the first thirty the same.
const QString kLongPoint = QStringLiteral("VILLANUEVA DE LA SERENA Y DON BENITO SUR");
const QString kOtherLongPoint = QStringLiteral("VILLANUEVA DE LA SERENA Y DON ALVARO SUR");
const QString kMode = QStringLiteral("Entrenamiento");
// Velocity, minutes and kilometres at the widest each format prints; kKm is the stored distance of
// 1234567 metres in kilometres with three decimals.
const QString kVelocity = QStringLiteral("8888,88");
const QString kMinutes = QStringLiteral("99998,99");
const QString kKm = QStringLiteral("1234,567");
const QString kSexes = QStringLiteral("Sin Sexo");
// Placings over the pigeons sent: "55551/55554" and so on.
const QString kLoftPlacing = QStringLiteral("55551/55554");
// Each placing is a designation over a count: desig2 55552 over club 55555, desig3 55553 over
// feder 55556, and desig1 55551 over palomar 55554 for the loft.
const QString kClubPlacing = QStringLiteral("55552/55555");
const QString kFederationPlacing = QStringLiteral("55553/55556");

// A listing, the call that prints it, and what its printed page must hold.
struct Listing {
    const char* name;
    std::function<bool(db::Database&)> print;
    QStringList values;  // each printed whole
    QStringList titles;  // each centred on the page as drawn
    // Empty by default, so listings without long names can leave it out.
    QStringList whole{};  // each printed whole, on one line or going on beneath in its column
};

class Listings : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.open();
        using testsupport::insertRow;
        insertRow(*db, "config", {{"socio", kSocio}, {"salto", "66"}});
        // The point of race kCode, with its distance in metres.
        insertRow(*db, "Psuelta", {{"suelta", kPoint}, {"distancia", 1234567.0}, {"modalidad", kMode}});
        insertRow(*db, "concurso", {{"codigo", kCode}, {"suelta", kPoint}, {"fsuelta", QDate(2026, 8, 28)},
                                    {"palomar", 55554}, {"club", 55555}, {"feder", 55556}});
        insertRow(*db, "coldeta", {{"codigo", kCode}, {"anilla", kRing}, {"sexo", kSexes}, {"comprobacion", "23:59:58"},
                                   {"dia", "28"}, {"velocidad", 8888.88}, {"distancia", 1234567.0}, {"desig1", "55551"}, {"desig2", "55552"},
                                   {"desig3", "55553"}});
        // The father and the mother of kChildRing, with different sexes so each parent's side can
        // be told apart.
        for (const auto& [ring, sex] : {std::pair{kRing, "Macho"}, std::pair{kOtherRing, "Hembra"}})
            insertRow(*db, "Palomas", {{"panilla", ring}, {"pais", kCountry}, {"psexo", sex}, {"pestado", "Disponible"},
                                       {"ptipo", "Reproductor"}});
        // The child of kRing and kOtherRing, with the widest sex text.
        insertRow(*db, "Palomas", {{"panilla", kChildRing}, {"pais", kCountry}, {"psexo", kSexes},
                                   {"pestado", "Disponible"}, {"ptipo", "Reproductor"}, {"ppadre", kRing},
                                   {"pmadre", kOtherRing}, {"paisp", kCountry}, {"paism", kCountry}});
        // The two long-named points, each with a race of the year the pigeon flew.
        for (const auto& [point, code] : {std::pair{kLongPoint, "77777"}, std::pair{kOtherLongPoint, "66666"}}) {
            // Both long points get races of 2026, so the flight plan of that year lists them
            // together with kPoint.
            insertRow(*db, "Psuelta", {{"suelta", point}, {"distancia", 523456.0}, {"modalidad", "Fondo"}});
            insertRow(*db, "concurso", {{"codigo", code}, {"suelta", point}, {"fsuelta", QDate(2026, 6, 14)},
                                        {"palomar", 12}, {"club", 340}, {"feder", 1200}});
            insertRow(*db, "coldeta", {{"codigo", code}, {"anilla", kRing}, {"sexo", "Macho"},
                                       {"comprobacion", "17:01:02"}, {"dia", "14"}, {"velocidad", 1234.56},
                                       {"distancia", 523456.0}, {"desig1", "1"}, {"desig2", "2"}, {"desig3", "3"}});
        }
    }

    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

std::vector<Listing> listings()
{
    // Computed once; some listings expect it upper-cased, others as it is.
    const QString loft = common::loftTitle(kSocio);
    return {
        {"race listing",
         [](db::Database&) {
             // This listing is built from the rows given here, not read from the database.
             return results::imprconcur(
                 print::printer(),
                 {kSocio, kCode, kPoint, "28/08/2026", "07:30", kMode, "55554", "55555", "55556"},
                 {{kRing, kCountry, "M", "23:59:58", "28", kMinutes, kVelocity, "55551", "55552", "55553", "nota"}});
         },
         {kCode, kPoint, kMode, kWholeRing, kMinutes, kVelocity, "55551", "55552", "55553", "55554", "55555", "55556"},
         {"LISTADO DE LOS DATOS DEL CONCURSO"}},
        {"race listing of a long-named point",
         [](db::Database&) {
             // No result rows: only the header, with the long-named point, is printed.
             return results::imprconcur(print::printer(),
                                        {kSocio, "77777", kLongPoint, "14/06/2026", "07:30", kMode, "12", "340", "1200"},
                                        {});
         },
         {},
         {"LISTADO DE LOS DATOS DEL CONCURSO"},
         {kLongPoint}},
        {"flight plan",
         [](db::Database& d) {
             // Every race of 2026 in order of code, so all three points appear.
             return races::imprplan(print::printer(), races::planRows(d, 2026, races::Order::Code), kSocio, "2026",
                                    "66");
         },
         {kCode, kPoint, kMode},
         {loft.toUpper(), "PLAN DE VUELO AÑO : 2026"},
         {kLongPoint, kOtherLongPoint}},
        {"race printout",
         [](db::Database& d) { return races::imprimecon(print::printer(), d, kCode, kPoint, kSocio, "66"); },
         {kRing, kSexes, "55552", "55553"},
         {loft.toUpper(), kPoint}},
        {"race printout of a long-named point",
         [](db::Database& d) { return races::imprimecon(print::printer(), d, "77777", kLongPoint, kSocio, "66"); },
         {kRing},
         {loft.toUpper(), kLongPoint}},
        {"release points",
         [](db::Database& d) { return releasepoints::impsuel(print::printer(), releasepoints::listingRows(d, true), "66"); },
         {kPoint, kMode},
         {"Listado de Puntos de Suelta"},
         {kLongPoint, kOtherLongPoint}},
        {"card and history",
         [](db::Database& d) {
             registro::FichaCard card;
             card.country = kCountry;
             card.ring = kRing;
             return registro::impficha(print::printer(), d, card, testsupport::registerRow(d, card.ring), kSocio, "66");
         },
         {kCountry, kRing, kCode, kPoint, kKm, kVelocity, kLoftPlacing, kClubPlacing, kFederationPlacing},
         {loft},
         {kLongPoint, kOtherLongPoint}},
        {"pedigree history",
         [](db::Database& d) {
             return pedigree::imphist(print::printer(), pedigree::flightHistory(d, kRing).flights, kWholeRing, kSocio);
         },
         {kCode, kPoint, kKm, kVelocity, kLoftPlacing, kClubPlacing, kFederationPlacing},
         {loft},
         {kLongPoint, kOtherLongPoint}},
        {"pedigree tree",
         [](db::Database& d) {
             // found fails the test with the given message when the child's tree is not found.
             return pedigree::imppedig(print::printer(), testsupport::found(pedigree::lookUp(d, kChildRing), "the tree of " + kChildRing), {kSocio, {}, {}, {}});
         },
         {kCountry + u' ' + kChildRing, kRing, kOtherRing},
         {loft}},
        {"pigeon listing",
         [](db::Database& d) {
             // An empty filter lists every pigeon, the child included.
             return pedigree::implist(print::printer(), pedigree::listPigeons(d, {}), {}, "Listado", "66");
         },
         {kCountry, kRing, kChildRing, kSexes},
         {"Listado de Palomas"}},
        {"pair",
         [](db::Database&) {
             pairs::ShownPair pair{.numero = "12345",
                                   .male = {kCountry, kRing, {}, {}, {}, {}},
                                   .female = {kCountry, kOtherRing, {}, {}, {}, {}},
                                   .children = {{kWholeRing, "M", "Azul", "S", "S"}},
                                   .counts = {"55551", "55552", "55553", "55554", "55555"}};
             return pairs::imprimepar(print::printer(), pair, kSocio, "66");
         },
         {kRing, kOtherRing, "55551", "55552", "55553", "55554", "55555"},
         {"PALOMAR DE " + kSocio, QStringLiteral("PAREJA nº : 12345")}},
        {"spouses",
         [](db::Database& d) {
             // kRing shown as a male with its female kOtherRing, whose child must appear.
             pairs::ShownSpouses shown{pairs::SpouseMode::MaleWithFemales, kRing, {}, {}, {kOtherRing}};
             return pairs::imprimecony(print::printer(), d, shown, kSocio, "66");
         },
         {kRing, kOtherRing, kChildRing},
         {pairs::listingTitle(kSocio)}},
        {"best breeder",
         [](db::Database& d) {
             return pairs::imprimemejor(print::printer(), d, pairs::BreederMode::Fathers, kRing, kSocio, "66");
         },
         {kChildRing, kOtherRing},
         {pairs::listingTitle(kSocio)}},
    };
}

// Whether the lines show the text whole: begun on a line and, where it runs past its column,
// going on in the same column on the lines right beneath (blanks aside).
bool showsWhole(const QStringList& lines, const QString& text)
{
    // Blanks are removed because wrapping may split the text at a blank and columns may pad it.
    const QString wanted = QString(text).remove(u' ');
    // The first ten characters locate where the text begins. Both long points start with
    // "VILLANUEVA", so every match is tried.
    const QString start = text.left(10);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Each column where the start appears on line i is tried in turn.
        for (qsizetype c = lines[i].indexOf(start); c >= 0; c = lines[i].indexOf(start, c + 1)) {
            qsizetype shown = 0;
            for (qsizetype j = i; j < lines.size() && shown < wanted.size(); ++j) {
                // The rest of line j from the same column, blanks removed; as many characters as
                // continue the text are counted.
                const QString here = lines[j].mid(c).remove(u' ');
                qsizetype n = 0;
                while (n < here.size() && shown + n < wanted.size() && here[n] == wanted[shown + n])
                    ++n;
                // A line that continues nothing ends the search from this column; for the two long
                // points, a "B" against an "A" stops it where they differ.
                if (n == 0)
                    break;
                shown += n;
            }
            // kLongPoint has 33 characters besides blanks: shown whole if, say, 24 stand on one
            // line and the remaining 9 right beneath in the same column.
            if (shown == wanted.size())
                return true;
        }
    }
    return false;
}

TEST_F(Listings, EveryValueIsPrintedWholeAndEveryTitleCentred)
{
    for (const Listing& listing : listings()) {
        SCOPED_TRACE(listing.name);
        // Cleared so the lines and pieces checked belong only to this listing.
        print::recording()->clear();
        ASSERT_TRUE(listing.print(*db));
        // Values may stand anywhere in the printed text; only the whole list needs the line
        // structure.
        const QString printed = print::recording()->lines().join(u'\n');
        for (const QString& value : listing.values)
            EXPECT_TRUE(printed.contains(value)) << value.toStdString() << " in\n" << printed.toStdString();
        for (const QString& value : listing.whole)
            EXPECT_TRUE(showsWhole(print::recording()->lines(), value)) << value.toStdString() << " in\n"
                                                                         << printed.toStdString();

        const double width = print::recording()->pageWidth();
        // Titles are checked on the pieces as placed on the page.
        const std::vector<print::Piece> drawn = print::fitToWidth(print::recording()->pieces(), width);
        for (const QString& title : listing.titles) {
            // The first piece whose trimmed text is the title; the piece itself may carry blanks
            // around it.
            const auto piece = std::find_if(drawn.begin(), drawn.end(),
                                            [&](const print::Piece& p) { return p.text.trimmed() == title; });
            ASSERT_NE(piece, drawn.end()) << title.toStdString();
            // The untrimmed size counts those blanks. A 33-character title at size 12 has its
            // centre 33 × 1229/2048 × 12 × 20 / 2 ≈ 2376 twips right of its x.
            const double centre = piece->x + piece->text.size() * 1229.0 / 2048.0 * piece->size * 20 / 2;
            EXPECT_NEAR(centre, width / 2, 20) << title.toStdString();  // 20 twips: 1 pt
        }
    }
}

}  // namespace
