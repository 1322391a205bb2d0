/*
 * Builds the import, export and utilities window and runs its few local jobs; every other function
 * opens a window registered under its own name. The constructor places three page frames in a tab
 * widget and wires each control to a private method. Changing the page, selecting a row or
 * pressing Enter drives cambiaPagina, seleccion and exporta. The restore panel (Frame3 with
 * Frame4) is hidden at load. Choosing a source calls eligeOrigen, leaving the box calls
 * completaUnidad, and Aceptar calls restaura, which finds the backup, restores it over the "Datos"
 * folder and reports the outcome. quitaAsterisco runs the ring clean-up with the bottom progress
 * bar.
 */
#include "exchange/ImpExp.h"
#include "common/status.h"

#include "common/variables.h"
#include "exchange/restore.h"
#include "exchange/ringcleanup.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"
#include "platform/ui/kit.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/openers.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Registers the window under "ImpExp", so that ui::openWindow can create it by that name.
const ui::WindowRegistration registration(QStringLiteral("ImpExp"), ui::formOpener<ImpExp>());

// Divides the stored sizes in onLoad, with integer division: 8900 / 15 gives 593 and 5000 / 15
// gives 333.
constexpr int kTwipsPerPixel = 15;

// The drives that completaUnidad ends with a backslash. "C:" and "C:\Copia" are left out, so they
// stay as chosen.
const QStringList kDriveTexts = {QStringLiteral("A:"), QStringLiteral("D:"), QStringLiteral("E:"),
                                 QStringLiteral("F:"), QStringLiteral("G:")};

// Every window opened from here is modal. The owner decides which window it belongs to, and
// nullptr leaves it without this one.
void openModal(const QString& window, QWidget* owner)
{
    ui::openWindow(window, ui::ShowMode::Modal, owner);
}

// The Ok box titled "Aviso" used for the plain notices of the restore and of the clean-up.
void aviso(const QString& text)
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
}

}  // namespace

ImpExp::ImpExp(QWidget* parent) : ui::Form(QStringLiteral("ImpExp"), parent)
{
    setWindowTitle(QStringLiteral("Importar / Exportar Datos / Utilidades"));
    ui::setFixedDialog(this);
    setKeyPreview(true);

    TabStrip1 = ui::make<QTabWidget>(this, QStringLiteral("TabStrip1"));
    // The pages start without a parent. addTab below reparents them into the tab widget, which
    // then owns them.
    for (int i = 0; i < 3; ++i)
        Frame1[i] = ui::frame(nullptr, QStringLiteral("Frame1(%1)").arg(i), QFrame::NoFrame);

    // Import page, with the restore panel.
    Command9 = ui::make<QPushButton>(Frame1[0], QStringLiteral("Command9"), QStringLiteral("Importar Concursos del Club"));
    Command1 = ui::make<QPushButton>(Frame1[0], QStringLiteral("Command1"), QStringLiteral("Restaurar Copia de Seguridad"));
    Frame3 = ui::make<QGroupBox>(Frame1[0], QStringLiteral("Frame3"), QStringLiteral("Restaurar Copia de Seguridad"));
    Combo1 = ui::make<QComboBox>(Frame3, QStringLiteral("Combo1"));
    // The box is editable so a path can be typed. NoInsert keeps typed texts out of the list, and
    // without a completer a typed text is not completed from the items.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    Combo1->addItems({QStringLiteral("A:"), QStringLiteral("C:\\Copia"), QStringLiteral("C:"), QStringLiteral("D:"),
                      QStringLiteral("E:"), QStringLiteral("F:"), QStringLiteral("G:")});
    Frame4 = ui::make<QGroupBox>(Frame3, QStringLiteral("Frame4"), QStringLiteral("Origen del Archivo en C:"));
    Text1 = ui::make<QLineEdit>(Frame4, QStringLiteral("Text1"));
    (new QVBoxLayout(Frame4))->addWidget(Text1);
    // Keeps the room of the hidden "Origen" box in the grid, so Cancelar and the combo do not move
    // when eligeOrigen shows or hides it.
    QSizePolicy keep = Frame4->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Frame4->setSizePolicy(keep);
    Command4 = ui::make<QPushButton>(Frame3, QStringLiteral("Command4"), QStringLiteral("Aceptar"));
    Command5 = ui::make<QPushButton>(Frame3, QStringLiteral("Command5"), QStringLiteral("Cancelar"));
    auto* panel = new QGridLayout(Frame3);
    panel->addWidget(Combo1, 0, 0);
    panel->addWidget(Command4, 0, 1);
    panel->addWidget(Frame4, 1, 0);
    panel->addWidget(Command5, 1, 1, Qt::AlignTop);
    panel->setColumnStretch(0, 1);
    auto* import = new QVBoxLayout(Frame1[0]);
    import->addWidget(Command9);
    import->addWidget(Command1);
    import->addWidget(Frame3);
    import->addStretch();

    // Export page.
    List1 = ui::make<QListWidget>(Frame1[1], QStringLiteral("List1"));
    List1->addItems({QStringLiteral("Mandar Concurso."), QStringLiteral("Mandar Censo")});
    Frame2 = ui::make<QGroupBox>(Frame1[1], QStringLiteral("Frame2"));
    Label1 = ui::make<QLabel>(Frame2, QStringLiteral("Label1"), QStringLiteral("Exportar Socios"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    ui::makeHeading(Label1, 1.2);
    (new QVBoxLayout(Frame2))->addWidget(Label1);
    auto* exportPage = new QHBoxLayout(Frame1[1]);
    exportPage->addWidget(List1, 1);
    exportPage->addWidget(Frame2, 1);

    // Utilities page.
    Command11 = ui::make<QPushButton>(Frame1[2], QStringLiteral("Command11"), QStringLiteral("Con&figuracion"));
    Command12 = ui::make<QPushButton>(Frame1[2], QStringLiteral("Command12"), QStringLiteral("Cambio de &Clave"));
    Command16 = ui::make<QPushButton>(Frame1[2], QStringLiteral("Command16"), QStringLiteral("C&opia de Seguridad"));
    Command6 = ui::make<QPushButton>(Frame1[2], QStringLiteral("Command6"), QStringLiteral("Libro de Registro"));
    Command22 = ui::make<QPushButton>(Frame1[2], QStringLiteral("Command22"),
                                      QStringLiteral("Quitar ceros a las Anillas"));
    Command22->setToolTip(QStringLiteral("\"Quita los ceros que estan delante de la Anilla\""));
    Command7 = ui::make<QPushButton>(Frame1[2], QStringLiteral("Command7"),
                                     QStringLiteral("Quitar \"*\"  a las Anillas Palomas"));
    Command8 = ui::make<QPushButton>(Frame1[2], QStringLiteral("Command8"),
                                     QStringLiteral("Actualizar Palomas desde Fichero del M1"));
    Command2 = ui::make<QPushButton>(Frame1[2], QStringLiteral("Command2"),
                                     QStringLiteral("Cambiar Codigo de Concurso en A"));
    Command14 = ui::make<QPushButton>(Frame1[2], QStringLiteral("Command14"),
                                      QStringLiteral("Copiar Concurso con otro Codigo"));
    auto* utilities = new QGridLayout(Frame1[2]);
    const QPushButton* order[] = {Command11, Command12, Command16, Command6, Command22,
                                  Command7,  Command8,  Command2,  Command14};
    // Five rows per column: i % 5 is the row and i / 5 the column. Command2 (i = 7) lands in row 2
    // of the second column.
    for (int i = 0; i < 9; ++i)
        utilities->addWidget(const_cast<QPushButton*>(order[i]), i % 5, i / 5);

    TabStrip1->addTab(Frame1[0], QStringLiteral("&Importar"));
    TabStrip1->addTab(Frame1[1], QStringLiteral("&Exportar"));
    TabStrip1->addTab(Frame1[2], QStringLiteral("&Utilidades"));

    Command3 = ui::make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("&Salir"));
    // The "*" clean-up has no window of its own: its bar shows beside "Salir" while it runs.
    ProgressBar1 = ui::make<ui::ProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ProgressBar1, 1);
    buttons->addStretch();
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addLayout(buttons);

    // Each page change goes through cambiaPagina, which only does more than set the status when
    // page 1, the export page, is shown.
    ui::connectGuarded(TabStrip1, &QTabWidget::currentChanged, this, [this](int index) { cambiaPagina(index); });

    ui::connectGuarded(Command9, &QPushButton::clicked, this, [this] { openModal(QStringLiteral("Idatoswin"), this); });
    // Opens the restore panel. The source box gets the focus, so leaving it later runs
    // completaUnidad.
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] {
        Frame3->show();
        ui::setFocus(Combo1);
    });
    // Only a choice from the list arrives here; a typed text reaches restaura without going
    // through eligeOrigen.
    ui::connectGuarded(Combo1, &QComboBox::activated, this, [this](int index) { eligeOrigen(Combo1->itemText(index)); });
    // A typed text stays as typed: Enter in the box chooses nothing.
    onKeyPress(Combo1, [](int& ascii) {
        if (ascii == ui::vk::Enter)
            ascii = 0;
    });
    onLostFocus(Combo1, [this] { completaUnidad(); });
    onGotFocus(Text1, [this] { ui::caretToEnd(Text1); });
    // With "C:" as source, a typed folder is ended with a backslash when the box loses the focus:
    // "C:\Datos" becomes "C:\Datos\". An empty box stays empty.
    onLostFocus(Text1, [this] {
        if (Combo1->currentText() == u"C:" && !Text1->text().isEmpty() && !sys::hasFinalSeparator(Text1->text()))
            Text1->setText(Text1->text() + u'\\');
    });
    ui::connectGuarded(Command4, &QPushButton::clicked, this, [this] { restaura(); });
    // Cancelar hides both frames; the texts already in them are kept.
    ui::connectGuarded(Command5, &QPushButton::clicked, this, [this] {
        Frame4->hide();
        Frame3->hide();
    });

    ui::connectGuarded(List1, &QListWidget::currentRowChanged, this, [this] { seleccion(); });
    ui::connectGuarded(List1, &QListWidget::itemDoubleClicked, this, [this] { exporta(); });
    // Enter disables Salir before exporting, and onActivate enables it again when the window is
    // active once more. Down on the last row moves nothing, so the label and status are set here.
    onKeyDown(List1, [this](int& code, int) {
        if (code == ui::vk::Enter) {
            Command3->setEnabled(false);
            exporta();
        } else if (code == ui::vk::Down && List1->currentRow() == List1->count() - 1) {
            Label1->setText(QStringLiteral("Mandar Censo"));
            common::writeStatus(QStringLiteral("Mandar Censo a la unidad A"));
        }
    });

    // Owned by the main window, as from its menu, so that it stands centred on the main window.
    ui::connectGuarded(Command11, &QPushButton::clicked, this, [] { openModal(QStringLiteral("Configuración"), nullptr); });
    ui::connectGuarded(Command12, &QPushButton::clicked, this, [this] { openModal(QStringLiteral("CACLAVE"), this); });
    ui::connectGuarded(Command16, &QPushButton::clicked, this, [this] { openModal(QStringLiteral("Copseg"), this); });
    ui::connectGuarded(Command6, &QPushButton::clicked, this, [this] { openModal(QStringLiteral("Libro"), this); });
    ui::connectGuarded(Command22, &QPushButton::clicked, this, [this] { openModal(QStringLiteral("Qcero"), this); });
    ui::connectGuarded(Command7, &QPushButton::clicked, this, [this] { quitaAsterisco(); });
    ui::connectGuarded(Command8, &QPushButton::clicked, this, [this] { openModal(QStringLiteral("Idatosexc"), this); });
    // Salir also gives back the main "mutilidades" entry, which onUnload does not touch.
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] {
        common::enableMainEntry(QStringLiteral("m1salir"));
        common::enableMainEntry(QStringLiteral("mutilidades"));
        unload();
    });
    exitsBy(Command3);
}

// The stored position and size are divided by kTwipsPerPixel: the window goes to (66, 133) and is
// fixed at 593 by 333.
void ImpExp::onLoad()
{
    move(1000 / kTwipsPerPixel, 2000 / kTwipsPerPixel);
    setFixedSize(8900 / kTwipsPerPixel, 5000 / kTwipsPerPixel);
    TabStrip1->setCurrentIndex(0);
    Frame3->hide();
    Frame4->hide();
    Combo1->setCurrentIndex(0);
    // Without the main database only the restore and "&Salir" can work.
    if (!common::vars().dbPalomar)
        for (QWidget* w : std::initializer_list<QWidget*>{Command9, List1, Command11, Command12, Command16, Command6,
                                                          Command22, Command7, Command8, Command2, Command14})
            w->setEnabled(false);
}

// Undoes the disabling of Salir that Enter on the export list does before exporting.
void ImpExp::onActivate()
{
    Command3->setEnabled(true);
}

// Resets the status bar and enables the main "m1salir" entry again when the window unloads.
void ImpExp::onUnload()
{
    common::writeStatus(QStringLiteral("FEDERACION COLOMBOFILA ORTEVANA"));
    common::enableMainEntry(QStringLiteral("m1salir"));
}

// setCurrentRow(0) emits no signal when row 0 is already current, so seleccion is called directly.
// The status it writes is then replaced by the page's own text.
void ImpExp::cambiaPagina(int index)
{
    if (index == 1) {
        List1->setCurrentRow(0);
        seleccion();
        ui::setFocus(List1);
        common::writeStatus(QStringLiteral("Exportar Socio a la Unidad A"));
    } else {
        common::writeStatus(QStringLiteral("Federación Colombófila Ortevana"));
    }
}

// Row 0 and row 1 set the label and the status; with no current row (-1) both keep their text.
void ImpExp::seleccion()
{
    if (List1->currentRow() == 0) {
        Label1->setText(QStringLiteral("Mandar un Concurso"));
        common::writeStatus(QStringLiteral("Copiar un Concurso a la Unidad A"));
    } else if (List1->currentRow() == 1) {
        Label1->setText(QStringLiteral("Mandar Censo a un Club"));
        common::writeStatus(QStringLiteral("Mandar Censo a la unidad A"));
    }
}

// Only the row whose text is exactly "Mandar Censo", with the main database open, goes on.
// "Censos" opens only when the Palomas table has at least one row.
void ImpExp::exporta()
{
    const QListWidgetItem* item = List1->currentItem();
    if (!item || item->text() != u"Mandar Censo" || !common::vars().dbPalomar)
        return;
    if (common::vars().dbPalomar->scalar(QStringLiteral("select count(*) from Palomas")).toNumber() > 0)
        openModal(QStringLiteral("Censos"), this);
}

// Needs the main database open; onLoad disables Command7 when it is not. The result is the list of
// rings left as they were.
void ImpExp::quitaAsterisco()
{
    QStringList kept;
    {
        ui::Hourglass busy(Qt::BusyCursor);
        ProgressBar1->setProgress(0);
        ProgressBar1->show();
        // Hides the bar when the block ends, even if quitaster throws. It is destroyed before the
        // busy cursor, so both are gone before any message box appears.
        const std::unique_ptr<QWidget, void (*)(QWidget*)> hideBar(ProgressBar1, [](QWidget* w) { w->hide(); });
        kept = exchange::quitaster(*common::vars().dbPalomar,
                                   [this](qsizetype done, qsizetype total) { ProgressBar1->setProgress(done, total); });
    }
    // Result rings that would repeat a pigeon in its race stay as they were: the user is told.
    if (!kept.isEmpty())
        aviso(QStringLiteral("Estas anillas de los concursos no se han cambiado porque la paloma ya está en "
                             "ese concurso:\n")
              + kept.join(u'\n'));
    // Shown after every run, after the list of kept rings when there is one.
    ui::msgBox(QStringLiteral("Fin del Proceso"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
               QStringLiteral("aviso"));
}

void ImpExp::eligeOrigen(const QString& choice)
{
    // Only the two C: sources need a folder box. Every other choice hides it, though its text is
    // kept and still passed to backupPlace.
    if (choice == u"C:" || choice == u"C:\\Copia") {
        Frame4->show();
        if (choice == u"C:") {
            Text1->setText(QStringLiteral("C:\\"));
            ui::setFocus(Text1);
        } else {
            // QDir gives an absolute path with forward slashes; with wruta "C:/Pal" the box reads
            // "C:/Pal/Copia/".
            Text1->setText(QDir(common::vars().wruta + QStringLiteral("/Copia")).absolutePath() + u'/');
            ui::setFocus(Command1);
        }
    } else {
        Frame4->hide();
    }
}

// Running it twice adds nothing: "D:" becomes "D:\", and "D:\" is not in the list.
void ImpExp::completaUnidad()
{
    if (kDriveTexts.contains(Combo1->currentText()))
        Combo1->setEditText(Combo1->currentText() + u'\\');
}

void ImpExp::restaura()
{
    // The box loses the focus to this button, so its text is complete already; a restore
    // started from the keyboard gets the same.
    completaUnidad();
    const QString source = Combo1->currentText();
    common::Variables& v = common::vars();
    // The restore target is built from this: wrutab + "Datos".
    v.wrutab = v.wruta + u'/';
    const std::optional<exchange::BackupPlace> place = exchange::backupPlace(source, Text1->text());
    if (!place) {
        // A folder typed here, or a drive the list does not offer: the panel stays for a new choice.
        ui::msgBox(QStringLiteral("No se ha restaurado nada: \"%1\" no es un origen de la copia. Elija en la lista "
                                  "una unidad (A:, D:, E:, F:, G:), o \"C:\" y escriba la carpeta en \"Origen del "
                                  "Archivo en C:\".")
                       .arg(source),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
        ui::setFocus(Combo1);
        return;
    }
    // completaUnidad has already turned "A:" into "A:\", so this test matches a choice of drive A.
    if (source == u"A:\\")
        aviso(QStringLiteral("Coloque un Disco en la Unidad A y pulse Aceptar"));
    QString found;
    exchange::RestoreOutcome outcome;
    {
        ui::Hourglass hourglass;
        found = exchange::findBackup(*place);
        if (!found.isEmpty())
            outcome = exchange::restoreMainDatabase(found, v.wrutab + QStringLiteral("Datos"));
    }
    // The bare file name, used only in the failure message.
    const QString name = QFileInfo(found).fileName();
    if (found.isEmpty()) {
        aviso(QStringLiteral(" No Existe Copia de Seguridad"));
    } else if (outcome.result == exchange::RestoreOutcome::Restored) {
        aviso(place->drive ? QStringLiteral("Copia Restaurada") : QStringLiteral("Copia  Restaurada"));
        if (outcome.needsUpdate)
            aviso(QStringLiteral("La copia restaurada es de la version anterior del programa. Cierre el programa "
                                 "y vuelva a abrirlo para actualizarla."));
        // Rings reported by the restore are shown as their text stands, after the success notices.
        if (!outcome.ringsTold.isEmpty())
            aviso(outcome.ringsTold);
    } else if (outcome.result == exchange::RestoreOutcome::NotABackup) {
        ui::msgBox(QStringLiteral("El archivo no es una copia de seguridad válida"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
    } else if (outcome.result == exchange::RestoreOutcome::InUse) {
        ui::msgBox(QStringLiteral("Cierre las demás ventanas del programa antes de restaurar la Copia de "
                                  "Seguridad"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
    } else {
        // Any other result is written to the log with its error text, and the user sees only the
        // file name.
        qWarning("Restore of %s failed: %s", qUtf8Printable(found), qUtf8Printable(outcome.error));
        ui::msgBox(QStringLiteral("Copia de ") + name
                   + (place->drive ? QStringLiteral(" incorrecta") : QStringLiteral(" Incorrecta")));
    }
    // Reached on every outcome once backupPlace found a place, so the panel closes whether or not
    // the restore worked.
    Frame3->hide();
}
