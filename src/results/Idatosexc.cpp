/*
 * Imports clock results from a workbook into the race the results desk shows. Choosing a drive in
 * Combo1 lists that drive's workbooks in List1; for C: a file dialog picks one file, whose full
 * path is kept in dficher. Accepting a file reveals Command1, which reads the sheet "Hoja4" into
 * m_rows and ListView1 through results::leehoja while the progress bar runs. Command3 then saves
 * m_rows with results::grabahoja into DatosConcur::shownRace(), refills the desk's pigeon list and
 * closes the window, so the desk must be open and showing a race before saving.
 */
#include "results/Idatosexc.h"

#include "common/columns.h"
#include "common/configrecord.h"
#include "common/nodatabase.h"
#include "common/status.h"
#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/sheet/workbook.h"
#include "platform/ui/application.h"
#include "platform/ui/bars.h"
#include "platform/sys/sys.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"
#include "platform/ui/kit.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/openers.h"
#include "platform/ui/windows.h"
#include "results/DatosConcur.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {

// The results desk's toolbar and the import window open it by this name.
const ui::WindowRegistration registration(QStringLiteral("Idatosexc"), ui::formOpener<Idatosexc>());

// Every warning of this window goes through here: one OK button, the exclamation icon and the
// title "Aviso".
void warn(const QString& text)
{
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
}

}  // namespace

// Builds a fixed 760×420 dialog centred on the primary screen. Text1, Command1 and the progress
// bar start hidden, and Grabar starts disabled; only a read that yields rows enables it.
Idatosexc::Idatosexc(QWidget* parent)
    : ui::Form(QStringLiteral("Idatosexc"), parent)
{
    setWindowTitle(QStringLiteral("Actualizar  Palomas desde Excel para Reloj Bencinz M1 solamente"));
    ui::setFixedDialog(this);
    setFixedSize(760, 420);

    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Ficheros en "));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setGeometry(10, 10, 200, 22);

    Combo1 = ui::make<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // Offered drive letters; the box is editable so another letter can be typed, and NoInsert
    // keeps typed text out of the item list.
    Combo1->addItems({QStringLiteral("A:"), QStringLiteral("C:"), QStringLiteral("E:"), QStringLiteral("F:"),
                      QStringLiteral("G:"), QStringLiteral("H:")});
    Combo1->setEditText(QStringLiteral("A:"));
    Combo1->setGeometry(10, 36, 200, 26);

    Text1 = ui::make<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setGeometry(10, 66, 200, 24);
    // Text1 carries the "Proceso Terminado" notice after a read; any key in the file list and the
    // start of each read hide it again.
    Text1->hide();

    List1 = ui::make<QListWidget>(this, QStringLiteral("List1"));
    List1->setGeometry(10, 94, 200, 230);

    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Aceptar"));
    Command1->setGeometry(10, 332, 200, 30);
    Command1->hide();

    Frame1 = ui::frame(this, QStringLiteral("Frame1"));
    Frame1->setGeometry(220, 10, 530, 352);
    ListView1 = ui::make<ui::ListView>(Frame1, QStringLiteral("ListView1"));
    namespace widest = common::widest;
    // The ring as the clock sheet writes it: its number keeps up to twelve digits.
    ListView1->setColumns({{QStringLiteral("Nº"), {widest::kCount}},
                           {QStringLiteral("Inicial"), {widest::kCountry}},
                           {QStringLiteral("Anilla"), {QStringLiteral("00-000000000000")}},
                           {QStringLiteral("Sexo"), {QStringLiteral("MACHO"), QStringLiteral("HEMBRA")}},
                           {QStringLiteral("Color"), {}, 10},
                           {QStringLiteral("Dia"), {widest::kDate}},
                           {QStringLiteral("Hora"), {widest::kClock}},
                           {QStringLiteral("Club"), {QStringLiteral("000000")}}});
    ListView1->setGeometry(4, 4, 522, 344);
    ProgressBar1 = ui::make<ui::ProgressBar>(Frame1, QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(40, 164, 450, 22);
    ProgressBar1->hide();

    Command3 = ui::make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("&Grabar"));
    Command3->setGeometry(540, 376, 100, 32);
    Command3->setEnabled(false);
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Salir"));
    Command2->setGeometry(650, 376, 100, 32);

    ui::setTabOrder({Combo1, List1, Command1, ListView1, Command3, Command2});

    ui::connectGuarded(Combo1, &QComboBox::activated, this, [this] { chooseDrive(); });
    ui::connectGuarded(List1, &QListWidget::itemDoubleClicked, this, [this] { acceptFile(); });
    // Any key in the file list first hides the finished notice.
    onKeyDown(List1, [this](int& code, int) {
        Text1->hide();
        // Enter accepts the selected file as a double click does.
        if (code == ui::vk::Enter)
            acceptFile();
    });
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { leehoja(); });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] { grabahoja(); });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] {
        common::writeStatus(QStringLiteral("Eliga la Opción de Importar"));
        unload();
    });
    exitsBy(Command2);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Idatosexc::onLoad()
{
    // Without an open database the window is refused before anything is listed; otherwise the
    // default drive (A: as set in the constructor) is listed at once.
    if (common::refuseWithoutDatabase(this))
        return;
    common::writeStatus(QStringLiteral("Actualiza Palomas desde Hoja de Calculo de la Federación    "));
    Label1->setText(QStringLiteral("Ficheros en ") + Combo1->currentText());
    listDrive(Combo1->currentText());
}

void Idatosexc::listDrive(const QString& drive)
{
    ui::Hourglass hourglass(Qt::BusyCursor);
    // An empty drive text gives a null QChar, which is not a letter, so it ends in the "No existen
    // Ficheros" notice like a drive that is not ready.
    const QChar letter = drive.isEmpty() ? QChar() : drive[0];
    if (!letter.isLetter() || !sys::driveReady(letter)) {
        ui::msgBox(QStringLiteral("No existen Ficheros"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Aviso"));
        return;
    }
    // Both workbook kinds the reader knows; the name's letter case does not count.
    const QStringList names = QDir(sys::driveFolder(letter))
                                  .entryList({QStringLiteral("*.xls"), QStringLiteral("*.xlsx")}, QDir::Files,
                                             QDir::Name | QDir::IgnoreCase);
    // addItems appends: chooseDrive clears the list first, and onLoad lists into the list as the
    // constructor leaves it. The first file is selected so Enter or a double click has a file to
    // accept.
    List1->addItems(names);
    if (List1->count() > 0)
        List1->setCurrentRow(0);
}

void Idatosexc::chooseDrive()
{
    List1->clear();
    const QString drive = Combo1->currentText();
    Label1->setText(QStringLiteral("Ficheros en ") + drive.left(1));
    // C: is not scanned; the dialog picks one file and the list holds only its name, while leehoja
    // reads the full path kept in dficher.
    if (drive == QStringLiteral("C:")) {
        ArchivoAbrir();
        List1->addItem(common::vars().warchivo);
        List1->setCurrentRow(0);
        return;
    }
    listDrive(drive);
}

void Idatosexc::ArchivoAbrir()
{
    const QString path = ui::getOpenFileName(this, QStringLiteral("Abrir"), {},
                                             QStringLiteral("Todos los archivos (*)"));
    // A cancelled dialog leaves dficher and warchivo as they were.
    if (path.isEmpty())
        return;
    dficher = path;
    common::vars().warchivo = QFileInfo(path).fileName();
}

// Records the chosen name and reveals Aceptar with the focus; the file is only read when Aceptar
// is pressed.
void Idatosexc::acceptFile()
{
    const QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    wfich = item->text();
    Command1->show();
    ui::setFocus(Command1);
}

void Idatosexc::leehoja()
{
    ListView1->clearItems();
    m_rows.clear();
    Command3->setEnabled(false);
    Text1->hide();
    ui::Hourglass hourglass(Qt::BusyCursor);

    // The file read is the one the list shows selected now, not one accepted before the
    // selection moved or the drive changed.
    const QListWidgetItem* selected = List1->currentItem();
    wfich = selected ? selected->text() : QString();
    QString path;
    // For C: the dialog's path is used whatever the list shows; for any other drive the name is
    // looked up under that drive's folder, and a failed lookup leaves the path empty and ends in
    // the warning.
    if (Combo1->currentText() == QStringLiteral("C:")) {
        path = dficher;
    } else if (!wfich.isEmpty()) {
        const QString drive = Combo1->currentText();
        if (!drive.isEmpty() && drive[0].isLetter())
            path = sys::findFile(sys::driveFolder(drive[0]), wfich);
    }
    if (path.isEmpty()) {
        warn(QStringLiteral("No se ha elegido ningún fichero."));
        return;
    }

    // The bar runs through the workbook's cells up to 80 %, then through the rows cut from them;
    // while the size of the work is not known yet (the .xls helper at work) it shows itself busy.
    // The window stays painted all along.
    const auto stage = [this](int from, int to) {
        // Maps one stage's progress onto 0..100 of the bar. Example: stage(80, 100) with 25 of 50
        // rows done sets 80·50 + 20·25 = 4500 of 5000, that is 90 %. A total of zero or less
        // switches the bar to busy, only when it is not busy already.
        return [this, from, to](qint64 done, qint64 total) {
            if (total <= 0) {
                if (ProgressBar1->maximum() != 0)
                    ProgressBar1->setRange(0, 0);
            } else {
                ProgressBar1->setProgress(from * total + (to - from) * done, 100 * total);
            }
            ui::keepPainted();
        };
    };
    ProgressBar1->setProgress(0, 1);
    ProgressBar1->show();
    ProgressBar1->repaint();
    // The deleter only hides the bar, never deletes it, so every return from here on hides it.
    const std::unique_ptr<QWidget, void (*)(QWidget*)> hideBar(ProgressBar1, [](QWidget* w) { w->hide(); });

    QString error;
    std::unique_ptr<sheet::Workbook> book = sheet::Workbook::open(path, &error, {}, stage(0, 80));
    // The rows must be on the sheet named "Hoja4"; if opening the book or finding that sheet
    // fails, the text left in error is what the warning shows.
    sheet::Sheet* hoja = book ? book->sheet(QStringLiteral("Hoja4"), &error, stage(0, 80)) : nullptr;
    if (!hoja) {
        ProgressBar1->hide();
        warn(error);
        return;
    }
    m_rows = results::leehoja(*hoja, stage(80, 100));

    std::vector<ui::ListItem> items;
    items.reserve(m_rows.size());
    for (const results::ClockRow& r : m_rows) {
        const QString n = QString::number(r.numero);
        // The row's number is both the first column and the item's key.
        items.push_back({{n, r.inicial, r.anilla, r.sexo, r.color, r.dia, r.hora, r.club}, n});
    }
    ListView1->setItems(std::move(items));
    ProgressBar1->setProgress(1, 1);

    Text1->setText(QStringLiteral("Proceso Terminado"));
    Text1->show();
    // Grabar is enabled only when the read produced at least one row, which grabahoja relies on.
    Command3->setEnabled(!m_rows.empty());
}

// Saves nothing unless rows were read and the results desk is open. A ClockError is shown and
// leaves this window open with its rows; on success the desk's pigeon list is refilled so it shows
// the saved clock times, the hourglass ends before any message, and the window closes.
void Idatosexc::grabahoja()
{
    if (m_rows.empty())
        return;
    // The race is the one the desk shows at this moment; without the desk there is none.
    DatosConcur* desk = ui::findForm<DatosConcur>();
    if (!desk) {
        warn(QStringLiteral("No hay ningún concurso elegido en Datos Concursos."));
        return;
    }
    QString told;
    {
        ui::Hourglass hourglass(Qt::BusyCursor);
        try {
            // The licence value from the configuration record goes with the rows, and the race
            // saved into is the desk's race as stored at this moment.
            told = results::savedMessage(results::grabahoja(*common::vars().dbPalomar, desk->shownRace(), m_rows,
                                                            common::configField(QStringLiteral("licencia")).toText()));
        } catch (const results::ClockError& e) {
            warn(e.message());
            return;
        }
        desk->palsoc();
    }
    // An empty summary from results::savedMessage shows no box; the window closes either way.
    if (!told.isEmpty())
        ui::msgBox(told, ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
    unload();
}
