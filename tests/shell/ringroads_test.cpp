// A ring names one pigeon by every road. An older loft holds rings with blanks around them and
// rings alike but for their letters or zeros; once opened as the start opens it, every road
// that finds a pigeon, a race line or a pair by its ring finds the one pigeon, nothing adds a
// second, no race holds a ring twice, and no link is left on a ring no pigeon has. Where the
// older loft held two pigeons of one ring, or pigeons without one, every reader gives the ring's
// links to the one pigeon, and an empty ring none.

#include "common/pigeons.h"
#include "common/race.h"
#include "exchange/clubimport.h"
#include "exchange/ringcleanup.h"
#include "pairs/pairs.h"
#include "pairs/ranking.h"
#include "pairs/spouses.h"
#include "pedigree/grid.h"
#include "pedigree/history.h"
#include "pedigree/tree.h"
#include "races/basketing.h"
#include "register/Palomas1.h"
#include "register/card.h"
#include "register/deletion.h"
#include "register/ringchange.h"
#include "register/updatepass.h"
#include "results/bestpigeon.h"
#include "results/clockimport.h"
#include "results/deskrace.h"
#include "results/racelist.h"
#include "platform/sys/sys.h"
#include "support/program_folder.h"
#include "support/rows.h"
#include "support/windows.h"
#include "roads.h"
#include "support/found.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <functional>

namespace {

using namespace testsupport;

// What a road gives when it finds nothing.
const QString kNone = QStringLiteral("<none>");

// Each test works on one freshly opened program folder. olderLoft and twinsLoft empty the tables
// and rebuild their loft, so they can be called again between roads or readers.
class RingRoads : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Roads open and close register windows, so the application must not quit when the last
        // one closes.
        QApplication::setQuitOnLastWindowClosed(false);
        db = folder.open();
    }

    void insert(const char* table, const Row& row) { insertRow(*db, QString::fromLatin1(table), row); }
    QString text(const QString& sql, const db::Params& params = {}) { return db->scalar(sql, params).toText(); }
    int count(const QString& sql, const db::Params& params = {}) { return int(db->scalar(sql, params).toNumber()); }

    // The older loft, then opened as the start opens it. 25-1005 (a cock) and 25-1006 (a hen)
    // are stored with blanks, parents of 26-1 and a pair; 23-9 is a father stored "Sin Sexo";
    // AB-12 and ab-0000012 are two pigeons. Races 1 and 2 are flown from a point 300 km away,
    // race 3 is flown today with 25-1006 basketed, race 4 is still to come.
    void olderLoft()
    {
        // Empties every table the loft uses, so each call starts from nothing and earlier writes
        // cannot leak in.
        for (const char* table : {"Palomas", "coldeta", "Parejas", "concurso", "Psuelta", "informe"})
            db->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        // Stored with a trailing blank; the loft below refers to it in the same way.
        insert("Palomas", {{"panilla", "25-1005 "}, {"psexo", "Macho"}, {"psnombre", "Cinco"}, {"pais", "ESP"},
                           {"pestirpe", "Janssen"}, {"pestado", "Disponible"}, {"ptipo", "Viajera"}, {"paño", "2025"},
                           {"pfechanac", QDate(2025, 3, 1)}});
        // Stored with a leading blank. 26-1's mother, pair 1 and the race lines refer to it the
        // same way.
        insert("Palomas", {{"panilla", " 25-1006"}, {"psexo", "Hembra"}, {"psnombre", "Seis"}, {"pais", "ESP"},
                           {"pestirpe", "Busschaert"}, {"pestado", "Encestada"}, {"ptipo", "Viajera"}, {"paño", "2025"}});
        // AB-12 and ab-0000012 differ in letter case and zeros, and both stay as separate pigeons.
        insert("Palomas", {{"panilla", "AB-12"}, {"psexo", "Macho"}, {"psnombre", "Doce"}, {"pestado", "Disponible"}});
        insert("Palomas", {{"panilla", "ab-0000012"}, {"psexo", "Hembra"}, {"psnombre", "Cero"}, {"pestado", "Disponible"}});
        insert("Palomas", {{"panilla", "23-9"}, {"psexo", "Sin Sexo"}, {"pestado", "Disponible"}});
        insert("Palomas", {{"panilla", "26-1"}, {"psexo", "Hembra"}, {"ppadre", "25-1005 "}, {"pmadre", " 25-1006"},
                           {"pestado", "Disponible"}, {"ptipo", "Viajera"}});
        insert("Palomas", {{"panilla", "26-2"}, {"psexo", "Macho"}, {"ppadre", "23-9"}, {"pmadre", "ab-0000012"},
                           {"pestado", "Disponible"}});
        // The release point for every race: 300000, the 300 km given above.
        insert("Psuelta", {{"suelta", "Caceres"}, {"distancia", 300000}});
        insert("concurso", {{"codigo", "1"}, {"suelta", "Caceres"}, {"fsuelta", QDate(2026, 6, 1)}, {"hsuelta", "07:00"},
                            {"dias", 1}, {"tipo", "Social"}});
        insert("concurso", {{"codigo", "2"}, {"suelta", "Caceres"}, {"fsuelta", QDate(2026, 6, 8)}, {"hsuelta", "07:00"},
                            {"dias", 1}, {"tipo", "Social"}});
        insert("concurso", {{"codigo", "3"}, {"suelta", "Caceres"}, {"fsuelta", QDate(2026, 6, 15)},
                            {"hsuelta", "07:00"}, {"dias", 1}, {"tipo", "Social"}});
        insert("concurso", {{"codigo", "4"}, {"suelta", "Caceres"}, {"fsuelta", QDate(2026, 6, 20)},
                            {"hsuelta", "07:00"}, {"dias", 1}, {"tipo", "Social"}});
        // Race 1 is released at 07:00 and this pigeon is checked at 12:00, so 300 minutes. 300000
        // / 300 gives the velocity of 1000 stored here.
        insert("coldeta", {{"codigo", "1"}, {"anilla", "25-1005 "}, {"comprobacion", "12:00:00"}, {"dia", "1"},
                           {"velocidad", 1000}, {"tireal", 300}, {"desig1", 2}, {"desig2", "3"}});
        insert("coldeta", {{"codigo", "1"}, {"anilla", "AB-12"}, {"comprobacion", "12:30:00"}, {"dia", "1"},
                           {"velocidad", 1100}, {"tireal", 330}, {"desig1", 1}});
        // The race 2 line for 25-1005 has a zero time and no day.
        insert("coldeta", {{"codigo", "2"}, {"anilla", "25-1005 "}, {"comprobacion", "00:00:00"}});
        insert("coldeta", {{"codigo", "2"}, {"anilla", " 25-1006"}, {"comprobacion", "11:00:00"}, {"dia", "1"}});
        // The race 3 line for 25-1006 has no time. It goes with the pigeon stored as Encestada.
        insert("coldeta", {{"codigo", "3"}, {"anilla", " 25-1006"}});
        insert("Parejas", {{"numero", "1"}, {"anillap", "25-1005 "}, {"anillam", " 25-1006"}});
        insert("Parejas", {{"numero", "2"}, {"anillap", "23-9"}, {"anillam", "ab-0000012"}});
        // On this loft the trimming is expected to report no shared rings and no emptied pigeons.
        EXPECT_TRUE(common::trimStoredRings(*db).isEmpty());
    }

    // An older loft of twins and pigeons without a ring, its rings then stored trimmed as the
    // start stores them: Uno and Gemelo carry 25-1001 (Uno stored first), Blanca and Vacía a
    // ring of blanks. Uno and Dos are the parents of 26-1 and a pair; 26-3, a hen, has an empty
    // ring for each parent, and so has a pair. Races 1 and 2, 300 km, hold 25-1001; race 1 also
    // 25-2 and a line of an empty ring.
    void twinsLoft()
    {
        for (const char* table : {"Palomas", "coldeta", "Parejas", "concurso", "Psuelta", "informe"})
            db->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        insert("Palomas", {{"panilla", "25-1001"}, {"psexo", "Macho"}, {"psnombre", "Uno"}, {"pais", "ESP"},
                           {"pestirpe", "Janssen"}, {"pcolor", "AZUL"}, {"pestado", "Disponible"},
                           {"ptipo", "Viajera"}, {"pobserv", "de Uno"}});
        // Differs from Uno's ring only by a trailing blank, so trimming makes the two share
        // 25-1001. Every other detail differs, which lets readers show whose details they give.
        insert("Palomas", {{"panilla", "25-1001 "}, {"psexo", "Hembra"}, {"psnombre", "Gemelo"}, {"pais", "POR"},
                           {"pestirpe", "Otra"}, {"pcolor", "ROJO"}, {"pestado", "Extraviada"}, {"ptipo", "Viajera"},
                           {"pobserv", "de Gemelo"}});
        // Blank-only rings become empty once trimmed, so Blanca and Vacía end up without a ring.
        insert("Palomas", {{"panilla", "  "}, {"psexo", "Macho"}, {"psnombre", "Blanca"}, {"pais", "FRA"},
                           {"pcolor", "NEGRO"}, {"pestado", "Disponible"}});
        insert("Palomas", {{"panilla", " "}, {"psexo", "Hembra"}, {"psnombre", "Vacía"}, {"pais", "FRA"},
                           {"pcolor", "NEGRO"}, {"pestado", "Disponible"}});
        insert("Palomas", {{"panilla", "25-2"}, {"psexo", "Hembra"}, {"psnombre", "Dos"}, {"pais", "ESP"},
                           {"pcolor", "GRIS"}, {"pestado", "Disponible"}});
        insert("Palomas", {{"panilla", "26-1"}, {"psexo", "Macho"}, {"ppadre", "25-1001"}, {"pmadre", "25-2"},
                           {"pestado", "Disponible"}, {"ptipo", "Viajera"}});
        // The parents are "" and " ", which are both empty after trimming.
        insert("Palomas", {{"panilla", "26-3"}, {"psexo", "Hembra"}, {"ppadre", ""}, {"pmadre", " "},
                           {"pestado", "Disponible"}, {"ptipo", "Viajera"}});
        insert("Psuelta", {{"suelta", "Caceres"}, {"distancia", 300000}});
        // Races 1 and 2 are released on June 1 and June 8.
        for (const auto& [code, day] : {std::pair{"1", 1}, std::pair{"2", 8}})
            insert("concurso", {{"codigo", code}, {"suelta", "Caceres"}, {"fsuelta", QDate(2026, 6, day)},
                                {"hsuelta", "07:00"}, {"dias", 1}, {"tipo", "Social"}});
        insert("coldeta", {{"codigo", "1"}, {"anilla", "25-1001"}, {"comprobacion", "12:00:00"}, {"dia", "1"},
                           {"desig1", 2}});
        insert("coldeta", {{"codigo", "1"}, {"anilla", "25-2"}, {"comprobacion", "12:10:00"}, {"dia", "1"},
                           {"desig1", 1}});
        // A race line whose ring is a single blank, so it is empty once trimmed.
        insert("coldeta", {{"codigo", "1"}, {"anilla", " "}, {"comprobacion", "00:00:00"}});
        insert("coldeta", {{"codigo", "2"}, {"anilla", "25-1001"}, {"comprobacion", "12:00:00"}, {"dia", "1"},
                           {"desig1", 1}});
        insert("Parejas", {{"numero", "1"}, {"anillap", "25-1001"}, {"anillam", "25-2"}});
        insert("Parejas", {{"numero", "2"}, {"anillap", ""}, {"anillam", " "}});
        // The trimming reports the ring now held by two pigeons and the names of the pigeons whose
        // ring became empty.
        const common::TrimmedRings trimmed = common::trimStoredRings(*db);
        EXPECT_EQ(trimmed.sharedRings, QStringList({"25-1001"}));
        EXPECT_EQ(trimmed.emptiedPigeons, QStringList({"Blanca", "Vacía"}));
    }

    // What no road may leave: two pigeons of one ring, a race holding a ring twice, a ring
    // stored with blanks, a link to a ring no pigeon has (found as every road finds a ring).
    QStringList faults()
    {
        QStringList found;
        // Adds one labelled entry for each row the query returns, so any returned row is a fault.
        const auto none = [&](const char* what, const QString& sql) {
            for (const auto& row : db->rows(sql))
                found << QString::fromLatin1(what) + u' ' + row[0].toText();
        };
        // Groups by trimmed ring without regard to letter case. AB-12 and ab-0000012 still stay
        // apart because their zeros differ.
        none("twins", "select panilla from Palomas group by trim(panilla) collate nocase having count(*) > 1");
        // Keys each line by race code and trimmed, case-folded ring, so " 25-1006" and "25-1006"
        // in one race count as twice.
        none("twice in a race", "select codigo || ' ' || anilla from coldeta "
                                "group by codigo collate nocase, trim(anilla) collate nocase having count(*) > 1");
        const std::pair<const char*, const char*> places[] = {{"Palomas", "panilla"}, {"Palomas", "ppadre"},
                                                              {"Palomas", "pmadre"},  {"coldeta", "anilla"},
                                                              {"Parejas", "anillap"}, {"Parejas", "anillam"}};
        for (const auto& [table, field] : places) {
            // Binary collation makes the comparison see every character, so a value that differs
            // from its trimmed form only by blanks is caught.
            none("blanks", QStringLiteral("select %2 from %1 where %2 <> trim(%2) collate binary").arg(table, field));
            // panilla is the pigeon's own ring, so only the other fields are checked for a missing
            // pigeon.
            if (QString::fromLatin1(field) != u"panilla")
                none("no pigeon", QStringLiteral("select %2 from %1 where coalesce(%2, '') <> '' and not exists "
                                                 "(select 1 from Palomas p where p.panilla = %1.%2)")
                                      .arg(table, field));
        }
        return found;
    }

    Palomas1* openRegister()
    {
        // Waits until the register window is active and runs posted work before the caller starts
        // pressing keys.
        Palomas1* w = Palomas1::open(nullptr, false);
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }
    // A ring found by the register's find panel (Ctrl+5): the box's ring once left, the item found
    // and the name its card shows.
    static QString findByPanel(Palomas1* w, const QString& typed)
    {
        // Gives the text left in Text9, the selected list item and the card name, joined as
        // "box|item name". For example "251005" gives "25-1005|25-1005 Cinco".
        press(w, Qt::Key_5, Qt::ControlModifier);
        typeInto(w->Text9, typed);
        click(w->Command5);
        return w->Text9->text() + u'|' + w->ListView1->text(w->ListView1->selectedIndex()) + u' ' + w->Text4->text();
    }
    // The register's list item of a ring.
    static int item(Palomas1* w, const QString& ring)
    {
        // List items are numbered from 1; 0 means the ring is not listed.
        for (int i = 1; i <= w->ListView1->count(); ++i)
            if (w->ListView1->text(i) == ring)
                return i;
        return 0;
    }

    results::DeskRace race(const QString& code)
    {
        // The race's desk data, worked out against today's date.
        return results::deskRace(*db, foundRace(*db, code), sys::today());
    }

    // Kept as a member so the folder, and the database opened from it, last for the whole test.
    ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

TEST_F(RingRoads, EveryRoadFindsTheOnePigeon)
{
    expectRoads({
        {"the register's pigeon of a ring typed with blanks",
         [&] {
             // The ring is typed with blanks on both sides. It must load Cinco's card, and
             // pigeonRows must give exactly one row.
             const auto stored = registro::loadCard(*db, registerRow(*db, " 25-1005 "));
             return stored ? stored->card.name + u'|' + QString::number(registro::pigeonRows(*db, " 25-1005 ").recordCount())
                           : kNone;
         },
         "Cinco|1"},
        {"the list to the card by Ctrl+5, then Ctrl+4 and Aceptar",
         [&] {
             // Ctrl+5 finds the ring typed without its dash, Ctrl+4 opens the frame whose title is
             // read, and Command3 then closes it without any message box.
             Palomas1* w = openRegister();
             const QString shown = findByPanel(w, "251005");
             press(w, Qt::Key_4, Qt::ControlModifier);
             const QString title = w->Frame7->title();
             click(w->Command3);
             ui::closeAllForms();
             return shown + u'|' + title + u'|' + boxTexts().join(u';');
         },
         "25-1005|25-1005 Cinco|Modificar La Anilla|"},
        {"the find panel of a ring typed with a blank in front",
         [&] {
             const QString shown = findByPanel(openRegister(), " 25-1005");
             ui::closeAllForms();
             return shown + u'|' + boxTexts().join(u';');
         },
         "25-1005|25-1005 Cinco|"},
        {"Hijos",
         [&] {
             Palomas1* w = openRegister();
             clickItem(w->ListView1, item(w, "25-1005"));
             QStringList children;
             // Registers the handler before Ctrl+7, so the Hijosp window is read and closed as
             // soon as it opens.
             whenUp("Hijosp", [&](QWidget* h) {
                 children = column(control<ui::ListView>(h, "ListView1"));
                 static_cast<ui::Form*>(h)->close();
             });
             press(w, Qt::Key_7, Qt::ControlModifier);
             ui::closeAllForms();
             return children.join(u',');
         },
         "26-1"},
        {"the pedigree of the child, and of a ring typed with blanks",
         [&] {
             const auto child = pedigree::lookUp(*db, "26-1");
             const auto typed = pedigree::lookUp(*db, " 25-1005");
             return (child ? child->fatherStrain + u'|' + child->motherStrain : kNone) + u'|'
                    + (typed ? typed->pigeon.ring : kNone);
         },
         "Janssen|Busschaert|25-1005"},
        {"the pedigree's flight history",
         [&] { return QString::number(pedigree::flightHistory(*db, "25-1005").flights.size()); }, "2"},
        {"the update pass",
         [&] {
             // The update pass must reach the pigeon stored as "25-1005 " and set its state.
             registro::actualiza(*db, sys::today());
             return text("select pestado from Palomas where panilla = '25-1005'");
         },
         "Extraviada"},
        {"the desk's list",
         [&] {
             for (const results::ListRow& row : results::listRows(*db, "1", results::ListOrder::Velocity, race("1").flight))
                 if (row.anilla == u"25-1005")
                     return row.sexo;
             return QString();
         },
         "Macho"},
        {"the desk's Ctrl+5 after the release time changed",
         [&] {
             // Moving the release to 08:00 gives 240 minutes to 12:00, and 300000 / 240 = 1250.
             // AB-12 at 12:30 needs 270 minutes, about 1111, so 25-1005 now ranks first.
             db->exec("update concurso set hsuelta = '08:00' where codigo = '1'");
             results::updateRace(*db, "1", race("1").flight);
             return text("select velocidad || '|' || desig1 from coldeta where codigo = '1' and anilla = '25-1005'");
         },
         "1250.0|1"},
        {"a desk line of a basketed pigeon",
         [&] {
             // Captures race 3's line for 25-1006, as the desk shows it, by its rowid.
             const common::ShownRow basketed = common::shownNow(
                 *db, common::Listed::RaceLine,
                 qint64(db->scalar("select rowid from coldeta where codigo = '3' and anilla = '25-1006'").toNumber()));
             // The ring comes with a leading blank; saving the arrival must still set the basketed
             // pigeon back to Disponible.
             results::saveArrival(*db, race("3"),
                                  {.anilla = " 25-1006", .comprobacion = "10:00:00", .dia = "1", .storedLine = basketed});
             return text("select pestado from Palomas where panilla = '25-1006'");
         },
         "Disponible"},
        {"the clock sheet",
         [&] {
             results::ClockRow row;
             row.numero = 1;
             row.anilla = "25-1006";
             row.sexo = "HEMBRA";
             row.dia = "15/06/2026";
             row.hora = "10:00:00";
             // The sheet names the pigeon without blanks. No pigeon is reported back, the state
             // returns to Disponible and race 3's line gets the sheet's time.
             const results::ClockSaved saved = results::grabahoja(*db, race("3"), {row}, "L-1");
             return saved.pigeons.join(u',') + u'|' + text("select pestado from Palomas where panilla = '25-1006'")
                    + u'|' + text("select comprobacion from coldeta where codigo = '3'");
         },
         "|Disponible|10:00:00"},
        {"the club's race file",
         [&] {
             QFile file(QStringLiteral(TEST_SOURCE_DIR "/fixtures/club/largo.Pal"));
             EXPECT_TRUE(file.open(QIODevice::ReadOnly));
             // Writes the ring into the fixture with padding zeros; the import must store it as
             // 25-1005.
             const QByteArray bytes = file.readAll().replace("07-0012345", "25-0001005");
             const exchange::ClubSettings loft{"12345", "", 4474000, 440000, false};
             EXPECT_EQ(exchange::importClubFile(*db, bytes, "x.Pal", loft, true), QString());
             return text("select anilla || '|' || comprobacion from coldeta where codigo = '0712' and anilla = '25-1005'");
         },
         "25-1005|10:15:22"},
        {"the \"*\" clean-up",
         [&] {
             // Lines starting with "*" are expected to lose the mark and keep the rest of the ring
             // as written.
             insert("coldeta", {{"codigo", "4"}, {"anilla", "*25-1005"}});
             insert("coldeta", {{"codigo", "4"}, {"anilla", "*ab-12"}});
             const QStringList kept = exchange::quitaster(*db);
             return kept.join(u',') + u'|' + text("select group_concat(anilla) from coldeta where codigo = '4'");
         },
         "|25-1005,ab-12"},
        {"the zero clean-up",
         [&] {
             // Two rings alike but for a zero. Only the padded one is reported, and the extra
             // expected fault is that line's missing pigeon.
             insert("coldeta", {{"codigo", "4"}, {"anilla", "25-01005"}});
             insert("coldeta", {{"codigo", "4"}, {"anilla", "25-1005"}});
             const exchange::ZeroKept kept = exchange::quitaCerosAnillas(*db);
             return kept.pigeons.join(u',') + u'|' + kept.lines.join(u',');
         },
         "ab-0000012|25-01005 (concurso 4)",
         {"no pigeon 25-01005"}},  // the line named no pigeon before either
        {"a ring change of a \"Macho\" parent, in the register",
         [&] {
             // Ctrl+8 opens the ring change in the register. The Yes answer is queued before
             // Command1 because the change asks for confirmation.
             Palomas1* w = openRegister();
             clickItem(w->ListView1, item(w, "25-1005"));
             press(w, Qt::Key_8, Qt::ControlModifier);
             typeInto(w->Text2, "25-2005");
             ui::testing::answerMsgBox(ui::MsgResult::Yes);
             click(w->Command1);
             ui::closeAllForms();
             // After the change, the child's father, pair 1 and both race lines of 25-1005 must
             // carry 25-2005.
             return text("select ppadre || '|' || (select anillap from Parejas where numero = '1') || '|' || "
                         "(select count(*) from coldeta where anilla = '25-2005') from Palomas where panilla = '26-1'");
         },
         "25-2005|25-2005|2"},
        {"a ring change of a \"Hembra\" parent",
         [&] {
             // The mother's ring must follow the change in both the child and pair 1.
             registro::changeRing(*db, registerRow(*db, "25-1006"), "25-2006");
             return text("select pmadre || '|' || (select anillam from Parejas where numero = '1') from Palomas "
                         "where panilla = '26-1'");
         },
         "25-2006|25-2006"},
        {"a ring change of a \"Sin Sexo\" parent",
         [&] {
             // 23-9 has no sex but is stored as a father, so ppadre and pair 2's anillap must
             // follow the change.
             registro::changeRing(*db, registerRow(*db, "23-9"), "23-19");
             return text("select ppadre || '|' || (select anillap from Parejas where numero = '2') from Palomas "
                         "where panilla = '26-2'");
         },
         "23-19|23-19"},
        {"a ring typed over on the card",
         [&] {
             const auto stored = registro::loadCard(*db, registerRow(*db, "25-1005"));
             if (!stored)
                 return kNone;
             registro::Card card = stored->card;
             // Typed with a trailing blank; the child's ppadre must get the trimmed ring.
             card.ring = "25-3005 ";
             registro::saveCard(*db, card, stored->row);
             return text("select ppadre from Palomas where panilla = '26-1'");
         },
         "25-3005"},
        {"a sex change of a parent",
         [&] {
             // A pigeon that is a father is expected to be refused a change to Hembra.
             return registro::sexChangeFault(*db, registerRow(*db, "25-1005"), "Macho", "Hembra") ? QString("refused")
                                                                                                    : QString();
         },
         "refused"},
        {"the deletion",
         [&] {
             // Race rows are found through the ring typed with blanks, and the pigeon is then
             // deleted.
             const bool raced = registro::hasRaceRows(*db, registerRow(*db, " 25-1005"));
             const bool deleted = registro::deletePigeonRow(*db, registerRow(*db, "25-1005"));
             return QStringLiteral("%1|%2|%3")
                 .arg(int(raced))
                 .arg(int(deleted))
                 .arg(count("select count(*) from Palomas where panilla = '25-1005'"));
         },
         "1|1|0",
         // Its race lines, pairs and children keep naming it.
         QStringList(4, "no pigeon 25-1005")},
        {"the pairs",
         [&] {
             // Pair 1's male ring leads to Cinco, and the pair counts one bred child (26-1).
             const auto male = pairs::findPigeon(*db, pairs::listPairs(*db, pairs::PairOrder::Numeric).first().anillap);
             return (male ? male->name : kNone) + u'|'
                    + QString::number(pairs::pairChildren(*db, "25-1005", "25-1006").counts.bred);
         },
         "Cinco|1"},
        {"the spouse listing",
         [&] {
             const auto found = pairs::spouses(*db, "25-1005", pairs::SpouseMode::MaleWithFemales);
             if (found.isEmpty())
                 return kNone;
             return found.first().ring + u'|' + (found.first().pigeon ? found.first().pigeon->name : kNone);
         },
         "25-1006|Seis"},
        {"the best breeders",
         [&] {
             // Among the fathers, 25-1005 is expected to have bred one child.
             const auto row = pairs::rankRow(pairs::calcinforme(*db, pairs::BreederMode::Fathers), "25-1005");
             return row ? QString::number(row->criada) : kNone;
         },
         "1"},
        {"the basketing",
         [&] {
             QString sex;
             for (const races::BasketRow& row : races::basketRows(*db, "3"))
                 sex += row.ring + u' ' + row.sex;
             // Basketing into race 4 with a ring typed with blanks must mark the one pigeon as
             // basketed and Encestada.
             races::basket(*db, "4", " 25-1005 ", "L-1");
             return sex + u'|' + QString::number(int(races::ringBasketed(*db, "4", "25-1005"))) + u'|'
                    + text("select pestado from Palomas where panilla = '25-1005'");
         },
         "25-1006 Hembra|1|Encestada"},
        {"the best pigeon",
         [&] {
             // 25-1005 is expected to count two flights, one from each of races 1 and 2.
             for (const results::BestPigeon& b : results::mejorPaloma(*db, results::Category::Absoluta, "Todo"))
                 if (b.anilla == u"25-1005")
                     return QString::number(b.vuelos);
             return QString();
         },
         "2"},
    }, [&] { olderLoft(); }, [&] { return faults(); });
}

// An older loft, once its rings are stored trimmed, may hold two pigeons of one ring and pigeons
// without a ring. Every reader of a ring's race lines, children, pairs and spouses gives them to
// the pigeon every road finds for the ring (the first stored), and shows that pigeon's details;
// an empty ring is nobody's parent and owns no line.
TEST_F(RingRoads, EveryReaderGivesARingsLinksToItsOwner)
{
    // Each reader gives its result as rows, compared whole against found.
    const struct {
        const char* reader;
        std::function<QStringList()> run;
        QStringList found;
    } readers[] = {
        {"the best pigeon",
         [&] {
             QStringList rows;
             for (const results::BestPigeon& b : results::mejorPaloma(*db, results::Category::Absoluta, "Todo"))
                 rows << QStringLiteral("%1 %2 %3").arg(b.anilla).arg(b.vuelos).arg(b.estado);
             return rows;
         },
         {"25-1001 2 Disponible", "25-2 1 Disponible"}},
        {"the best breeders, fathers and mothers",
         [&] {
             QStringList rows;
             for (const pairs::BreederMode mode : {pairs::BreederMode::Fathers, pairs::BreederMode::Mothers})
                 for (const pairs::RankRow& r : pairs::rankParents(*db, mode))
                     rows << QStringLiteral("%1 %2 %3").arg(r.anilla).arg(r.criada).arg(r.color);
             return rows;
         },
         {"25-1001 1 AZUL", "25-2 1 GRIS"}},
        {"the best breeder's children, of the ring and of an empty ring",
         [&] {
             QStringList rows;
             // The empty ring must give no children, so only the rows of 25-1001 appear.
             for (const QString ring : {"25-1001", ""})
                 for (const pairs::Pigeon& p : pairs::breederChildren(*db, ring, pairs::BreederMode::Fathers))
                     rows << ring + u':' + p.ring;
             return rows;
         },
         {"25-1001:26-1"}},
        {"the spouse listing, of the ring and of an empty ring",
         [&] {
             QStringList rows;
             for (const QString ring : {"25-1001", ""}) {
                 for (const pairs::Spouse& s : pairs::spouses(*db, ring, pairs::SpouseMode::MaleWithFemales))
                     rows << ring + u':' + s.ring + u' ' + (s.pigeon ? s.pigeon->name : kNone);
                 // For each ring, the flag says whether it has children as a male and the count is
                 // its children with 25-2. For 25-1001 this is 1/1; the empty ring gives 0/0.
                 rows << ring + u':' + QString::number(pairs::hasChildrenAs(*db, ring, pairs::SpouseMode::MaleWithFemales))
                             + u'/' + QString::number(pairs::spouseChildren(*db, ring, "25-2", pairs::SpouseMode::MaleWithFemales).size());
             }
             return rows;
         },
         {"25-1001:25-2 Dos", "25-1001:1/1", ":0/0"}},
        {"the pair register, of each pair",
         [&] {
             QStringList rows;
             for (const pairs::Pair& p : pairs::listPairs(*db, pairs::PairOrder::Numeric)) {
                 // Pair 2's male ring is empty, so no pigeon is found and it has no bred children.
                 const auto male = pairs::findPigeon(*db, p.anillap);
                 rows << p.numero + u':' + (male ? male->name : kNone) + u'/'
                             + QString::number(pairs::pairChildren(*db, p.anillap, p.anillam).counts.bred);
             }
             return rows;
         },
         {"1:Uno/1", "2:<none>/0"}},
        {"the pedigree of the child, and of the ring",
         [&] {
             const auto child = pedigree::lookUp(*db, "26-1");
             const auto father = pedigree::lookUp(*db, "25-1001");
             // The father's details must be Uno's (ESP, Macho, de Uno), not Gemelo's. An empty
             // ring must find no pigeon.
             return QStringList{child ? child->fatherStrain + u'/' + child->fatherColour : kNone,
                                father ? father->pigeon.text + u'/' + father->sex + u'/' + father->observations : kNone,
                                pedigree::lookUp(*db, "") ? QStringLiteral("found") : kNone};
         },
         {"Janssen/AZUL", "ESP 25-1001/Macho/de Uno", kNone}},
        {"the pedigree's flight history",
         [&] { return QStringList{QString::number(pedigree::flightHistory(*db, "25-1001").flights.size())}; },
         {"2"}},
        {"the season's grid",
         [&] {
             // Fills the season's data before listing it.
             pedigree::llenainf(*db, 2026);
             QStringList rows;
             for (const pedigree::GridRow& r : pedigree::listinf(*db, 2026).rows)
                 rows << r.ring + u':' + r.cells.join(u',');
             return rows;
         },
         {"25-1001:2,1", "25-2:1,"}},
        {"the desk's list",
         [&] {
             QStringList rows;
             // The blank-ring line is listed with an empty ring and a one-blank sex.
             for (const results::ListRow& r : results::listRows(*db, "1", results::ListOrder::Arrival, race("1").flight))
                 rows << r.anilla + u'|' + r.sexo;
             return rows;
         },
         {"25-1001|Macho", "25-2|Hembra", "| "}},
        {"the desk's Ctrl+5",
         [&] {
             // Recomputes race 1. 25-1001 at 12:00 gives 300 minutes and 25-2 at 12:10 gives 310.
             // The empty-ring line has no time, so tireal stays null and shows as "-".
             results::updateRace(*db, "1", race("1").flight);
             QStringList rows;
             for (const auto& row : db->rows("select anilla || ':' || coalesce(tireal, '-') from coldeta "
                                             "where codigo = '1' order by rowid"))
                 rows << row[0].toText();
             return rows;
         },
         {"25-1001:300.0", "25-2:310.0", ":-"}},
        {"the race listing's countries",
         [&] {
             QStringList rows;
             const QHash<QString, QString> countries = results::ringCountries(*db, "1");
             // 25-1001 must get Uno's ESP, not Gemelo's POR, and the empty ring must get no
             // country.
             for (const QString ring : {"25-1001", "25-2", ""})
                 rows << ring + u':' + countries.value(ring, kNone);
             return rows;
         },
         {"25-1001:ESP", "25-2:ESP", ":<none>"}},
    };
    // Rebuilds the loft before each reader, so writes made by one reader, such as the grid or the
    // race update, never reach the next.
    for (const auto& r : readers) {
        SCOPED_TRACE(r.reader);
        twinsLoft();
        EXPECT_EQ(r.run(), r.found);
    }
}

}  // namespace
