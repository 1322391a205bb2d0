// An older loft, once its rings are stored trimmed, may hold two pigeons of one ring ("25-1001"
// and "25-1001 ", "es-12" and "ES-12 ") and pigeons whose ring was only blanks. Every command of
// the register acts on the pigeon of the row chosen in its list, and leaves the other pigeon of
// the ring whole. The race lines, children and pairs that name a ring are the links of the pigeon
// every road finds for it (the first stored); a pigeon without a ring has none, and no command
// moves a link.

#include "common/pigeons.h"
#include "platform/print/printer.h"
#include "register/Hijosp.h"
#include "register/Vuelop.h"
#include "register_window.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <functional>

using namespace registertest;
using namespace testsupport;

namespace {

// The pigeons chosen, by name: two of each ring, the first stored of each first.
const std::array<const char*, 6> kChosen = {"Uno", "Gemelo", "Es", "Es Gemela", "Blanca", "Vacía"};
// The pigeon sharing its ring with each, by the same order.
const std::array<const char*, 6> kOther = {"Gemelo", "Uno", "Es Gemela", "Es", "Vacía", "Blanca"};

class Twins : public RegisterWindowTest {
protected:
    // The older loft, then its rings stored trimmed as the start stores them. Uno and Es raced,
    // are the parents of the two pigeons of 26-1 and a pair; the pigeons without a ring stand
    // beside a line, a child and a pair stored with an empty ring.
    void olderLoft()
    {
        for (const char* table : {"Palomas", "coldeta", "Parejas", "concurso", "Psuelta"})
            db->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        const struct {
            const char* ring;
            const char* sex;
            const char* name;
        } pigeons[] = {{"25-1001", "Macho", "Uno"},   {"25-1001 ", "Macho", "Gemelo"}, {"es-12", "Hembra", "Es"},
                       {"ES-12 ", "Hembra", "Es Gemela"}, {"  ", "Macho", "Blanca"},   {" ", "Hembra", "Vacía"}};
        for (const auto& p : pigeons)
            pigeon(QString::fromUtf8(p.ring), {{"psexo", p.sex},
                                               {"psnombre", QString::fromUtf8(p.name)},
                                               {"pobserv", QStringLiteral("de ") + QString::fromUtf8(p.name)}});
        pigeon("26-1", {{"psnombre", "Hijo"}, {"pcolor", "AZUL"}, {"ppadre", "25-1001"}, {"pmadre", "es-12"}});
        pigeon("26-1 ", {{"psnombre", "Hija"}, {"pcolor", "ROJO"}, {"ppadre", "25-1001 "}, {"pmadre", "ES-12"}});
        pigeon("26-3", {{"psnombre", "Sin Padres"}, {"ppadre", ""}, {"pmadre", " "}});
        insert("Psuelta", {{"suelta", "Caceres"}, {"distancia", 300000}});
        insert("concurso", {{"codigo", "1"}, {"suelta", "Caceres"}, {"fsuelta", QDate(2026, 6, 1)}});
        result("1", "25-1001 ", {{"comprobacion", "12:00:00"}, {"distancia", 300000}});
        result("1", "es-12", {{"comprobacion", "12:10:00"}, {"distancia", 300000}});
        result("1", " ", {{"comprobacion", "00:00:00"}});
        insert("Parejas", {{"numero", "1"}, {"anillap", "25-1001"}, {"anillam", "ES-12"}});
        insert("Parejas", {{"numero", "2"}, {"anillap", ""}, {"anillam", " "}});
        const common::TrimmedRings trimmed = common::trimStoredRings(*db);
        EXPECT_EQ(trimmed.sharedRings, QStringList({"25-1001", "26-1", "ES-12"}));
        EXPECT_EQ(trimmed.emptiedPigeons, QStringList({"Blanca", "Vacía"}));
    }

    long long rowNamed(const QString& name)
    {
        return static_cast<long long>(
            db->scalar(QStringLiteral("select rowid from Palomas where psnombre = ?"), {name}).toNumber());
    }
    // A pigeon's whole row as stored, "<gone>" when deleted.
    QString whole(long long row)
    {
        const auto rows = db->rows(QStringLiteral("select * from Palomas where rowid = ?"), {row});
        if (rows.empty())
            return QStringLiteral("<gone>");
        QStringList fields;
        for (const db::Value& v : rows.front())
            fields << (v.isNull() ? QStringLiteral("<null>") : v.toText());
        return fields.join(u'|');
    }
    // Every link a ring holds: the race lines, the pairs, the children's parents.
    QString links()
    {
        return text("select group_concat(l, ';') from (select codigo || ':' || anilla as l from coldeta "
                    "union all select numero || ':' || anillap || '+' || anillam from Parejas "
                    "union all select psnombre || ':' || ppadre || '+' || pmadre from Palomas "
                    "where psnombre in ('Hijo', 'Hija', 'Sin Padres'))");
    }
    QString field(long long row, const char* name)
    {
        return text(QStringLiteral("select %1 from Palomas where rowid = ?").arg(QString::fromLatin1(name)), {row});
    }
    // The list's item of a row.
    static int item(Palomas1* w, long long row)
    {
        for (int i = 1; i <= w->ListView1->count(); ++i)
            if (common::shownAt(common::Listed::Pigeon, w->ListView1, i).row == row)
                return i;
        return 0;
    }
    static QString shown(Palomas1* w)
    {
        return w->Text3->text() + u'|' + w->Text4->text();
    }
    // The boxes the command showed.
    static QString told() { return boxTexts().join(u'#'); }
    // The card modified (Ctrl+4): typed into one box, Aceptar; the boxes it showed.
    static QString modify(Palomas1* w, QLineEdit* box, const QString& typed)
    {
        press(w, Qt::Key_4, Qt::ControlModifier);
        typeInto(box, typed);
        click(w->Command3);
        return told();
    }
    // A viewer opened by its Ctrl key: its caption, then what `read` finds in it before it closes.
    template <class Viewer>
    static QString viewed(Palomas1* w, const char* name, Qt::Key key,
                          const std::function<QStringList(Viewer*)>& read)
    {
        QStringList found;
        whenUp(QString::fromLatin1(name), [&](QWidget* v) {
            auto* viewer = static_cast<Viewer*>(v);
            found << viewer->windowTitle() << read(viewer);
            viewer->close();
        });
        press(w, key, Qt::ControlModifier);
        return found.join(u',');
    }
};

TEST_F(Twins, EveryCommandActsOnThePigeonOfTheRowChosen)
{
    // Each command of the register on the pigeon chosen; what it showed and did, for each pigeon
    // in the order of kChosen.
    const struct {
        const char* command;
        std::function<QString(Palomas1*, long long row)> run;
        std::array<const char*, 6> found;
    } commands[] = {
        {"the card shown, with its flights and children",
         [&](Palomas1* w, long long) { return shown(w) + u'|' + w->Text11[0]->text() + u'|' + w->Text12->text(); },
         {"25-1001|Uno|1|2", "25-1001|Gemelo|0|0", "es-12|Es|1|2", "ES-12|Es Gemela|0|0", "|Blanca|0|0",
          "|Vacía|0|0"}},
        {"a change of its name (Ctrl+4, Aceptar)",
         [&](Palomas1* w, long long row) {
             const QString before = shown(w);
             const QString boxes = modify(w, w->Text4, "Nuevo");
             return before + u'|' + boxes + u'|' + field(row, "psnombre");
         },
         {"25-1001|Uno||Nuevo", "25-1001|Gemelo||Nuevo", "es-12|Es||Nuevo", "ES-12|Es Gemela||Nuevo", "|Blanca||Nuevo",
          "|Vacía||Nuevo"}},
        {"a ring typed over on the card, Sí",
         [&](Palomas1* w, long long row) {
             const QString boxes = modify(w, w->Text3, "27-7");
             return boxes + u'|' + field(row, "panilla");
         },
         {"Otra Paloma lleva también la Anilla 25-1001: los Concursos, Hijos y Parejas de esa Anilla se quedan con "
          "ella.\n¿Deseas Cambiar la Anilla?|27-7",
          "Otra Paloma lleva también la Anilla 25-1001: los Concursos, Hijos y Parejas de esa Anilla se quedan con "
          "ella.\n¿Deseas Cambiar la Anilla?|27-7",
          "Otra Paloma lleva también la Anilla es-12: los Concursos, Hijos y Parejas de esa Anilla se quedan con "
          "ella.\n¿Deseas Cambiar la Anilla?|27-7",
          "Otra Paloma lleva también la Anilla ES-12: los Concursos, Hijos y Parejas de esa Anilla se quedan con "
          "ella.\n¿Deseas Cambiar la Anilla?|27-7",
          "|27-7", "|27-7"}},
        {"another pigeon's ring typed on the card",
         [&](Palomas1* w, long long row) {
             const QString boxes = modify(w, w->Text3, "26-3");
             return boxes + u'|' + field(row, "panilla");
         },
         {"Paloma Repetida|25-1001", "Paloma Repetida|25-1001", "Paloma Repetida|es-12", "Paloma Repetida|ES-12",
          "Paloma Repetida|", "Paloma Repetida|"}},
        {"a ring change (Ctrl+8), Sí",
         [&](Palomas1* w, long long row) {
             press(w, Qt::Key_8, Qt::ControlModifier);
             const QString current = w->Text1->text();
             typeInto(w->Text2, "27-8");
             click(w->Command1);
             return current + u'|' + told() + u'|' + field(row, "panilla");
         },
         {"25-1001|Otra Paloma lleva también la Anilla 25-1001: los Concursos, Hijos y Parejas de esa Anilla se "
          "quedan con ella.\n¿Deseas Cambiar la Anilla?|27-8",
          "25-1001|Otra Paloma lleva también la Anilla 25-1001: los Concursos, Hijos y Parejas de esa Anilla se "
          "quedan con ella.\n¿Deseas Cambiar la Anilla?|27-8",
          "es-12|Otra Paloma lleva también la Anilla es-12: los Concursos, Hijos y Parejas de esa Anilla se quedan "
          "con ella.\n¿Deseas Cambiar la Anilla?|27-8",
          "ES-12|Otra Paloma lleva también la Anilla ES-12: los Concursos, Hijos y Parejas de esa Anilla se quedan "
          "con ella.\n¿Deseas Cambiar la Anilla?|27-8",
          "|¿Deseas Cambiar la Anilla?|27-8", "|¿Deseas Cambiar la Anilla?|27-8"}},
        {"Anular (p3), Sí",
         [&](Palomas1* w, long long row) {
             click(w->Toolbar1, "p3");
             return told() + u'|' + whole(row).left(6);
         },
         // The pigeon that owns the ring's links hands them to its twin: the question says so.
         {"Otra Paloma lleva también la Anilla 25-1001: los Concursos, Hijos y Parejas de esa Anilla pasan a "
          "ella.\n¿Esta Paloma ha Participado en concurso,?Desea Borrarla¿\nAnilla 25-1001, Uno|<gone>",
          "¿Desea Borrar la Paloma?\nAnilla 25-1001, Gemelo|<gone>",
          "Otra Paloma lleva también la Anilla es-12: los Concursos, Hijos y Parejas de esa Anilla pasan a "
          "ella.\n¿Esta Paloma ha Participado en concurso,?Desea Borrarla¿\nAnilla es-12, Es|<gone>",
          "¿Desea Borrar la Paloma?\nAnilla ES-12, Es Gemela|<gone>", "¿Desea Borrar la Paloma?\nPaloma sin Anilla, Blanca|<gone>",
          "¿Desea Borrar la Paloma?\nPaloma sin Anilla, Vacía|<gone>"}},
        {"Ctrl+3, Sí",
         [&](Palomas1* w, long long row) {
             press(w, Qt::Key_3, Qt::ControlModifier);
             return told() + u'|' + (whole(row) == u"<gone>" ? QStringLiteral("<gone>") : QStringLiteral("kept"));
         },
         {"Esta Paloma ha participado en Concursos|kept", "¿Desea Borrar la Paloma?\nAnilla 25-1001, Gemelo|<gone>",
          "Esta Paloma ha participado en Concursos|kept", "¿Desea Borrar la Paloma?\nAnilla ES-12, Es Gemela|<gone>",
          "¿Desea Borrar la Paloma?\nPaloma sin Anilla, Blanca|<gone>",
          "¿Desea Borrar la Paloma?\nPaloma sin Anilla, Vacía|<gone>"}},
        {"its observations (p12), Grabar",
         [&](Palomas1* w, long long row) {
             click(w->Toolbar1, "p12");
             const QString loaded = w->Text14->toPlainText();
             w->Text14->selectAll();
             typeText(w->Text14, "nueva");
             click(w->Command7);
             return loaded + u'|' + told() + u'|' + field(row, "pobserv");
         },
         {"de Uno||nueva", "de Gemelo||nueva", "de Es||nueva", "de Es Gemela||nueva", "de Blanca||nueva",
          "de Vacía||nueva"}},
        {"Hijos (Ctrl+7), each child clicked",
         [&](Palomas1* w, long long) {
             return viewed<Hijosp>(w, "Hijosp", Qt::Key_7, [](Hijosp* h) {
                 QStringList children;
                 for (int i = 1; i <= h->ListView1->count(); ++i) {
                     clickItem(h->ListView1, i);
                     children << h->ListView1->text(i) + u' ' + h->Text1[0]->text();
                 }
                 return children;
             });
         },
         {"Hijos de la Paloma nº: 25-1001,26-1 AZUL,26-1 ROJO", "Hijos de la Paloma nº: 25-1001",
          "Hijos de la Paloma nº: es-12,26-1 AZUL,26-1 ROJO", "Hijos de la Paloma nº: ES-12",
          "Hijos de la Paloma nº: ", "Hijos de la Paloma nº: "}},
        {"its flights (Ctrl+6)",
         [&](Palomas1* w, long long) {
             return viewed<Vuelop>(w, "Vuelop", Qt::Key_6, [](Vuelop* f) { return column(f->ListView1); });
         },
         {"Vuelos Realizados por la Paloma 25-1001,1", "Vuelos Realizados por la Paloma 25-1001",
          "Vuelos Realizados por la Paloma es-12,1", "Vuelos Realizados por la Paloma ES-12",
          "Vuelos Realizados por la Paloma ", "Vuelos Realizados por la Paloma "}},
        {"the printed card (Ctrl+1)",
         [&](Palomas1* w, long long) {
             press(w, Qt::Key_1, Qt::ControlModifier);
             const QStringList lines = print::recording()->lines();
             const QString name = lines.filter(QStringLiteral("Nombre : ")).value(0).mid(14, 15).trimmed();
             return name + u'|' + lines.filter(QStringLiteral("Total de Km")).join(QString());
         },
         {"Uno|     Total de Km :  300 ", "Gemelo|", "Es|     Total de Km :  300 ", "Es Gemela|", "Blanca|",
          "Vacía|"}},
    };
    ui::testing::onMsgBox([](const ui::MsgBoxCall& box) {
        return box.buttons == ui::MsgButtons::YesNo ? ui::MsgResult::Yes : ui::MsgResult::Ok;
    });
    for (const auto& c : commands) {
        for (size_t p = 0; p < kChosen.size(); ++p) {
            SCOPED_TRACE(std::string(c.command) + " / " + kChosen[p]);
            olderLoft();
            const long long row = rowNamed(QString::fromUtf8(kChosen[p]));
            const long long other = rowNamed(QString::fromUtf8(kOther[p]));
            const QString otherBefore = whole(other);
            const QString linksBefore = links();
            Palomas1* w = openRegister();
            clickItem(w->ListView1, item(w, row));
            ui::testing::clearRecord();
            print::recording()->clear();

            EXPECT_EQ(c.run(w, row), QString::fromUtf8(c.found[p]));
            runPosted();
            EXPECT_EQ(whole(other), otherBefore);
            EXPECT_EQ(links(), linksBefore);
            // The list shows no pigeon that is gone, and the card the one of the item selected.
            for (int i = 1; i <= w->ListView1->count(); ++i)
                EXPECT_NE(whole(common::shownAt(common::Listed::Pigeon, w->ListView1, i).row), QStringLiteral("<gone>")) << i;
            const long long selected = common::shownAt(common::Listed::Pigeon, w->ListView1, w->ListView1->selectedIndex()).row;
            EXPECT_EQ(w->Text4->text(), field(selected, "psnombre"));
            ui::closeAllForms();
            runPosted();
        }
    }
}

// The update pass gives a racing pigeon the state of its last race: the race lines of a ring are
// the first stored pigeon's, so the other pigeon of the ring, and a pigeon without a ring beside
// a line stored so, keep their state.
TEST_F(Twins, TheUpdatePassGivesTheStateOfTheRingsLinesToThePigeonTheyBelongTo)
{
    olderLoft();
    db->exec("update coldeta set comprobacion = '00:00:00'");
    Palomas1* w = openRegister();
    press(w, Qt::Key_A, Qt::ControlModifier);
    runPosted();
    EXPECT_EQ(text("select group_concat(psnombre || ':' || pestado, ', ') from (select * from Palomas "
                   "where psnombre in ('Uno', 'Gemelo', 'Es', 'Es Gemela', 'Blanca', 'Vacía') order by rowid)"),
              "Uno:Extraviada, Gemelo:Disponible, Es:Extraviada, Es Gemela:Disponible, Blanca:Disponible, "
              "Vacía:Disponible");
}

}  // namespace
