// The register's operations beyond the card: printing the card, deleting, the ring change,
// the update pass, the observations panel and the flights and children viewers. The rules and
// the writes are functions on the data store (deletion.h, ringchange.h, updatepass.h,
// observations.h, impficha.h); here they meet the window's controls.

#include "register/Palomas1.h"

#include "common/ring.h"
#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/listview.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windows.h"
#include "register/Hijosp.h"
#include "register/Vuelop.h"
#include "register/card.h"
#include "register/cardrules.h"
#include "register/deletion.h"
#include "register/impficha.h"
#include "register/observations.h"
#include "register/ringchange.h"
#include "register/updatepass.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>


namespace {

void information(const QString& text, const QString& title = QStringLiteral("Aviso"))
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
}

bool askYesNo(const QString& text, const QString& title)
{
    return ui::msgBox(text, ui::MsgButtons::YesNo, ui::MsgIcon::None, title) == ui::MsgResult::Yes;
}

}  // namespace

void Palomas1::setupOperations()
{
    // The ring change panel.
    onGotFocus(Text1, [this] { Text1->setText(common::vars().wclave.toText()); });
    // A ring that a pigeon has keeps the focus in the box, and no way of pressing Aceptar
    // changes a ring to it.
    onValidate(Text2, [this] { return newRingLeft(); });
    onEntryAccept(Command1, [this] { cambiaAnilla(); });
    onEntryCancel(Command2, [this] { endRingChange(); });

    onEntryAccept(Command7, [this] { closeObservations(true); });
    onEntryCancel(Command8, [this] { closeObservations(false); });
}

// --- Printed card ---------------------------------------------------------------------------

void Palomas1::impficha()
{
    // The card of a pigeon another window deleted or re-ringed is not printed as if it were stored.
    if (!printedRow().isNone() && !common::stillShownFor(this, *common::vars().dbPalomar, printedRow()))
        return;
    registro::FichaCard card;
    registro::Card& fields = card;
    fields = boxesCard();
    for (std::size_t i = 0; i < card.ancestors.size(); ++i)
        card.ancestors[i] = Text10[i]->text();
    for (std::size_t i = 0; i < card.summary.size(); ++i)
        card.summary[i] = Text11[i]->text();
    card.children = Text12->text();

    QString socio, salto;
    if (common::vars().dbConfig) {
        db::Recordset config = common::vars().dbConfig->openRecordset(QStringLiteral("select * from config"));
        if (!config.eof()) {
            socio = config.field(QStringLiteral("socio")).toText();
            salto = config.field(QStringLiteral("salto")).toText();
        }
    }
    print::setDocumentName(QStringLiteral("Ficha"), card.ring);
    if (!registro::impficha(print::printer(), *common::vars().dbPalomar, card, printedRow(), socio, salto))
        ui::msgBox(QStringLiteral("No se ha podido imprimir la Ficha de la Paloma"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
    ui::setFocus(ListView1);
}

// --- Deletion -------------------------------------------------------------------------------

void Palomas1::anulabot()
{
    anula(false);
}

void Palomas1::anulatec()
{
    anula(true);
}

void Palomas1::anula(bool fromKey)
{
    common::Variables& v = common::vars();
    db::Database& database = *v.dbPalomar;
    const QString ring = shownRing();
    const common::ShownRow row = shownRow();
    const int position = ListView1->selectedIndex();
    v.wclave = ring;
    if (!common::stillShownFor(this, database, row)) {
        desbloquea();
        return;
    }

    // A failure of the look-up counts as races: nothing is deleted on a doubt.
    bool raced = true;
    QString named, note;
    try {
        raced = registro::hasRaceRows(database, row);
        named = registro::pigeonNamed(database, row);
        note = registro::linksPassNote(database, row);
    } catch (const db::Error&) {
    }
    if (named.isEmpty())
        named = QStringLiteral("Anilla ") + ring;

    if (fromKey && raced) {
        information(QStringLiteral("Esta Paloma ha participado en Concursos"));
        ListView1->select(position);
        ui::setFocus(ListView1);
        desbloquea();
        return;
    }
    const QString question = raced ? QStringLiteral("¿Esta Paloma ha Participado en concurso,?Desea Borrarla¿")
                                   : QStringLiteral("¿Desea Borrar la Paloma?");
    const bool yes = ui::askBeforeDeleting(note.isEmpty() ? question : note + u'\n' + question, named,
                                           ui::MsgIcon::None, QStringLiteral("Atención"))
                     == ui::MsgResult::Yes;
    if (yes) {
        try {
            if (!registro::deletePigeonRow(database, row)) {
                common::tellChangedSinceShown(this, row);
                desbloquea();
                return;
            }
            // The item taking its place is selected, and the card shows its pigeon; with no
            // item left the card is emptied, whether the register or the filtered list ran out.
            ListView1->removeItem(position);
            --pal;
        } catch (const db::Error& e) {
            ui::msgBox(QStringLiteral("No se ha podido borrar la Paloma: ") + ui::failureText(e), ui::MsgButtons::Ok,
                       ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
        }
    }
    Label19->setText(QString::number(pal) + QStringLiteral(" Palomas"));
    v.wclave = shownRing();
    ui::setFocus(ListView1);
    desbloquea();
}

// --- Ring change ----------------------------------------------------------------------------

void Palomas1::cambani()
{
    if (!common::stillShownFor(this, *common::vars().dbPalomar, shownRow()))
        return;
    codant = shownRing();
    codnue.clear();
    openEntry(QVariant::fromValue(shownRow()), {Frame2});
    bloquea();
    Frame2->show();
    Text1->setText(codant);
    // Emptied once, as the change opens: a click back into the box keeps what was typed.
    Text2->clear();
    ui::setFocus(Text2);
}

bool Palomas1::newRingLeft()
{
    if (Text2->text().isEmpty())
        return true;
    if (!common::formanilla(Text2, common::RingVariant::Numeric, common::EmptyBox::Keep))
        return false;
    codnue = Text2->text();
    if (!registro::ringExists(*common::vars().dbPalomar, codnue))
        return true;
    information(QStringLiteral("Anilla Existente"));
    Text2->clear();
    return false;
}

void Palomas1::cambiaAnilla()
{
    common::Variables& v = common::vars();
    v.windice = ListView1->selectedIndex();
    // The new ring as its box's check wrote it and found it free, whichever way Aceptar was
    // pressed.
    codnue = Text2->text();
    // A ring needs its two-digit year, as the card's save requires.
    if (codnue.isEmpty() || !registro::ringYear(codnue)) {
        information(QStringLiteral("Anilla Incorrecta"), QStringLiteral("aviso"));
        ui::setFocus(Text2);
        return;
    }
    // The pigeon the change was opened for: the card may show another.
    const common::ShownRow row = entryKey().value<common::ShownRow>();
    if (!askYesNo(registro::ringChangeQuestion(registro::sharedRingNote(*v.dbPalomar, row)), QStringLiteral("Aviso"))) {
        endRingChange();
        return;
    }
    try {
        if (!registro::changeRing(*v.dbPalomar, row, codnue)) {
            endRingChange();
            common::tellChangedSinceShown(this, row);
            ui::setFocus(ListView1);
            return;
        }
    } catch (const db::Error& e) {
        ui::msgBox(QStringLiteral("No se ha podido cambiar la Anilla, no se ha cambiado nada: ") + ui::failureText(e),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
        endRingChange();
        return;
    }
    closeEntry();
    listp();
    ui::setFocus(ListView1);
    desbloquea();
    Frame2->hide();
}

void Palomas1::endRingChange()
{
    closeEntry();
    Frame2->hide();
    desbloquea();
}

// --- Update pass ----------------------------------------------------------------------------

void Palomas1::actualiza()
{
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // The pass holds the event loop until the list is refilled: the bar is placed and drawn
    // now, before the pass's first read.
    layout()->activate();
    ProgressBar1->repaint();
    try {
        registro::actualiza(*common::vars().dbPalomar, sys::today(), [this](int done, int total) {
            ProgressBar1->setMaximum(total);
            ProgressBar1->setProgress(done);
        });
    } catch (const db::Error& e) {
        ProgressBar1->hide();
        ui::msgBox(QStringLiteral("No se ha podido actualizar, no se ha cambiado ninguna Paloma: ") + ui::failureText(e),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
        return;
    }
    ProgressBar1->hide();
    // The old list goes before the new one is built, which then takes its memory: the first
    // run after a start meets fresh memory at a page fault each.
    ListView1->clearItems();
    listp();
}

// --- Observations ---------------------------------------------------------------------------

void Palomas1::openObservations()
{
    if (!common::stillShownFor(this, *common::vars().dbPalomar, shownRow()))
        return;
    common::vars().wclave = shownRing();
    openEntry(QVariant::fromValue(shownRow()), {Frame9});
    // Read once: what is typed stays the user's until Grabar or Salir.
    Text14->setPlainText(registro::loadObservations(*common::vars().dbPalomar, shownRow()));
    Frame9->show();
    ui::setFocus(Text14);
    observationsState();
}

void Palomas1::closeObservations(bool save)
{
    // Stored on the pigeon the panel was opened for.
    const common::ShownRow row = entryKey().value<common::ShownRow>();
    if (save && !row.isNone()) {
        // A store that fails is told and the panel stays open with what was typed, to be saved
        // again once the cause is put right.
        try {
            if (!registro::saveObservations(*common::vars().dbPalomar, row, Text14->toPlainText())) {
                // Nothing typed is stored over another pigeon: the register is shown as it is.
                closeObservations(false);
                common::tellChangedSinceShown(this, row);
                return;
            }
        } catch (const db::Error& e) {
            ui::msgBox(QStringLiteral("No se han podido grabar las Observaciones: ") + ui::failureText(e),
                       ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
            return;
        }
    }
    closeEntry();
    Text14->clear();
    // The card keeps what it showed: the list the focus falls to must not refill it.
    ui::hidePanel(Frame9);
    endObservationsState();
}

// --- Viewers --------------------------------------------------------------------------------

void Palomas1::vuelop()
{
    if (common::stillShownFor(this, *common::vars().dbPalomar, shownRow()))
        ui::showModal(new Vuelop(this, shownRow()));
    else
        enableViewerButtons();
}

void Palomas1::hijosp()
{
    if (common::stillShownFor(this, *common::vars().dbPalomar, shownRow()))
        ui::showModal(new Hijosp(this, shownRow()));
    else
        enableViewerButtons();
}
