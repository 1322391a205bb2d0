#include "releasepoints/Ortoca.h"

#include "common/columns.h"
#include "common/suntable.h"
#include "common/variables.h"
#include "platform/db/recordset.h"
#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/listview.h"
#include "platform/ui/openers.h"
#include "platform/ui/screen.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>


namespace {

// The races window opens the viewer by this name.
const ui::WindowRegistration registration(QStringLiteral("Ortoca"), ui::formOpener<Ortoca>());

const QString kMissing = QStringLiteral("No se encuentra la tabla de Orto / Ocaso (Datos/ortoocaso.mdb)");

}  // namespace

Ortoca::Ortoca(QWidget* parent) : ui::Form(QStringLiteral("Ortoca"), parent)
{
    setWindowTitle(QStringLiteral("Orto / Ocaso "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The whole table where the screen allows it; on a smaller screen the grid scrolls, and
    // "Salir" stays on the screen.
    ui::fixSizeWithin(this, QSize(1190, 640));
    const int width = this->width();
    const int height = this->height();

    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(12);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: green"));
    Label1->setGeometry(8, 8, width - 16, 28);

    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    ListView1->setGeometry(8, 42, width - 16, height - 92);
    const QStringList months = {QStringLiteral("Enero"),   QStringLiteral("Febrero"),    QStringLiteral("Marzo"),
                                QStringLiteral("Abril"),   QStringLiteral("Mayo"),       QStringLiteral("Junio"),
                                QStringLiteral("Jilio"),   QStringLiteral("Agosto"),     QStringLiteral("Septiembre"),
                                QStringLiteral("Octubre"), QStringLiteral("Noviembre"),  QStringLiteral("Diciembre")};
    // Each month's cell holds the sunrise and the sunset of the day.
    QList<ui::Column> columns{{QStringLiteral("Dia"), {common::widest::kZone}}};
    for (const QString& month : months)
        columns.append({month, {common::widest::kTime + QStringLiteral("    ") + common::widest::kTime}});
    ListView1->setColumns(columns);

    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Salir"));
    Command1->setGeometry(width / 2 - 50, height - 42, 100, 32);
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { salir(); });
}

void Ortoca::onLoad()
{
    lisorto();
}

void Ortoca::lisorto()
{
    db::Recordset rs;
    try {
        if (common::vars().dbOrto)
            rs = common::vars().dbOrto->openRecordset(QStringLiteral("select * from ortoocaso order by val(diames)"));
    } catch (const std::exception&) {
        rs = db::Recordset();  // a file without the table counts as a missing table
    }
    if (!rs.isOpen()) {
        Label1->setText(kMissing);
        return;
    }
    if (rs.eof())
        return;
    rs.moveFirst();
    Label1->setText(rs.field(QStringLiteral("provincia")).toText());
    ListView1->clearItems();
    // A field that cannot be read leaves its cell empty; the fill goes on.
    const auto read = [&rs](const QString& name) {
        try {
            return rs.field(name).toText();
        } catch (const std::exception&) {
            return QString();
        }
    };
    ListView1->setUpdatesEnabled(false);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int month = 1; month <= 12; ++month) {
            const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
            cells << read(QStringLiteral("ort") + mm) + QStringLiteral("    ") + read(QStringLiteral("oca") + mm);
        }
        ListView1->addItem(read(QStringLiteral("diames")).trimmed(), cells);
    }
    ListView1->setUpdatesEnabled(true);
}

void Ortoca::salir()
{
    unload();
    // The sunrise box only on its exact name; any other marker gives the sunset box.
    common::sunTableLeft(common::vars().wcontrol == u"Amanecer" ? common::SunBox::Sunrise : common::SunBox::Sunset);
}
