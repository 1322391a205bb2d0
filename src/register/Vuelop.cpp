/*
 * Shows the flights of one pigeon. The constructor builds the list, a disabled summary frame with
 * six count boxes placed under the words of a fixed-pitch label, and two buttons. onLoad clears
 * the counts, finds the pigeon of the row through registro::viewedPigeon into m_pigeon, and then
 * calls listv. listv reads the race lines of that pigeon's link ring in one query and fills both
 * the list and the counts, so it needs m_pigeon to be set first. onUnload hands over to
 * registro::endViewer.
 */
#include "register/Vuelop.h"

#include "common/columns.h"
#include "common/race.h"
#include "common/results.h"
#include "common/variables.h"
#include "platform/db/recordset.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/controlarray.h"
#include "platform/ui/listview.h"
#include "platform/ui/screen.h"
#include "platform/vb/vb.h"
#include "register/viewers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A placing counts when it reads as a number above 0.
bool placed(const db::Value& placing)
{
    // Text that reads as 0 or as no number, such as an empty placing, is not counted.
    return vb::Val(placing.toText()) > 0;
}

}  // namespace

Vuelop::Vuelop(QWidget* parent, const common::ShownRow& row)
    : ui::Form(QStringLiteral("Vuelop"), parent), m_row(row)
{
    setWindowTitle(QStringLiteral("Vuelos Realizado por la Paloma"));
    ui::fixSizeWithin(this, QSize(820, 440));
    // The width is read after the size is fixed, so every geometry below follows the fixed size.
    const int w = width();

    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    ListView1->setGeometry(8, 8, w - 16, 290);
    namespace widest = common::widest;
    ListView1->setColumns({{QStringLiteral("Codigo"), widest::kRaceCodes},
                           {QStringLiteral("Concurso"), {}, 20},
                           {QStringLiteral("Fecha"), {widest::kDate}},
                           {QStringLiteral("Kmts"), {widest::kKilometres}},
                           {QStringLiteral("Tipo"), widest::kRaceTypes},
                           {QStringLiteral("CP"), {widest::kCount}},
                           {QStringLiteral("C "), {widest::kCount}},
                           {QStringLiteral("F "), {widest::kCount}},
                           {QStringLiteral("Estado"), {QStringLiteral("Extraviada"), QStringLiteral("Comprobada")}}});

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Resumen"));
    Frame1->setGeometry(8, 306, w - 16, 84);
    Frame1->setEnabled(false);
    ui::keepTextReadable(Frame1);
    Label1 = ui::make<QLabel>(Frame1, QStringLiteral("Label1"), QStringLiteral(" Vuelos           Entren      Social       Fed                                  Clasificaciones"));
    registro::useFixedPitch(Label1);
    Label1->move(12, 22);
    Label1->adjustSize();
    const QString words = Label1->text();
    // Each entry is the character index of a word in the label, and the label is fixed-pitch, so
    // an index stands for a horizontal position. The fifth and sixth boxes share the heading
    // "Clasificaciones": the club count sits at "Clasif" and the federation count 9 characters to
    // its right.
    const int columns[6] = {int(words.indexOf(QLatin1String("Vuelos"))), int(words.indexOf(QLatin1String("Entren"))),
                            int(words.indexOf(QLatin1String("Social"))), int(words.indexOf(QLatin1String("Fed "))),
                            int(words.indexOf(QLatin1String("Clasif"))), int(words.indexOf(QLatin1String("Clasif"))) + 9};
    Text1 = ui::makeArray<QLineEdit, 6>(Frame1, QStringLiteral("Text1"));
    for (size_t i = 0; i < Text1.size(); ++i) {
        Text1[i]->setAlignment(Qt::AlignCenter);
        Text1[i]->setFrame(false);
        // The boxes go in the same order as counts[] in listv: flights, training, social,
        // federation, then club and federation placings.
        registro::placeUnder(Label1, Text1[i], columns[i], 6);
    }

    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Imprimir"));
    Command2->setGeometry(w - 224, 400, 100, 30);
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Salir"));
    Command1->setGeometry(w - 108, 400, 100, 30);
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { unload(); });
}

void Vuelop::onLoad()
{
    // The boxes are cleared first because listv returns early for a pigeon with no flights and
    // never writes them, which leaves them empty rather than showing the last pigeon's counts.
    for (QLineEdit* box : Text1)
        box->clear();
    m_pigeon = registro::viewedPigeon(*common::vars().dbPalomar, m_row);
    setWindowTitle(QStringLiteral("Vuelos Realizados por la Paloma ") + m_pigeon.ring);
    listv();
}

void Vuelop::onUnload()
{
    registro::endViewer();
}

void Vuelop::listv()
{
    db::Database& database = *common::vars().dbPalomar;
    // The link ring is empty when the pigeon owns no links. In that case the loop below reads
    // nothing.
    const QString& ring = m_pigeon.linkRing;
    // The first race of each code and the flight's distance, as the lookups one by one found
    // them, in one statement.
    static const QString sql =
        QStringLiteral("select f.codigo, f.desig1, f.desig2, f.desig3, f.comprobacion, r.suelta, r.fsuelta, r.tipo, ")
        + common::flightDistanceSql() + QStringLiteral(", r.rowid ") + common::resultRaceAndPointSql()
        + QStringLiteral(" where f.anilla = ? order by f.rowid");
    std::vector<ui::ListItem> items;
    // These six totals fill Text1 in this order once the loop ends.
    int total = 0, training = 0, social = 0, federation = 0, clubPlacings = 0, federationPlacings = 0;
    const QDate today = sys::today();
    // A pigeon owning no links has no flights: an empty ring names none.
    db::Rows flights = database.query(sql, {ring});
    while (!ring.isEmpty() && flights.next()) {
        const QString code = flights.text(0);
        QString name, date, km, type;
        // Column 9 is the race's rowid. When it is Null no race joined the line, so the name, date
        // and type stay empty and the type counts in none of the three kinds.
        if (!flights.value(9).isNull()) {
            name = flights.text(5);
            const QDate released = flights.value(6).toDate();
            date = released.isValid() ? vb::Format(released, u"dd/mm/yyyy") : QString();
            type = flights.text(7);
        }
        // The distance is in metres and shows in kilometres: 245300 becomes 245.3.
        if (!flights.value(8).isNull())
            km = vb::CStr(flights.value(8).toNumber() / 1000);
        // A type outside these four strings still counts in the total, but in no kind.
        if (type == QLatin1String("Entrenamiento"))
            ++training;
        else if (type == QLatin1String("Social"))
            ++social;
        else if (type == QLatin1String("Nac/Fed") || type == QLatin1String("Nac/Feder"))
            ++federation;

        const db::Value club = flights.value(2);
        const db::Value federal = flights.value(3);
        // A line that says nothing yet (basketed, no result entered, or a race still to come)
        // is neither lost nor clocked.
        const db::Value clock = flights.value(4);
        // A race counts as still to come only when the race row exists. Without one, the state
        // rests on the clocking value alone.
        const bool toCome = !flights.value(9).isNull() && common::raceToCome(flights.value(6).toDate(), today);
        // Lost is tested first, so a lost line never reads blank or "Comprobada". An unclocked
        // line that is not lost shows blank.
        const QString state = common::lostByResult(clock, toCome) ? QStringLiteral("Extraviada")
                              : common::notClocked(clock)         ? QString()
                                                                  : QStringLiteral("Comprobada");
        // The last three columns are desig1, desig2 and desig3 (CP, C, F). The race code is also
        // the item's key.
        items.push_back({{code, name, date, km, type, flights.text(1), club.toText(), federal.toText(), state}, code});
        ++total;
        clubPlacings += placed(club) ? 1 : 0;
        federationPlacings += placed(federal) ? 1 : 0;
    }
    // With no lines the list keeps its old items and the count boxes stay as onLoad cleared them.
    if (items.empty()) {
        Command2->setEnabled(false);
        return;
    }
    ListView1->setItems(std::move(items));
    const int counts[6] = {total, training, social, federation, clubPlacings, federationPlacings};
    for (size_t i = 0; i < Text1.size(); ++i)
        Text1[i]->setText(QString::number(counts[i]));
    // Print is enabled only after the list holds its rows.
    Command2->setEnabled(ListView1->count() > 0);
}
