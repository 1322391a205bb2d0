/*
 * Builds the window that imports a club race file. A drive list chooses where .Pal files are
 * looked for: drive C: opens a folder panel whose Buscar adds that folder's files, and any other
 * drive is listed at once. Double-clicking a file, or pressing Enter on it, stores its name in
 * wfich and runs impclub. impclub reads the loft's club settings and the file's bytes, then passes
 * them to exchange::importClubFile with the comma option and a progress callback. A refusal from
 * any step is shown in a message, and success is shown in the text line below the bar.
 */
#include "exchange/Idatoswin.h"

#include "common/configrecord.h"
#include "common/nodatabase.h"
#include "common/variables.h"
#include "exchange/clubimport.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"
#include "platform/ui/kit.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/openers.h"
#include "platform/ui/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const ui::WindowRegistration registration(QStringLiteral("Idatoswin"), ui::formOpener<Idatoswin>());

const QString kAviso = QStringLiteral("Aviso");

void aviso(const QString& text, ui::MsgIcon icon = ui::MsgIcon::Information)
{
    ui::msgBox(text, ui::MsgButtons::Ok, icon, kAviso);
}

bool comaConfigurada()
{
    // The stored coma setting gives the checkbox its starting state.
    return common::configField(QStringLiteral("coma")).toBool();
}

}  // namespace

Idatoswin::Idatoswin(QWidget* parent) : ui::Form(QStringLiteral("Idatoswin"), parent)
{
    setWindowTitle(QStringLiteral("Importar Concurso del Club"));
    ui::setFixedDialog(this);

    Combo1 = ui::make<QComboBox>(this, QStringLiteral("Combo1"));
    // The drive letters are plain entries; only A: and C: get handling of their own below.
    Combo1->addItems({"A:", "C:", "D:", "E:", "F:", "G:", "H:", "I:", "J:", "K:"});
    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    Label1->setFont(bold);
    List1 = ui::make<QListWidget>(this, QStringLiteral("List1"));
    List1->setMinimumSize(300, 160);

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Ruta en C:"));
    Text2 = ui::make<QLineEdit>(Frame1, QStringLiteral("Text2"));
    Command1 = ui::make<QPushButton>(Frame1, QStringLiteral("Command1"), QStringLiteral("Buscar"));
    auto* folder = new QHBoxLayout(Frame1);
    folder->addWidget(Text2, 1);
    folder->addWidget(Command1);
    Frame1->hide();

    Check1 = ui::make<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("Sustituir Punto por Coma"));
    ProgressBar1 = ui::make<ui::ProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    Text1 = ui::make<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setAlignment(Qt::AlignCenter);
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(ProgressBar1),
                       static_cast<QWidget*>(Text1)}) {
        // Keeping their size when hidden stops the fixed-size window from changing height as the
        // panel, the bar and the message line are shown or hidden.
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Salir"));

    auto* top = new QHBoxLayout;
    top->addWidget(Combo1);
    top->addWidget(Label1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Check1);
    bottom->addStretch();
    bottom->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(List1);
    layout->addWidget(Frame1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Text1);
    layout->addLayout(bottom);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only on a user's choice, so eligeUnidad's own setCurrentIndex does not run
    // it again.
    ui::connectGuarded(Combo1, &QComboBox::activated, this, [this](int index) { eligeUnidad(Combo1->itemText(index)); });
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { buscar(); });
    ui::connectGuarded(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        wfich = item->text();
        impclub();
    });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { unload(); });
    exitsBy(Command2);

    // Any key in the list hides the last "Proceso Terminado".
    onKeyDown(List1, [this](int&, int) { Text1->hide(); });
    onKeyPress(List1, [this](int& ascii) {
        // Only Enter on a current row imports; other keys pass through.
        if (ascii != ui::vk::Enter || !List1->currentItem())
            return;
        wfich = List1->currentItem()->text();
        impclub();
    });
    onGotFocus(Text2, [this] { ui::caretToEnd(Text2); });
    onLostFocus(Text2, [this] {
        // On C:, a non-empty folder path gets a trailing backslash, so C:\Datos becomes C:\Datos\.
        if (Combo1->currentText() == u"C:" && !Text2->text().isEmpty() && !sys::hasFinalSeparator(Text2->text()))
            Text2->setText(Text2->text() + u'\\');
    });
}

void Idatoswin::onLoad()
{
    if (common::refuseWithoutDatabase(this))
        return;
    ProgressBar1->hide();
    Text1->hide();
    Check1->setChecked(comaConfigurada());
    setLabel();
    // Centred on the screen, not on the window that opens it.
    adjustSize();
    // primaryScreen can return null; the window then stays where it was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Every opening starts on A:, which lists the diskette or warns when its folder cannot be
    // read.
    eligeUnidad(QStringLiteral("A:"));
}

void Idatoswin::setLabel()
{
    // Only the letter is shown: C: gives "Ficheros en : C".
    Label1->setText(QStringLiteral("Ficheros en : ") + Combo1->currentText().left(1));
}

std::optional<QStringList> Idatoswin::ficheros(const QString& folder)
{
    const QDir dir(folder);
    // nullopt means the folder cannot be listed, while an empty list means it can but holds no
    // .Pal file; eligeUnidad and buscar treat the two cases differently.
    if (folder.isEmpty() || !dir.exists() || !dir.isReadable())
        return std::nullopt;
    // The extension in any letter case, as the club's disks come.
    return dir.entryList({QStringLiteral("*.Pal")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
}

QString Idatoswin::carpeta() const
{
    const QString drive = Combo1->currentText();
    // C: takes the typed folder through localPath; any other drive maps its letter to a folder
    // through driveFolder.
    if (drive == u"C:")
        return sys::localPath(Text2->text());
    return sys::driveFolder(drive.at(0));
}

void Idatoswin::preparaBusqueda()
{
    ProgressBar1->hide();
    Text1->hide();
    // This can only turn the box on: a configured comma forces it checked, and otherwise the
    // user's choice stays.
    if (comaConfigurada())
        Check1->setChecked(true);
}

void Idatoswin::eligeUnidad(const QString& drive)
{
    // Also called from onLoad with "A:", so the combo is set here rather than assumed to match.
    Combo1->setCurrentIndex(Combo1->findText(drive));
    setLabel();
    // A change of drive drops the previous list; buscar, by contrast, appends to it.
    List1->clear();
    preparaBusqueda();
    if (drive == u"C:") {
        Frame1->show();
        // The panel starts at the drive root; the user edits the path and presses Buscar.
        Text2->setText(QStringLiteral("C:\\"));
        ui::setFocus(Text2);
        return;
    }
    Frame1->hide();
    std::optional<QStringList> names;
    {
        // The busy cursor covers only the listing and ends before any message box.
        const ui::Hourglass busy(Qt::BusyCursor);
        names = ficheros(carpeta());
    }
    if (!names) {
        // Only A: warns about an unreadable folder; other drives just leave the list empty.
        if (drive == u"A:")
            aviso(QStringLiteral("No existen Ficheros"));
        return;
    }
    List1->addItems(*names);
    if (List1->count() > 0)
        List1->setCurrentRow(0);
}

void Idatoswin::buscar()
{
    // An empty path does nothing, not even show a message.
    if (Text2->text().isEmpty())
        return;
    preparaBusqueda();
    setLabel();
    // Only C: searches; with another drive Buscar just reselects the first row.
    if (Combo1->currentText() == u"C:") {
        std::optional<QStringList> names;
        {
            const ui::Hourglass busy(Qt::BusyCursor);
            names = ficheros(carpeta());
        }
        if (!names || names->isEmpty()) {
            aviso(QStringLiteral("No existen Ficheros"));
            // On failure the panel closes and the focus returns to the drive list, which still
            // shows C:.
            Frame1->hide();
            ui::setFocus(Combo1);
        } else {
            // A search adds to what the list holds.
            List1->addItems(*names);
        }
    }
    if (List1->count() > 0)
        List1->setCurrentRow(0);
}

void Idatoswin::impclub()
{
    // Nothing has been chosen yet, so there is nothing to import.
    if (wfich.isEmpty())
        return;
    // The prompt only informs: the read follows as soon as it is dismissed.
    if (Combo1->currentText() == u"A:")
        aviso(QStringLiteral("Introduzca el Diskett en la Unidad A"));

    db::Database& database = *common::vars().dbPalomar;
    // Settings are read before the file, so a loft without them stops with kMissingSettings and
    // the file is never opened.
    const std::optional<exchange::ClubSettings> settings = exchange::clubSettings(database);
    if (!settings) {
        aviso(exchange::kMissingSettings, ui::MsgIcon::Exclamation);
        return;
    }
    QString unreadable;
    // The path joins carpeta and the name with '/'; the bare name is passed on its own as well.
    const std::optional<QByteArray> read = exchange::clubFileBytes(carpeta() + u'/' + wfich, wfich, &unreadable);
    if (!read) {
        aviso(unreadable, ui::MsgIcon::Exclamation);
        return;
    }
    const QByteArray& bytes = *read;

    ProgressBar1->setProgress(0);
    ProgressBar1->show();
    QString refused;
    {
        // The bar goes away however the import ends, a failed write included.
        const std::unique_ptr<QWidget, void (*)(QWidget*)> hideBar(ProgressBar1, [](QWidget* w) { w->hide(); });
        const ui::Hourglass busy(Qt::BusyCursor);
        // An empty return means success; any text is the reason the import was refused.
        refused = exchange::importClubFile(database, bytes, wfich, *settings, Check1->isChecked(),
                                           [this](int percent) { ProgressBar1->setProgress(percent); });
    }
    if (!refused.isEmpty()) {
        aviso(refused, ui::MsgIcon::Exclamation);
        return;
    }
    // The message stays until a key in the list, a new search or a change of drive hides it.
    Text1->setText(QStringLiteral("Proceso Terminado"));
    Text1->show();
}
