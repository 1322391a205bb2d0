// The register's operations beyond the card: printing the card, deleting, the ring change,
// the update pass, the observations panel and the flights and children viewers. Until they
// are built, each leaves the window as the finished operation would.

#include "register/Palomas1.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

void Palomas1::setupOperations()
{
    // The observations panel only closes for now.
    for (QPushButton* b : {Command7, Command8})
        connect(b, &QPushButton::clicked, this, [this] {
            Text14->clear();
            Frame9->hide();
            endObservationsState();
        });
}

void Palomas1::impficha() {}

void Palomas1::anulabot() {}

void Palomas1::anulatec() {}

void Palomas1::cambani()
{
    desbloquea();
}

void Palomas1::actualiza() {}

void Palomas1::vuelop()
{
    enableViewerButtons();
}

void Palomas1::hijosp()
{
    enableViewerButtons();
}
