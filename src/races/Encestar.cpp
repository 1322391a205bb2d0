/*
 * Runs the basketing window for one race, whose code comes from wclave: the list shows the race's
 * coldeta rows, which races::basketRows reads in one query, and the entry panel Frame1 adds a ring
 * or changes one. Nuevo and Modificar open the entry, set modif and graba, and turn off every
 * button but Aceptar. The ring box is judged by ringAccepted when the entry is accepted; aceptar
 * then writes through races::basket or races::changeBasketed, and endEntry or Escape close the
 * panel and give the buttons back. Anular deletes the chosen line after a confirmation and keeps
 * pal and the count label in step without rereading the store. Both Modificar and Anular first
 * check with stillShownFor that the listed line is still the stored row.
 */
#include "races/Encestar.h"

#include "common/columns.h"
#include "common/buscalista.h"
#include "common/keys.h"
#include "common/picker.h"
#include "common/pigeons.h"
#include "common/race.h"
#include "common/results.h"
#include "common/ring.h"
#include "common/shownrow.h"
#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/ui/keys.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/openers.h"
#include "platform/ui/windows.h"
#include "races/basketing.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// Registers the name Encestar with an opener that builds this form; it is a namespace-scope
// constant, so it is built at static initialisation.
const ui::WindowRegistration registration(QStringLiteral("Encestar"), ui::formOpener<Encestar>());

// Every query in this file runs on this database; dbPalomar is dereferenced, so it must be set
// before the form touches the store.
db::Database& palomar()
{
    return *common::vars().dbPalomar;
}

// Shows the failed action followed by the database error's text, in a critical box titled Aviso
// with only an OK button.
void showError(const QString& what, const db::Error& error)
{
    ui::msgBox(what + ui::failureText(error), ui::MsgButtons::Ok, ui::MsgIcon::Critical, QStringLiteral("Aviso"));
}

}  // namespace

Encestar::Encestar(QWidget* parent) : ui::Form(QStringLiteral("Encestar"), parent)
{
    setWindowTitle(QStringLiteral("Palomas del Concurso"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // With key preview on, keyPress sees keys before the focused control, so common::intro handles
    // them for the whole form.
    setKeyPreview(true);

    QFont bold = font();
    bold.setBold(true);
    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"));
    Label1->setFont(bold);
    Label1->setStyleSheet(QStringLiteral("color: darkred"));
    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    // Each column is sized from the widest text it may hold. The ring and country columns take one
    // text each, and the sex column takes kSexes as given.
    ListView1->setColumns({{QStringLiteral("Anilla"), {common::widest::kRing}},
                           {QStringLiteral("Pais"), {common::widest::kCountry}},
                           {QStringLiteral("Sexo"), common::widest::kSexes}});

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QString());
    Text1 = ui::make<QLineEdit>(Frame1, QStringLiteral("Text1"));
    Text1->setMaxLength(10);
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    Text1->setFont(big);
    Text1->setStyleSheet(QStringLiteral("background: rgb(255, 255, 224)"));
    // The country and sex of a line are shown, never typed: basketing stores neither.
    Text2 = ui::showOnly(ui::make<QLineEdit>(Frame1, QStringLiteral("Text2")));
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setFixedWidth(50);
    Text3 = ui::showOnly(ui::make<QLineEdit>(Frame1, QStringLiteral("Text3")));
    Text3->setFixedWidth(80);
    auto* f1 = new QHBoxLayout(Frame1);
    f1->addWidget(Text1, 1);
    f1->addWidget(Text2);
    f1->addWidget(Text3);

    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Nuevo"));
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Anular"));
    Command3 = ui::make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("&Modificar"));
    Command5 = ui::make<QPushButton>(this, QStringLiteral("Command5"), QStringLiteral("&Buscar"));
    Command4 = ui::make<QPushButton>(this, QStringLiteral("Command4"), QStringLiteral("&Salir"));
    Command6 = ui::make<QPushButton>(this, QStringLiteral("Command6"), QStringLiteral("Aceptar"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command5, Command4, Command6})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(ListView1, 1);
    top->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Label1);
    all->addLayout(top, 1);
    all->addWidget(Frame1);

    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { nuevo(); });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { anular(); });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] {
        // Modificar also runs when the chosen line is no longer listed (choiceLost), so modienc
        // and its own checks decide what happens to a line that left the list.
        if (ListView1->count() > 0 || ListView1->choiceLost())
            modienc();
    });
    ui::connectGuarded(Command5, &QPushButton::clicked, this, [this] {
        // Buscar needs listed rows and also rows in the store, because the list can hold rows that
        // the store no longer has.
        if (ListView1->count() > 0 && raceHasRows())
            buscaenc();
    });
    ui::connectGuarded(Command4, &QPushButton::clicked, this, [this] { unload(); });
    exitsBy(Command4);
    // Salir, when a change leaves it on, still leaves during the entry.
    allowDuringEntry(Command4);
    // Aceptar accepts the entry. The Text1 validation has run by the time aceptar is called, which
    // the comment in aceptar relies on.
    onEntryAccept(Command6, [this] { aceptar(); });
    onGotFocus(Text1, [this] { ui::selectAllText(Text1); });
    // Key codes from the ring box go to ringKeyDown, where a plain F1 opens the pigeon picker.
    onKeyDown(Text1, [this](int& code, int shift) { ringKeyDown(code, shift); });
    onKeyPress(Text1, [this](int& ascii) {
        if (ascii == ui::vk::Escape)
            ringEscape();
    });
    // ringAccepted is the ring box's validation. When it returns false, it has already shown why
    // the ring was refused.
    onValidate(Text1, [this] { return ringAccepted(); });
    // When the store changes, the list is rebuilt with keep set so the chosen line stays chosen.
    // listenc leaves the buttons alone while graba is set.
    refreshesFromStore([this] { listenc(true); });
}

QString Encestar::code() const
{
    // Brings the wclave code to its stored form so it matches coldeta.codigo as basket writes it.
    return common::storedCode(common::vars().wclave.toText());
}

bool Encestar::raceHasRows() const
{
    // Counts the race's rows in the store rather than in the list, so a list that is out of date
    // cannot turn the row commands on.
    return palomar().scalar(QStringLiteral("select count(*) from coldeta where codigo = ?"), {code()}).toNumber() > 0;
}

// The arguments follow the buttons' labels, not their numbers: Buscar is Command5 and Salir is
// Command4.
void Encestar::setButtons(bool nuevo, bool anular, bool modificar, bool buscar, bool salir, bool aceptar)
{
    Command1->setEnabled(nuevo);
    Command2->setEnabled(anular);
    Command3->setEnabled(modificar);
    Command5->setEnabled(buscar);
    Command4->setEnabled(salir);
    Command6->setEnabled(aceptar);
}

void Encestar::onLoad()
{
    // Both modes are cleared so the first listenc selects position 1 and may set the buttons.
    modif = false;
    graba = false;
    // 2000 twips from the corner, 4500 by 3500 twips at 15 twips a pixel, widened to fit.
    move(133, 133);
    setFixedSize(420, 330);
    Frame1->hide();
    // Anular, Modificar and Buscar start on only when the race has stored rows. Nuevo starts on,
    // and Aceptar stays off until an entry opens.
    const bool rows = raceHasRows();
    Command1->setEnabled(true);
    Command2->setEnabled(rows);
    Command3->setEnabled(rows);
    Command5->setEnabled(rows);
    Command6->setEnabled(false);
    listenc();
}

// Rereads the race's rows and refills the list, pal and the label. When there are rows and graba
// is clear, every button but Aceptar is turned on.
void Encestar::listenc(bool keep)
{
    const std::vector<races::BasketRow> rows = races::basketRows(palomar(), code());
    // pal is zeroed first, so an empty race leaves it at 0 to match the label.
    pal = 0;
    if (rows.empty()) {
        // With keep set, even an empty list goes through showAgain, as a list with rows does,
        // instead of being cleared.
        if (keep)
            ListView1->showAgain({});
        else
            ListView1->clearItems();
        Label1->setText(QStringLiteral("0 Palomas"));
        return;
    }
    std::vector<ui::ListItem> items;
    items.reserve(rows.size());
    for (const races::BasketRow& row : rows)
        items.push_back({{row.ring, row.country, row.sex}, row.line.tag()});
    // Shown again, the line chosen stays chosen wherever it stands, or none is.
    if (keep)
        ListView1->showAgain(std::move(items));
    else
        ListView1->setItems(std::move(items), modif ? p : 1);
    pal = int(rows.size());
    Label1->setText(QString::number(pal) + QStringLiteral(" Palomas"));
    if (!graba)
        setButtons(true, true, true, true, true, false);
}

void Encestar::nuevo()
{
    modif = false;
    // graba keeps listenc from turning the buttons on while the new entry is open.
    graba = true;
    // Opened first: the buttons come back as they are now when the entry ends.
    openEntry(QVariant(), {Frame1, Command6});
    setButtons(false, false, false, false, false, true);
    // A new line stores no country or sex of its own: the boxes show none.
    Text2->clear();
    Text3->clear();
    Frame1->show();
    ui::setFocus(Text1);
}

bool Encestar::ringAccepted()
{
    // An empty box passes here, and an empty ring later stores nothing: basket returns early, and
    // changeBasketed returns true without writing.
    if (Text1->text().isEmpty())
        return true;
    // The box's text is normalised in place before it is read, so every check below sees the
    // normalised ring.
    common::formanilla(Text1, common::RingVariant::Numeric, common::EmptyBox::Keep);
    const QString ring = Text1->text();
    // A change that keeps its own ring, compared without case, skips the register and duplicate
    // checks. For example, changing abc123 to ABC123 passes here.
    if (modif && ring.compare(anillav, Qt::CaseInsensitive) == 0)
        return true;
    // A pigeon of the register, in whatever state (one basketed for another race too); the
    // race lists each ring once.
    std::optional<QString> fault = common::registerRingFault(palomar(), ring);
    // The duplicate check runs only for a ring the register accepts. During a change, anillav is
    // left out of the count so the row does not clash with itself.
    if (!fault && races::ringBasketed(palomar(), code(), ring, modif ? anillav : QString()))
        fault = QStringLiteral("Anilla Existente,Cambiela");
    if (!fault)
        return true;
    // The refusal text, from the register check or the duplicate check, is shown before the box is
    // refused.
    ui::msgBox(*fault, ui::MsgButtons::Ok, ui::MsgIcon::Information);
    return false;
}

void Encestar::aceptar()
{
    // The ring box was judged as the entry was accepted; a ring longer than the box, left as
    // it was, is the ring stored.
    const QString ring = storedText(Text1);
    try {
        // The licence and the entry key are read inside the try, so a database error while reading
        // them is reported the same way as a failed write.
        const QString licence = races::licence(palomar());
        // The key is the line modienc opened the entry with. For Nuevo it is an empty QVariant and
        // is not used, since modif is clear.
        const common::ShownRow line = entryKey().value<common::ShownRow>();
        if (modif && !races::changeBasketed(palomar(), code(), line, ring, licence)) {
            // Another line holds the row now, or none: nothing is written over it.
            endEntry();
            common::tellChangedSinceShown(this, line);
            return;
        }
        // A new entry inserts a row and marks the pigeon; nothing here checks a listed line.
        if (!modif)
            races::basket(palomar(), code(), ring, licence);
    } catch (const db::Error& error) {
        // After a failed write this returns before endEntry, so the panel stays open with the
        // typed ring.
        showError(QStringLiteral("No se ha podido grabar la paloma: "), error);
        return;
    }
    // graba is still set after a new entry, so listenc leaves the buttons to endEntry. After a
    // change, modif is still set, so listenc reselects position p.
    endEntry();
    listenc();
}

void Encestar::endEntry()
{
    // closeEntry gives back the buttons as they were when openEntry ran, and the lines below then
    // adjust them.
    closeEntry();
    // No leave check runs on the ring box as the panel hides.
    ui::hidePanel(Frame1);
    Command6->setEnabled(false);
    Command4->setEnabled(true);
    Command1->setEnabled(true);
    // The row commands are turned on again only when the race has stored rows; otherwise they keep
    // what closeEntry gave back.
    if (raceHasRows()) {
        Command2->setEnabled(true);
        Command3->setEnabled(true);
        Command5->setEnabled(true);
    }
}

void Encestar::modienc()
{
    modif = true;
    const common::ShownRow line = common::chosenAt(common::Listed::RaceLine, ListView1);
    // Nothing happens without a chosen line, or when the line is still listed but the race has no
    // stored rows. A lost line goes on to stillShownFor.
    if (line.isNone() || (!line.lost && !raceHasRows()))
        return;
    // stillShownFor compares the line with the store; when it returns false, no entry opens.
    if (!common::stillShownFor(this, palomar(), line))
        return;
    // p and anillav are kept for later: ringAccepted uses anillav to match a change against its
    // own ring, and listenc uses p to reselect the row.
    p = ListView1->selectedIndex();
    anillav = ListView1->text(p);
    openEntry(QVariant::fromValue(line), {Frame1, Command6});
    Frame1->show();
    ui::setFocus(Text1);
    // The box gets the listed ring through showStored, and aceptar reads it back through
    // storedText.
    ui::showStored(Text1, ListView1->text(p));
    // Country and sex come from the list's second and third columns and are only shown.
    Text2->setText(ListView1->subItem(p, 1));
    Text3->setText(ListView1->subItem(p, 2));
    // The ring stored is the user's to keep, also one the register no longer holds.
    entryLoaded();
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Command5->setEnabled(false);
    Command6->setEnabled(true);
}

void Encestar::anular()
{
    // Same condition as the Modificar button: rows are listed or the chosen line was lost.
    if (ListView1->count() == 0 && !ListView1->choiceLost())
        return;
    // modif is cleared so a later plain refill does not reselect an old change position.
    modif = false;
    const common::ShownRow line = common::chosenAt(common::Listed::RaceLine, ListView1);
    if (line.isNone() || (!line.lost && !raceHasRows()))
        return;
    if (!common::stillShownFor(this, palomar(), line))
        return;
    // The position is taken before the dialog, because removeItem uses it after the delete.
    const int position = ListView1->selectedIndex();
    if (ui::askBeforeDeleting(QStringLiteral("¿Deseas Borrar la Paloma?"), common::raceLineNamed(palomar(), line),
                              ui::MsgIcon::None, QStringLiteral("Pregunta"))
        != ui::MsgResult::Yes)
        return;
    try {
        // unbasket returns false when the row no longer holds the listed line; the user is told,
        // and the list is left as it is.
        if (!races::unbasket(palomar(), line)) {
            common::tellChangedSinceShown(this, line);
            return;
        }
    } catch (const db::Error& error) {
        // The line stays: its row is still stored.
        showError(QStringLiteral("No se ha podido borrar la paloma: "), error);
        return;
    }
    // The row is removed from the list instead of relisting. For example, deleting position 2 of 3
    // leaves 2 rows and selects position 2, while deleting position 3 of 3 leaves a count of 2, so
    // nothing is selected here.
    ListView1->removeItem(position);
    if (position <= ListView1->count())
        ListView1->select(position);
    ui::setFocus(ListView1);
    // pal and the label drop by one instead of being recounted from the store.
    --pal;
    Label1->setText(QString::number(pal) + QStringLiteral(" Palomas"));
}

void Encestar::buscaenc()
{
    // Passes the list to the shared find dialog along with the text to show when a ring is not
    // found.
    common::buscaDialogo(this, ListView1, QStringLiteral("Anilla no Encontrada"));
}

void Encestar::ringKeyDown(int& code, int shift)
{
    // Only an unshifted F1 opens the picker, and only when the register holds pigeons. A pick
    // replaces the box's text, and the ring check still runs when the entry is accepted.
    if (code == ui::vk::F1 && shift == 0) {
        if (palomar().scalar(QStringLiteral("select count(*) from Palomas")).toNumber() > 0)
            if (const auto pigeon = common::pickPigeon(this, Text1->objectName()))
                Text1->setText(pigeon->ring);
    }
}

void Encestar::ringEscape()
{
    // Escape abandons the entry, typed or not: nothing is stored and the buttons come back as
    // after a save, whether or not the race has rows yet.
    cancelEntry([this] {
        // graba is cleared before the relist so listenc turns the buttons back on when the race
        // has rows.
        graba = false;
        endEntry();
        listenc();
        ui::setFocus(ListView1);
    });
}

void Encestar::keyPress(int& ascii)
{
    // Every key that the form previews goes to common::intro.
    common::intro(this, ascii);
}
