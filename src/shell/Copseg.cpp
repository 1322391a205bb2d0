/*
 * Copies Palomar.mdb and OrtoOcaso.mdb from the Datos folder to a destination picked in Combo1.
 * For "C:" the user types a folder in Text1, and "C:\Copia" fills in the Copia folder under wruta.
 * empezar has shell::backupTarget resolve the choice and folder into a target, and then calls
 * copia for each file. copia copies through shell::backupDatabase with that file's open
 * connection, reports any failure and clears the shared ok flag. ProgressBar1 and Label4 show
 * progress and are hidden again when the run ends.
 */
#include "shell/Copseg.h"
#include "common/status.h"

#include "common/variables.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windows.h"
#include "shell/backup.h"
#include "platform/ui/openers.h"
#include "platform/ui/kit.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Copseg::Copseg(QWidget* parent) : ui::Form(QStringLiteral("Copseg"), parent)
{
    setWindowTitle(QStringLiteral("Copia de Seguridad"));
    ui::setFixedDialog(this);

    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("COPIA DE SEGURIDAD"));
    Label1->setAlignment(Qt::AlignCenter);
    ui::makeHeading(Label1, 1.6);

    Combo1 = ui::make<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // Typed text is never added to the list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // A typed text stays as typed: no completion from the list, and Enter chooses nothing
    // (only a click on an entry does).
    Combo1->setCompleter(nullptr);
    onKeyPress(Combo1, [](int& ascii) {
        if (ascii == ui::vk::Enter)
            ascii = 0;
    });
    Combo1->addItems(shell::backupDestinations());
    Combo1->setMinimumWidth(140);

    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("&Ruta de la Carpeta Destino"));
    Text1 = ui::make<QLineEdit>(Frame2, QStringLiteral("Text1"));
    Text1->setMinimumWidth(380);
    auto* folder = new QVBoxLayout(Frame2);
    folder->addWidget(Text1);
    // Frame2, the bar and the label keep their room while hidden, so the fixed-size window does
    // not change size.
    QSizePolicy keep = Frame2->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Frame2->setSizePolicy(keep);

    Frame3 = ui::make<QGroupBox>(this, QStringLiteral("Frame3"), QStringLiteral("Pasando Archivos al Directorio Destino"));
    ProgressBar1 = ui::make<ui::ProgressBar>(Frame3, QStringLiteral("ProgressBar1"));
    Label4 =
        ui::make<ui::ElidedLabel>(Frame3, QStringLiteral("Label4"), QStringLiteral("Realizando Copia de Seguridad"));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setStyleSheet(QStringLiteral("color: #800000;"));
    for (QWidget* w : {static_cast<QWidget*>(ProgressBar1), static_cast<QWidget*>(Label4)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    auto* progress = new QVBoxLayout(Frame3);
    progress->addWidget(ProgressBar1);
    progress->addWidget(Label4);

    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Empezar"));
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Salir"));

    auto* destination = new QHBoxLayout;
    destination->addWidget(ui::captionOf(ui::make<QLabel>(this, {}, QStringLiteral("Destino :")), Combo1));
    destination->addWidget(Combo1);
    destination->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addSpacing(6);
    layout->addLayout(destination);
    layout->addWidget(Frame2);
    layout->addWidget(Frame3);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab goes Text1, Empezar, Salir, then back to the destination list.
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Combo1);

    ui::connectGuarded(Combo1, &QComboBox::textActivated, this, [this](const QString& text) { eligeDestino(text); });
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { empezar(); });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { unload(); });
    exitsBy(Command2);

    // Each time Text1 gets the focus while "C:" is chosen, its text is set to "C:\" and the caret
    // moves to the end.
    onGotFocus(Text1, [this] {
        if (typingFolder())
            Text1->setText(QStringLiteral("C:\\"));
        ui::caretToEnd(Text1);
    });
    onLostFocus(Text1, [this] {
        // Adds a final backslash to a typed folder; for example, "C:\Datos" becomes "C:\Datos\".
        if (typingFolder() && !Text1->text().isEmpty() && !sys::hasFinalSeparator(Text1->text()))
            Text1->setText(Text1->text() + u'\\');
    });
}

bool Copseg::typingFolder() const
{
    // True only when the combo text is exactly "C:".
    return Combo1->currentText() == u"C:";
}

void Copseg::onLoad()
{
    // Each opening starts again from the first destination with an empty folder, hides the frames'
    // contents and makes sure the Copia folder exists under wruta.
    Combo1->setCurrentIndex(0);
    Text1->clear();
    Frame2->hide();
    ProgressBar1->hide();
    Label4->hide();
    sys::makeFolder(common::vars().wruta + QStringLiteral("/Copia"));
    Command1->setFocus();  // the first focus once the window shows
}

void Copseg::onUnload()
{
    common::writeStatus(QStringLiteral("FEDERACION COLOMBOFILA ORTEVANA"));
    common::enableMainEntry(QStringLiteral("m1salir"));
}

void Copseg::eligeDestino(const QString& choice)
{
    // "C:\Copia" shows the absolute path of the Copia folder with a trailing '/'. Any other choice
    // besides "C:" hides Frame2.
    if (choice == u"C:\\Copia") {
        Frame2->show();
        Text1->setText(QDir(common::vars().wruta + QStringLiteral("/Copia")).absolutePath() + u'/');
    } else if (choice == u"C:") {
        Frame2->show();
        Text1->setText(QStringLiteral("C:"));
        ui::setFocus(Text1);
    } else {
        Frame2->hide();
    }
}

bool Copseg::copia(const QString& sourceName, const QString& folder, const QString& targetName, QChar drive,
                   bool* ok)
{
    const QString datos = common::vars().wruta + QStringLiteral("/Datos");
    // Returns false only when the source is missing from Datos. A failed copy still returns true
    // and reports through *ok.
    if (!sys::fileExists(datos, sourceName))
        return false;
    const QString source = sys::findFile(datos, sourceName);
    // The open connection of that file, so a database in use is copied as one whole.
    const std::shared_ptr<db::Database> open =
        sourceName.compare(QStringLiteral("Palomar.mdb"), Qt::CaseInsensitive) == 0 ? common::vars().dbPalomar : common::vars().dbOrto;
    // The label and the failure name the file as it is found in Datos.
    const QString found = QFileInfo(source).fileName();
    QString error;
    shell::BackupFailure failure = shell::BackupFailure::None;
    // The copy's path is targetName inside folder.
    if (shell::backupDatabase(source, QDir(folder).filePath(targetName), open, &error, &failure)) {
        Label4->setText(QStringLiteral("Realizando Copia de ") + found);
        Label4->repaint();
    } else {
        *ok = false;
        qWarning("Backup of %s failed: %s", qUtf8Printable(found), qUtf8Printable(error));
        ui::msgBox(QStringLiteral("Copia de ") + found + QStringLiteral(" incorrecta")
                   + shell::backupFailureText(failure, drive));
    }
    // true here means the file was there to copy, whether or not the copy succeeded.
    return true;
}

void Copseg::empezar()
{
    const QString choice = Combo1->currentText();
    const QString datos = common::vars().wruta + QStringLiteral("/Datos");
    // The main database's name as it is found in Datos, passed on to backupTarget.
    const QString mainName = QFileInfo(sys::findFile(datos, QStringLiteral("Palomar.mdb"))).fileName();
    const std::optional<shell::BackupTarget> target = shell::backupTarget(choice, Text1->text(), mainName);
    if (!target) {
        // A folder typed here, or a drive the list does not offer: told, as the restore tells it.
        ui::msgBox(QStringLiteral("No se ha hecho ninguna copia: \"%1\" no es un destino de la copia. Elija en la "
                                  "lista una unidad (A:, D:, E:, F:, G:), \"C:\\Copia\", o \"C:\" y escriba la "
                                  "carpeta en \"Ruta de la Carpeta Destino\".")
                       .arg(choice),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
    } else if (!target->drive && target->folder.isEmpty()) {
        // A folder target with an empty folder asks for the path and copies nothing.
        ui::msgBox(QStringLiteral("Escriba la Ruta de la Carpeta Destino"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, QStringLiteral("Aviso"));
    } else {
        if (choice == u"A:")
            ui::msgBox(QStringLiteral("Coloque un Disco en la Unidad A y pulse Aceptar"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Information, QStringLiteral("Aviso"));
        // A drive gets one step and a folder gets two. With a drive, setting 1 after the first
        // copy already fills the bar.
        ProgressBar1->setRange(0, target->drive ? 1 : 2);
        ProgressBar1->setProgress(0);
        ProgressBar1->show();
        Label4->show();
        // A drive shows only its letter ("E:" gives "E"), "C:" shows the typed folder, and any
        // other choice shows itself.
        const QString where = target->drive ? choice.left(1) : (choice == u"C:" ? Text1->text() : choice);
        Label4->setText(QStringLiteral("Realizando Copia de Seguridad en ") + where);
        // Repaints so the label shows before the copies block the window.
        repaint();
        bool ok = true;
        bool copied = false;
        {
            // The busy cursor lasts only while the two copies run.
            ui::Hourglass hourglass(Qt::BusyCursor);
            // The drive letter for a drive target, or a null QChar otherwise; it selects the
            // failure text.
            const QChar drive = target->drive ? choice.at(0) : QChar();
            copied = copia(QStringLiteral("Palomar.mdb"), target->folder, target->mainName, drive, &ok);
            ProgressBar1->setProgress(1);
            // The call comes before "|| copied", so the second copy always runs. copied ends true
            // if either file was found.
            copied = copia(QStringLiteral("OrtoOcaso.mdb"), target->folder, target->sunName, drive, &ok) || copied;
            ProgressBar1->setProgress(ProgressBar1->maximum());
        }
        // The closing message only when every copy tried was right.
        if (!copied)
            ui::msgBox(QStringLiteral("No hay Bases de Datos que copiar"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Information, QStringLiteral("Aviso"));
        else if (ok && target->drive)
            ui::msgBox(QStringLiteral("Copia Correcta"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                       QStringLiteral("Aviso"));
        else if (ok)
            ui::msgBox(QStringLiteral("Copia  Correcta"));
        // Hidden only on the path where a copy was attempted; the label and Frame2 below are
        // hidden on every path.
        ProgressBar1->hide();
    }
    Label4->hide();
    Frame2->hide();
    // Every run ends with the focus on the destination list.
    ui::setFocus(Combo1);
}

// Registers the window under "Copseg", with an opener that builds a Copseg.
static const ui::WindowRegistration registration(QStringLiteral("Copseg"), ui::formOpener<Copseg>());
