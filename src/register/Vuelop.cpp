#include "register/Vuelop.h"

#include "common/results.h"
#include "common/variables.h"
#include "platform/db/recordset.h"
#include "platform/ui/kit.h"
#include "platform/ui/controlarray.h"
#include "platform/ui/listview.h"
#include "platform/vb/vb.h"
#include "register/services.h"
#include "register/viewers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A placing counts when it reads as a number above 0.
bool placed(const db::Value& placing)
{
    return vb::Val(placing.toText()) > 0;
}

}  // namespace

Vuelop::Vuelop(QWidget* parent)
    : ui::Form(QStringLiteral("Vuelop"), parent)
{
    setWindowTitle(QStringLiteral("Vuelos Realizado por la Paloma"));
    setFixedSize(820, 440);

    ListView1 = new ui::ListView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(8, 8, 804, 290);
    ListView1->setColumns({QStringLiteral("Codigo"), QStringLiteral("Concurso"), QStringLiteral("Fecha"),
                           QStringLiteral("Kmts"), QStringLiteral("Tipo"), QStringLiteral("CP"),
                           QStringLiteral("C "), QStringLiteral("F "), QStringLiteral("Estado")},
                          {70, 170, 90, 80, 110, 50, 50, 50, 100});

    Frame1 = new QGroupBox(QStringLiteral("Resumen"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 306, 804, 84);
    Frame1->setEnabled(false);
    ui::keepTextReadable(Frame1);
    Label1 = new QLabel(QStringLiteral(" Vuelos           Entren      Social       Fed                                  Clasificaciones"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    registro::useFixedPitch(Label1);
    Label1->move(12, 22);
    Label1->adjustSize();
    const QString words = Label1->text();
    const int columns[6] = {int(words.indexOf(QLatin1String("Vuelos"))), int(words.indexOf(QLatin1String("Entren"))),
                            int(words.indexOf(QLatin1String("Social"))), int(words.indexOf(QLatin1String("Fed "))),
                            int(words.indexOf(QLatin1String("Clasif"))), int(words.indexOf(QLatin1String("Clasif"))) + 9};
    for (size_t i = 0; i < Text1.size(); ++i) {
        Text1[i] = new QLineEdit(Frame1);
        Text1[i]->setAlignment(Qt::AlignCenter);
        Text1[i]->setFrame(false);
        registro::placeUnder(Label1, Text1[i], columns[i], 6);
    }
    ui::nameArray(Text1, QStringLiteral("Text1"));

    Command2 = new QPushButton(QStringLiteral("&Imprimir"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(596, 400, 100, 30);
    Command1 = new QPushButton(QStringLiteral("&Salir"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(712, 400, 100, 30);
    connect(Command1, &QPushButton::clicked, this, [this] { unload(); });
}

void Vuelop::onLoad()
{
    for (QLineEdit* box : Text1)
        box->clear();
    setWindowTitle(QStringLiteral("Vuelos Realizados por la Paloma ") + common::vars().wclave.toText());
    listv();
}

void Vuelop::onUnload()
{
    registro::endViewer();
}

void Vuelop::listv()
{
    db::Database& database = *common::vars().dbPalomar;
    const QString ring = common::vars().wclave.toText();
    db::Recordset flights = database.openRecordset(QStringLiteral("select * from coldeta where anilla = ?"), {ring});
    if (flights.eof()) {
        Command2->setEnabled(false);
        return;
    }
    ListView1->clearItems();
    int total = 0, training = 0, social = 0, federation = 0, clubPlacings = 0, federationPlacings = 0;
    for (; !flights.eof(); flights.moveNext()) {
        const QString code = flights.field(QStringLiteral("codigo")).toText();
        db::Recordset race = database.openRecordset(QStringLiteral("select * from concurso where codigo = ?"), {code});
        QString name, date, km, type;
        if (!race.eof()) {
            name = race.field(QStringLiteral("suelta")).toText();
            const QDate released = race.field(QStringLiteral("fsuelta")).toDate();
            date = released.isValid() ? vb::Format(released, u"dd/mm/yyyy") : QString();
            type = race.field(QStringLiteral("tipo")).toText();
            db::Recordset point = database.openRecordset(QStringLiteral("select * from Psuelta where suelta = ?"), {name});
            if (!point.eof() && !point.field(QStringLiteral("distancia")).isNull())
                km = vb::CStr(point.field(QStringLiteral("distancia")).toNumber() / 1000);
        }
        if (type == QLatin1String("Entrenamiento"))
            ++training;
        else if (type == QLatin1String("Social"))
            ++social;
        else if (type == QLatin1String("Nac/Fed") || type == QLatin1String("Nac/Feder"))
            ++federation;

        const db::Value club = flights.field(QStringLiteral("desig2"));
        const db::Value federal = flights.field(QStringLiteral("desig3"));
        ListView1->addItem(code,
                           {name, date, km, type, flights.field(QStringLiteral("desig1")).toText(), club.toText(),
                            federal.toText(),
                            common::notClocked(flights.field(QStringLiteral("comprobacion"))) ? QStringLiteral("Extraviada")
                                                                                      : QStringLiteral("Comprobada")},
                           code);
        ++total;
        clubPlacings += placed(club) ? 1 : 0;
        federationPlacings += placed(federal) ? 1 : 0;
    }
    const int counts[6] = {total, training, social, federation, clubPlacings, federationPlacings};
    for (size_t i = 0; i < Text1.size(); ++i)
        Text1[i]->setText(QString::number(counts[i]));
    Command2->setEnabled(ListView1->count() > 0);
}
