// A long note on a result never shrinks a printed page: every listing that ends its lines with
// the result's note prints at the size it has without it, and the note whole, wrapped within the
// page.

#include "pedigree/history.h"
#include "pedigree/printedtree.h"
#include "pedigree/tree.h"
#include "platform/print/printer.h"
#include "races/printouts.h"
#include "register/impficha.h"
#include "results/imprconcur.h"
#include "support/found.h"
#include "support/program_folder.h"
#include "support/rows.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kSocio = QStringLiteral("Juan Pérez");
// 61 characters, as typed in the desk.
const QString kLongNote = QStringLiteral("Llegó con el ala derecha tocada, muy cansada tras la tormenta");

// A named listing and the call that prints it, which returns whether printing succeeded. Only the
// race listing uses the note argument, putting it in its row; the others read the note from the
// coldeta row that drawn rewrites.
struct NotedListing {
    const char* name;
    std::function<bool(db::Database&, const QString& note)> print;
};

std::vector<NotedListing> notedListings()
{
    // Five listings, each printing pigeon 24-1 or race 7 as set up by the fixture.
    return {
        {"card",
         [](db::Database& d, const QString&) {
             registro::FichaCard card;
             card.country = QStringLiteral("ESP");
             card.ring = QStringLiteral("24-1");
             // registerRow reads the stored row of the ring on the card, so the card and its
             // history come from the fixture's data.
             return registro::impficha(print::printer(), d, card, testsupport::registerRow(d, card.ring), kSocio, "66");
         }},
        {"pedigree history",
         [](db::Database& d, const QString&) {
             return pedigree::imphist(print::printer(), pedigree::flightHistory(d, "24-1").flights, "ESP 24-1", kSocio);
         }},
        {"pedigree with its history",
         [](db::Database& d, const QString&) {
             // found unwraps the lookup result and fails the test with the given message when no
             // tree is found.
             return pedigree::imppedig(print::printer(), testsupport::found(pedigree::lookUp(d, "24-1"), "the tree of 24-1"), {kSocio, {}, {}, {}},
                                       pedigree::flightHistory(d, "24-1").flights);
         }},
        {"race printout",
         [](db::Database& d, const QString&) { return races::imprimecon(print::printer(), d, "7", "Toledo", kSocio, "66"); }},
        {"race listing",
         [](db::Database&, const QString& note) {
             // The note goes straight into the row, since this listing is built from rows given to
             // it, not read from coldeta.
             results::ListingRow row{.anilla = "24-1", .pais = "ESP", .sexo = "Macho", .hora = "13:03:20", .dia = "1",
                                     .treal = "333,33", .vel = "772,65", .op = "1", .cl = "2", .fd = "3", .nota = note};
             return results::imprconcur(print::printer(), {kSocio, "7", "Toledo", "15/06/2026", "07:30", "Social", "12", "140", "2500"},
                                        {row});
         }},
    };
}

class FreeText : public ::testing::Test {
protected:
    // One pigeon, one release point, and race 7 with a single result for 24-1 whose note starts
    // empty. drawn overwrites that note before each print.
    void SetUp() override
    {
        db = folder.open();
        using testsupport::insertRow;
        insertRow(*db, "config", {{"socio", kSocio}, {"salto", "66"}});
        insertRow(*db, "Palomas", {{"panilla", "24-1"}, {"pais", "ESP"}, {"psexo", "Macho"}, {"pestado", "Disponible"}});
        insertRow(*db, "Psuelta", {{"suelta", "Toledo"}, {"distancia", 300000}});
        insertRow(*db, "concurso", {{"codigo", "7"}, {"suelta", "Toledo"}, {"fsuelta", QDate(2026, 6, 15)},
                                    {"palomar", 12}, {"club", 140}, {"feder", 2500}});
        insertRow(*db, "coldeta", {{"codigo", "7"}, {"anilla", "24-1"}, {"comprobacion", "13:03:20"}, {"dia", "1"},
                                   {"velocidad", 772.65}, {"distancia", 300000}, {"desig1", 1}, {"desig2", "2"},
                                   {"desig3", "3"}, {"nota", ""}});
    }

    // The pieces of the listing as drawn on the page.
    std::vector<print::Piece> drawn(const NotedListing& listing, const QString& note)
    {
        // The table has one row, so this sets the note of the only result before the listing reads
        // it.
        db->exec("update coldeta set nota = ?", {note});
        // Cleared so the pieces returned belong only to this print, and the two calls in the test
        // stay independent.
        print::recording()->clear();
        EXPECT_TRUE(listing.print(*db, note)) << listing.name;
        return print::fitToWidth(print::recording()->pieces(), print::recording()->pageWidth());
    }

    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

TEST_F(FreeText, ALongNoteKeepsThePageAtItsSizeAndPrintsWhole)
{
    // Every piece's right edge must stay within this width, with or without the note.
    const double width = print::recording()->pageWidth();
    for (const NotedListing& listing : notedListings()) {
        SCOPED_TRACE(listing.name);
        const std::vector<print::Piece> without = drawn(listing, {});
        const std::vector<print::Piece> with = drawn(listing, kLongNote);
        ASSERT_FALSE(without.empty());
        // The first piece (the title) is drawn at the same size: the page is not scaled down for
        // the note.
        EXPECT_DOUBLE_EQ(with.front().size, without.front().size);
        QStringList note;
        for (const print::Piece& piece : with) {
            // Right edge estimated from the trimmed character count at a fixed advance of
            // 1229/2048 of the size, times 20 twips a point.
            const double right = piece.x + piece.text.trimmed().size() * 1229.0 / 2048 * 20 * piece.size;
            // The 1e-6 slack only absorbs floating-point rounding in the estimate.
            EXPECT_LE(right, width + 1e-6) << piece.text.toStdString();
            if (piece.freeText)
                note << piece.text;
        }
        // Joining the free-text pieces with single spaces must give back the note exactly, so
        // wrapping loses no word and leaves no blanks around the pieces.
        EXPECT_EQ(note.join(u' '), kLongNote);
    }
}

}  // namespace
