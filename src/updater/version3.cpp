/*
 * Builds the installer's main window and a welcome window from fixed geometry. The main window's
 * places are given in twips and turned into pixels, and its two buttons wrap their captions.
 * onLoad checks the installed database's layout and either enables "Actualizar" or shows the
 * up-to-date line. instalar asks for confirmation, shows the progress frame and runs
 * updater::runUpdate. That call feeds a callback which turns rows done out of the total into a
 * whole percent on the bar.
 */
#include "updater/version3.h"

#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/kit.h"
#include "platform/ui/msgbox.h"
#include "updater/install.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Places and sizes are given in twips.
constexpr int kTwipsPerPixel = 15;

// Each value is divided by 15 with integer division, so fractions are dropped: a width of 5475
// twips gives 365 pixels.
QRect twips(int left, int top, int width, int height)
{
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

// A push button whose caption wraps onto more lines when it is wider than the button.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // Draws the button's frame through the style with no caption, then draws the caption itself
    // inside a 4-pixel inset, so it can wrap over several lines.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Without this the style would also draw the caption on a single line, under the wrapped
        // text.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         text());
    }
};

// The label made one of the window's two headings: centred dark red bold text of the given size.
QLabel* heading(QLabel* label, qreal points)
{
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(points);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    label->setPalette(palette);
    return label;
}

const QString kPending = QStringLiteral("Actualizacion de la Version 3.1.0");
const QString kUpToDate = QStringLiteral("La Version 3.1.0 esta actualizada");

}  // namespace

version3::version3(QWidget* parent)
    : ui::Form(QStringLiteral("version3"), parent)
{
    setWindowTitle(QStringLiteral("Actualizacion de la Version 3.1"));
    ui::setFixedDialog(this);
    // The window keeps a fixed size of 365 by 271 pixels.
    setFixedSize(twips(0, 0, 5475, 4065).size());

    Label1 = ui::placed(heading(ui::make<QLabel>(this, QStringLiteral("Label1"),
                                                 QStringLiteral("Actualizacion de la Version 3.1")),
                                9.75),
                        twips(120, 240, 5295, 375));
    Command1 = ui::make<WrappingButton>(this, QStringLiteral("Command1"), QStringLiteral("Actualizar"));
    Command1->setGeometry(twips(600, 960, 1335, 855));
    Command3 = ui::make<WrappingButton>(this, QStringLiteral("Command3"), QStringLiteral("Salir de la Aplicacion"));
    Command3->setGeometry(twips(3360, 960, 1455, 975));

    Line1 = ui::horizontalLine(this, QStringLiteral("Line1"));
    // A 2-pixel line centred on 2160 twips, so its top is at pixel 143, spanning 360 pixels.
    Line1->setGeometry(0, 2160 / kTwipsPerPixel - 1, 5400 / kTwipsPerPixel, 2);

    Label3 = ui::placed(heading(ui::make<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("Eliga una opcion")), 12),
                        twips(120, 2280, 5175, 375));

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Fase de Progreso"));
    Frame1->setGeometry(twips(120, 2640, 5295, 1335));
    // Hidden until instalar gets a yes.
    Frame1->hide();
    Label5 = ui::make<QLabel>(Frame1, QStringLiteral("Label5"));
    Label5->setGeometry(twips(120, 480, 5055, 255));
    ProgressBar1 = ui::make<QProgressBar>(Frame1, QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(twips(120, 840, 5055, 255));
    // The range matches the whole percent the progress callback computes.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    // "Salir de la Aplicacion" comes first and holds the focus when the window opens.
    QWidget::setTabOrder(Command3, Command1);
    Command3->setFocus();

    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { instalar(); });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] { unload(); });

    // Centres the window on the primary screen's free area; the position is left as it is when
    // there is no screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void version3::onLoad()
{
    switch (updater::versionTest(sys::programFolder())) {
    case updater::Layout::Current:
        // An update cut off after its loft was put in place ends now.
        updater::finishCutOffUpdate(sys::programFolder());
        showUpToDate();
        break;
    case updater::Layout::Earlier:
    case updater::Layout::Missing:  // the update then stops at its look-up, as it says nothing
        Command1->setEnabled(true);
        Label1->setText(kPending);
        break;
    case updater::Layout::Unreadable:
        // Nothing can be updated from a file we cannot read.
        Command1->setEnabled(false);
        ui::msgBox(QStringLiteral("La Base de Datos Palomar no se puede abrir. No se puede actualizar."),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
        break;
    }
}

void version3::showUpToDate()
{
    Command1->setEnabled(false);
    Label1->setText(kUpToDate);
}

void version3::instalar()
{
    // Any answer other than Yes leaves every file untouched and keeps "Actualizar" enabled.
    if (ui::msgBox(QStringLiteral("Deseas iniciar la actualización de los Datos"), ui::MsgButtons::YesNo,
                   ui::MsgIcon::None, QStringLiteral("Aviso"), 2)
        != ui::MsgResult::Yes) {
        Command1->setEnabled(true);
        return;
    }
    Frame1->show();
    ProgressBar1->setValue(0);
    // The question's box is gone and the bar in sight before the first file is touched.
    repaint();

    // Starts equal to the bar's value of 0, so the first call only repaints once the percent
    // moves.
    int shown = 0;
    const auto progress = [&](int done, int total) {
        // The 64-bit product keeps 100 × done from overflowing. For example, done 3 of total 7
        // gives 300 / 7 = 42. A total of 0 counts as finished (100).
        const int percent = total > 0 ? int(100LL * done / total) : 100;
        if (percent != shown) {  // repaint only when the bar changes
            shown = percent;
            ProgressBar1->setValue(percent);
            ProgressBar1->repaint();
        }
    };
    // Done and UpToDate both end in the up-to-date state. On Stopped the window stays as it was,
    // with the frame shown and the button's state unchanged.
    switch (updater::runUpdate(sys::programFolder(), progress)) {
    case updater::UpdateResult::Done:
    case updater::UpdateResult::UpToDate:
        showUpToDate();
        // Shows the new status line at once, without waiting for the event loop.
        Label1->repaint();
        break;
    case updater::UpdateResult::Stopped:
        break;
    }
}

Mensajen::Mensajen(QWidget* parent)
    : ui::Form(QStringLiteral("Mensajen"), parent)
{
    setWindowTitle(QStringLiteral("Aviso"));
    ui::setFixedDialog(this);
    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Label1"));
    // Unlike version3, this window's geometry is given directly in pixels.
    Label1->setGeometry(12, 12, 420, 190);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Aceptar"));
    Command1->setGeometry(170, 210, 100, 28);
    setFixedSize(444, 250);
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { unload(); });
}

void Mensajen::onLoad()
{
    // The lines stand one blank line apart.
    Label1->setText(QStringList{QStringLiteral("Bienvenido a la nueva version del Programa Quiromel"),
                                QStringLiteral("Siga los Pasos que le indica el programa "),
                                QStringLiteral("Te en cuenta las siguientes consideraciones "),
                                QStringLiteral("1º - No Cambiar el Directorio "),
                                QStringLiteral("2º - Si nos Pide si queremos Reiniciar el Equipo , decirle NO"),
                                QStringLiteral(" Pulse Aceptar para continuar")}
                        .join(QStringLiteral("\n\n")));
}
