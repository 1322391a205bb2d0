/*
 * Shows a notice with "Si" and "No". "Si" runs exchange::quitaCerosAnillas on the loft database.
 * Its callback reports a pass number, the rows done and the total, and each new pass swaps the
 * notice for a caption and a progress bar with both buttons disabled. pasoTerminado brings the
 * buttons and the notice back, both between passes and after the last one. Finally, any rings the
 * clean-up left unchanged are listed in one message.
 */
#include "exchange/Qcero.h"

#include "common/nodatabase.h"
#include "common/variables.h"
#include "exchange/ringcleanup.h"
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/kit.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/openers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const ui::WindowRegistration registration(QStringLiteral("Qcero"), ui::formOpener<Qcero>());

// Indexed directly by the pass number the callback reports, so only passes 0 to 2 have a caption.
const char16_t* const kPassCaptions[] = {
    u"Analizando Anillas de las Palomas",
    u"Analizando Anillas de los Concursos",
    u"Analizando Anillas delas Parejas",
};

}  // namespace

Qcero::Qcero(QWidget* parent) : ui::Form(QStringLiteral("Qcero"), parent)
{
    setWindowTitle(QStringLiteral("Quita los Ceros de las Anillas"));
    ui::setFixedDialog(this);

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Aviso"));
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { color: #800000; font-weight: bold; }"));
    Label1 = ui::make<QLabel>(Frame1, QStringLiteral("Label1"),
                              QStringLiteral("Esta Aplicacón quita los ceros que estan delante de las Anillas , "
                                             "¿ Deseas Comenzar ?"));
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(360);
    auto* notice = new QVBoxLayout(Frame1);
    notice->addWidget(Label1);

    Label2 = ui::make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Analizando Palomas"));
    Label2->setAlignment(Qt::AlignCenter);
    ProgressBar1 = ui::make<ui::ProgressBar>(this, QStringLiteral("ProgressBar1"));
    // The notice and the progress take turns in one place, so the window keeps its size while
    // a pass runs and shows no empty band beside the notice.
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(ProgressBar1)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    auto* progress = new QVBoxLayout;
    progress->addStretch();
    progress->addWidget(Label2);
    progress->addWidget(ProgressBar1);
    progress->addStretch();
    auto* place = new QGridLayout;
    // The notice and the progress column share grid cell 0,0 and overlap. Visibility decides which
    // one is seen.
    place->addWidget(Frame1, 0, 0);
    place->addLayout(progress, 0, 0);

    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Si"));
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("No"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(place);
    layout->addLayout(buttons);
    // The window's size follows the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { comenzar(); });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { unload(); });
}

void Qcero::onLoad()
{
    if (common::refuseWithoutDatabase(this))
        return;
    // Only the notice shows at first. Because hidden widgets keep their size, the cell is already
    // as large as it will ever be.
    Label2->hide();
    ProgressBar1->hide();
    // Opens centred on its owner, at the size its layout gives it.
    adjustSize();
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
}

void Qcero::pasoTerminado()
{
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    Label2->hide();
    ProgressBar1->hide();
    Frame1->show();
    Command2->setFocus();
}

void Qcero::comenzar()
{
    Frame1->hide();
    Label2->show();
    // -1 means no pass has reported yet.
    int current = -1;
    exchange::ZeroKept kept;
    try {
        kept = exchange::quitaCerosAnillas(*common::vars().dbPalomar, [&](int pass, int done, int total) {
            // The first report of a new pass switches the view. For pass 0 nothing needs closing,
            // because current is still -1. The first report of pass 1 closes pass 0 with
            // pasoTerminado and then hides the notice again.
            if (pass != current) {
                if (current >= 0)
                    pasoTerminado();
                current = pass;
                Frame1->hide();
                Label2->setText(QString::fromUtf16(kPassCaptions[pass]));
                Label2->show();
                Command1->setEnabled(false);
                Command2->setEnabled(false);
                // An empty table shows only its caption. A table of 200 rows gets a range of 0 to
                // 201.
                ProgressBar1->setVisible(total > 0);
                ProgressBar1->setRange(0, total + 1);
                // The pass holds the event loop: the whole window is painted now, or the
                // notice would stay on screen behind the progress.
                repaint();
            }
            ProgressBar1->setProgress(done);
        });
    } catch (...) {
        pasoTerminado();
        throw;
    }
    // Closes the last pass that reported.
    pasoTerminado();
    // Rings that would meet another pigeon, or their race twice, stay as they were: the user is told.
    QStringList told;
    if (!kept.pigeons.isEmpty())
        told << QStringLiteral("Estas anillas no se han cambiado porque otra paloma ya tiene la anilla sin ceros:\n")
                    + kept.pigeons.join(u'\n');
    if (!kept.lines.isEmpty())
        told << QStringLiteral("Estas anillas no se han cambiado porque su concurso ya tiene la anilla sin ceros y "
                               "tendría la paloma dos veces:\n")
                    + kept.lines.join(u'\n');
    // The message appears only if some ring was kept. Pigeons come first, then race lines,
    // separated by a blank line.
    if (!told.isEmpty())
        ui::msgBox(told.join(QStringLiteral("\n\n")), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Aviso"));
}
