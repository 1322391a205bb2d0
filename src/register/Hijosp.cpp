/*
 * Builds and fills a read-only window listing one pigeon's children. The constructor lays out the
 * list, a disabled detail panel and a summary panel. onLoad resolves the parent from the row it
 * was handed and calls listhijos. listhijos reads Palomas for the rows whose ppadre (male parent)
 * or pmadre (any other sex in wsexop) equals the parent's link ring, and fills the counts. Each
 * change of the selected item is caught by the followList callback, which keys the child by its
 * Palomas row and calls datoshijo to fill the colour, strain, other parent and kilometres.
 * onUnload ends the viewer.
 */
#include "register/Hijosp.h"

#include "common/columns.h"
#include "common/pigeons.h"
#include "common/race.h"
#include "common/sexes.h"
#include "common/variables.h"
#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/controlarray.h"
#include "platform/ui/listview.h"
#include "platform/ui/openers.h"
#include "platform/ui/screen.h"
#include "platform/vb/vb.h"
#include "register/card.h"
#include "register/viewers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The register opens it for the pigeon it shows, handed over in wclave and wsexop.
const ui::WindowRegistration registration(QStringLiteral("Hijosp"), ui::formOpener<Hijosp>());

}  // namespace

// The row is kept for onLoad, which reads the parent from it only when the window loads.
Hijosp::Hijosp(QWidget* parent, const common::ShownRow& row)
    : ui::Form(QStringLiteral("Hijosp"), parent), m_row(row)
{
    setWindowTitle(QStringLiteral("Hijos de la Paloma"));
    ui::fixSizeWithin(this, QSize(900, 470));
    // The geometry below is taken from the width the window actually got after fitting, which may
    // be less than the 900 asked for on a small screen.
    const int w = width();

    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    // Narrow margins: the detail line under the list is nearly as wide as an 800-pixel screen.
    ListView1->setGeometry(4, 8, w - 8, 270);
    ListView1->setColumns({{QStringLiteral("Anilla"), {common::widest::kRing}},
                           {QStringLiteral("Nombre"), {}, 24},
                           {QStringLiteral("FNac"), {common::widest::kShortDate}},
                           {QStringLiteral("Sexo"), common::widest::kSexes},
                           {QStringLiteral("Estirpe"), {}, 24},
                           {QStringLiteral("Estado"), common::widest::kStates}});

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setGeometry(4, 284, w - 8, 138);
    Frame1->setEnabled(false);
    ui::keepTextReadable(Frame1);
    // The runs of spaces matter: the boxes under this fixed-pitch label are placed at the
    // character offsets of its words, so changing the spacing moves the boxes.
    Label1 = ui::make<QLabel>(Frame1, QStringLiteral("Label1"), QStringLiteral("Color                                             Estirpe                                      Kms          "));
    registro::useFixedPitch(Label1);
    Label1->move(6, 8);
    Label1->adjustSize();
    Label3 = ui::make<QLabel>(Frame1, QStringLiteral("Label3"), QStringLiteral("Padre/Madre"));
    registro::useFixedPitch(Label3);
    Label3->setGeometry(6, 60, 120, Label1->height());

    Frame2 = ui::make<QGroupBox>(Frame1, QStringLiteral("Frame2"), QStringLiteral("Resumen"));
    Frame2->setGeometry(w - 400, 52, 370, 78);
    Label2 = ui::make<QLabel>(Frame2, QStringLiteral("Label2"), QStringLiteral("Nº de Hijos      Machos  Hembras  Sin Sexo "));
    registro::useFixedPitch(Label2);
    Label2->move(12, 22);
    Label2->adjustSize();

    // Text1(2)..Text1(4), the counts, sit in the summary panel.
    for (size_t n = 0; n < Text1.size(); ++n) {
        // Indexes 2, 3 and 4 (children, males, females) go in the summary panel; 0, 1, 5 and 6 go
        // in the detail panel. The boxes get their names only later, from nameArray.
        Text1[n] = ui::make<QLineEdit>(n >= 2 && n <= 4 ? static_cast<QWidget*>(Frame2) : Frame1, {});
        Text1[n]->setFrame(false);
        // Every box from index 2 on is centred, which includes the kilometres (5) and the other
        // parent (6), not only the counts.
        if (n >= 2)
            Text1[n]->setAlignment(Qt::AlignCenter);
    }
    ui::nameArray(Text1, QStringLiteral("Text1"));
    SinSexo = ui::make<QLineEdit>(Frame2, QStringLiteral("SinSexo"));
    SinSexo->setFrame(false);
    SinSexo->setAlignment(Qt::AlignCenter);
    const QString words = Label1->text();
    registro::placeUnder(Label1, Text1[0], 0, 40);
    // Each box is placed under its word, found by its offset in the label's own text. The
    // kilometres box starts two characters before "Kms".
    registro::placeUnder(Label1, Text1[1], int(words.indexOf(QLatin1String("Estirpe"))), 40);
    registro::placeUnder(Label1, Text1[5], int(words.indexOf(QLatin1String("Kms"))) - 2, 10);
    const QString counts = Label2->text();
    // The counts line up under the words of Label2 in the same way; the box of children of no sex
    // is the separate SinSexo box, not an element of Text1.
    registro::placeUnder(Label2, Text1[2], 0, 11);
    registro::placeUnder(Label2, Text1[3], int(counts.indexOf(QLatin1String("Machos"))), 6);
    registro::placeUnder(Label2, Text1[4], int(counts.indexOf(QLatin1String("Hembras"))), 7);
    registro::placeUnder(Label2, SinSexo, int(counts.indexOf(QLatin1String("Sin Sexo"))), 8);
    registro::placeUnder(Label3, Text1[6], 0, 12);

    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Imprimir"));
    Command2->setGeometry(w - 224, 430, 100, 30);
    Command2->setEnabled(false);
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Salir"));
    Command1->setGeometry(w - 108, 430, 100, 30);
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { unload(); });

    // The detail follows the selected child, whatever moved the selection.
    followList(ListView1, [this](int index) {
        // List positions start at 1. An empty list or an index below 1 leaves the last child's
        // detail on screen.
        if (ListView1->count() == 0 || index < 1)
            return;
        a = index;
        i = ListView1->text(a).trimmed();
        // The child is keyed by its Palomas row, not by its ring, so two children that share a
        // ring are still told apart.
        m_child = common::shownAt(common::Listed::Pigeon, ListView1, a);
        datoshijo();
    });
}

bool Hijosp::fatherView() const
{
    // Only a male sex in wsexop gives the father's view. Female, no sex or an empty value all list
    // the children by mother.
    return common::isMale(common::vars().wsexop);
}

void Hijosp::onLoad()
{
    for (QLineEdit* box : Text1)
        box->clear();
    m_pigeon = registro::viewedPigeon(*common::vars().dbPalomar, m_row);
    setWindowTitle(QStringLiteral("Hijos de la Paloma nº: ") + m_pigeon.ring);
    // The fill selects the first child, whose detail follows.
    listhijos();
}

void Hijosp::onUnload()
{
    registro::endViewer();
}

void Hijosp::listhijos()
{
    // A pigeon owning no links has no children: an empty ring names none.
    const QString& ring = m_pigeon.linkRing;
    // With no link ring, the query is skipped. The list stays empty, and the count boxes stay as
    // cleared in onLoad.
    if (ring.isEmpty())
        return;
    // Column 6 is the rowid and column 7 is the mark column. Both go into each item's tag, which
    // later gives the child's row.
    const QString listSql =
        QStringLiteral("select panilla, psnombre, pfechanac, psexo, pestirpe, pestado, rowid, %1 from Palomas where %2 = ?")
            .arg(common::markSql(common::Listed::Pigeon), fatherView() ? QStringLiteral("ppadre") : QStringLiteral("pmadre"));
    std::vector<ui::ListItem> items;
    int children = 0;
    common::SexCounts sexes;
    for (db::Rows rows = common::vars().dbPalomar->query(listSql, {ring}); rows.next();) {
        const QDate born = rows.value(2).toDate();
        const QString sex = rows.text(3);
        // A birth date that is missing or cannot be read shows as an empty cell rather than as a
        // date.
        items.push_back({{rows.text(0), rows.text(1), born.isValid() ? vb::Format(born, u"dd/mm/YY") : QString(), sex,
                          rows.text(4), rows.text(5)},
                         common::shownRow(common::Listed::Pigeon, rows.value(6), rows.value(7)).tag()});
        sexes.add(sex);
        ++children;
    }
    // With no children, the list and the counts are left untouched, so the counts read blank
    // rather than 0.
    if (items.empty())
        return;
    ListView1->setItems(std::move(items));
    Text1[2]->setText(QString::number(children));
    Text1[3]->setText(QString::number(sexes.males));
    Text1[4]->setText(QString::number(sexes.females));
    SinSexo->setText(QString::number(sexes.unsexed));
}

void Hijosp::datoshijo()
{
    db::Database& database = *common::vars().dbPalomar;
    const db::Recordset child = registro::pigeonRow(database, m_child);
    if (child.eof())
        return;
    const bool father = fatherView();
    // The caption names the other parent. In a father's view each child's mother is shown, and the
    // reverse in a mother's view.
    Label3->setText(father ? QStringLiteral("Madre") : QStringLiteral("Padre"));
    Text1[0]->setText(child.field(QStringLiteral("pcolor")).toText());
    Text1[1]->setText(child.field(QStringLiteral("pestirpe")).toText());
    Text1[6]->setText(child.field(father ? QStringLiteral("pmadre") : QStringLiteral("ppadre")).toText());

    // The child's kilometres, the figure its card shows: those of the race lines it owns.
    const std::optional<common::RegisterPigeon> own = common::registerPigeon(database, m_child);
    const QString flown = own ? own->linkRing() : QString();
    // The stored figure is in metres and shows in kilometres: 123456 metres reads as 123.456. A
    // child with no register record, or with an empty link ring, shows 0.
    Text1[5]->setText(vb::CStr(flown.isEmpty() ? 0.0 : double(common::flownMetres(database, flown)) / 1000));
}
