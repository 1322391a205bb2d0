#include "shell/Comprobacion.h"

#include "platform/ui/bars.h"
#include "platform/ui/kit.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

Comprobacion::Comprobacion(QWidget* parent) : ui::Form(QStringLiteral("Comprobacion"), parent)
{
    setWindowTitle(QStringLiteral("Comprobando el Palomar"));
    ui::setFixedDialog(this);
    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"),
                              QStringLiteral("Se están comprobando los datos del Palomar. Espere, por favor."));
    ProgressBar1 = ui::make<ui::ProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 1000);
    ProgressBar1->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int shell::perMille(long long done, long long total)
{
    if (total <= 0)
        return 1000;
    // In doubles, so that no product of the two can overflow.
    return int(double(std::clamp(done, 0LL, total)) / double(total) * 1000.0);
}

void Comprobacion::avance(long long done, long long total)
{
    ProgressBar1->setProgress(shell::perMille(done, total));
}

void Comprobacion::WhileChecking::avance(long long done, long long total)
{
    if (!m_window) {
        m_window = ui::load<Comprobacion>(m_owner);
        // It opens before the main window: centred on the screen.
        m_window->adjustSize();
        if (QScreen* screen = QGuiApplication::primaryScreen())
            m_window->move(screen->availableGeometry().center() - m_window->rect().center());
        m_window->show();
        // No event loop runs yet: the window is drawn now, before the check holds the program.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_window->repaint();
    }
    m_window->avance(done, total);
}

Comprobacion::WhileChecking::~WhileChecking()
{
    if (m_window)
        m_window->unload();
}
