// The breeding windows' lists: the pair register's pairs, the spouses of a pigeon and the best
// breeders. Each child's ring tells whose it is ("25-<parent's last digit><n>"), so the
// children a window lists say which record it shows.

#include "lists.h"

#include "common/variables.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;

namespace liststest {

namespace {

void pigeon(db::Database& db, const QString& ring, const QString& sex, const QString& father = {},
            const QString& mother = {})
{
    insertRow(db, "Palomas", {{"panilla", ring}, {"pais", "ESP"}, {"psexo", sex}, {"pestado", "Disponible"},
                              {"ptipo", "Viajera"}, {"ppadre", father}, {"pmadre", mother}});
}

// Males 24-1..24-4 and females 24-5..24-8; pair k is 24-k with 24-(k+4), stored out of the
// order of their numbers so that a row's place is not its number; each pair has two children
// "25-k1", "25-k2".
void pairsLoft(db::Database& db)
{
    for (int k = 1; k <= 4; ++k) {
        pigeon(db, QStringLiteral("24-%1").arg(k), "Macho");
        pigeon(db, QStringLiteral("24-%1").arg(k + 4), "Hembra");
    }
    for (int k : {3, 1, 4, 2}) {
        const QString male = QStringLiteral("24-%1").arg(k);
        const QString female = QStringLiteral("24-%1").arg(k + 4);
        insertRow(db, "Parejas", {{"numero", QString::number(k)}, {"inicialp", "ESP"}, {"anillap", male},
                                  {"inicialm", "ESP"}, {"anillam", female}});
        for (int n = 1; n <= 2; ++n)
            pigeon(db, QStringLiteral("25-%1%2").arg(k).arg(n), "Macho", male, female);
    }
}

// The male 24-1 with the females 24-5, 24-6 and 24-7, two children with each; the father 24-2
// with one child of 24-8. In the spouse listing's mode for a male.
void spousesLoft(db::Database& db)
{
    pigeon(db, "24-1", "Macho");
    pigeon(db, "24-2", "Macho");
    for (int k : {5, 6, 7, 8})
        pigeon(db, QStringLiteral("24-%1").arg(k), "Hembra");
    for (int k : {5, 6, 7})
        for (int n = 1; n <= 2; ++n)
            pigeon(db, QStringLiteral("25-%1%2").arg(k).arg(n), "Macho", "24-1", QStringLiteral("24-%1").arg(k));
    pigeon(db, "25-81", "Hembra", "24-2", "24-8");
    common::vars().wform = QStringLiteral("Macho con Hembras");
}

// Fathers 24-1, 24-2 and 24-3 with one, two and three children, so that each ranks apart. In
// the best father's mode.
void breedersLoft(db::Database& db)
{
    pigeon(db, "24-9", "Hembra");
    for (int k = 1; k <= 3; ++k) {
        pigeon(db, QStringLiteral("24-%1").arg(k), "Macho");
        for (int n = 1; n <= k; ++n)
            pigeon(db, QStringLiteral("25-%1%2").arg(k).arg(n), "Macho", QStringLiteral("24-%1").arg(k), "24-9");
    }
    common::vars().wform = QStringLiteral("Mejor Macho");
}

// The parent whose children a list holds, from their rings ("24-<digit>"): its ring when
// every child listed is that parent's and there are as many as it has, else what is wrong.
QString parentOfChildren(ui::ListView* children, int expected)
{
    QString parent;
    for (int i = 1; i <= children->count(); ++i) {
        const QString ring = children->tag(i).trimmed().section(u' ', -1);
        const QString of = QStringLiteral("24-") + ring.mid(3, 1);
        if (!parent.isEmpty() && of != parent)
            return QStringLiteral("the children of %1 and %2").arg(parent, of);
        parent = of;
    }
    if (children->count() != expected)
        return QStringLiteral("%1 children of %2").arg(children->count()).arg(parent);
    return parent;
}

}  // namespace

std::vector<ListRow> pairsLists()
{
    return {
        {.name = "pairs: the pairs",
         .loft = pairsLoft,
         .window = "Parejas",
         .list = "ListView1",
         // The number, the male and the children shown are all of one pair.
         .shown = [](ui::Form* w) {
             const QString number = boxText(w, "Text19");
             const QString male = boxText(w, "Text2");
             if (male != QStringLiteral("24-") + number)
                 return QStringLiteral("pair %1 with the male %2").arg(number, male);
             const QString children = parentOfChildren(named<ui::ListView>(w, "ListView2"), 2);
             return children == male ? number : children;
         },
         // The change of rings is opened on the pair listed, by its row.
         .actsOn = [](ui::Form* w) {
             const QString row = changedByCtrl3(w, "Command2");
             return common::vars()
                 .dbPalomar->scalar(QStringLiteral("select numero from Parejas where rowid = ?"), {row.toLongLong()})
                 .toText();
         },
         // An item names its pair by its number.
         .keyOf = [](ui::ListView* list, int index) { return list->text(index).trimmed(); },
         // A change of rings accepted as it was refills the list.
         .refresh = [](ui::Form* w) {
             press(w, Qt::Key_3, Qt::ControlModifier);
             click(named<QPushButton>(w, "Command1"));
         }},
        {.name = "pairs: the spouses of a pigeon",
         .loft = spousesLoft,
         .window = "Lmachoh",
         .prepare = [](ui::Form* w) {
             typeInto(named<QLineEdit>(w, "Text1"), "24-1");
             tab();
         },
         .list = "ListView1",
         .shown = [](ui::Form* w) { return parentOfChildren(named<ui::ListView>(w, "ListView2"), 2); },
         // The list is filled again as the ring box is left for it.
         .refresh = [](ui::Form* w) {
             click(named<QLineEdit>(w, "Text1"));
             tab();
         }},
        {.name = "pairs: the best breeders",
         .loft = breedersLoft,
         .window = "Lmmacho",
         .list = "ListView1",
         // The father in the boxes, and his children beside.
         .shown = [](ui::Form* w) {
             const QString father = boxText(w, "Text1");
             const QString children =
                 parentOfChildren(named<ui::ListView>(w, "ListView2"), father.mid(3).toInt());
             return children == father ? father : children;
         },
         .keyOf = [](ui::ListView* list, int index) { return list->subItem(index, 1).trimmed(); }},
    };
}

}  // namespace liststest
