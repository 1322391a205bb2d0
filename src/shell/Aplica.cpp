/*
 * Builds the about box as one fixed-size column: the program icon, two centred title labels, a
 * rule, a wrapped credit line, the Aceptar button, another rule and the version line. Aceptar only
 * unloads the form. The static registration at the end makes the form openable by the name
 * "Aplica".
 */
#include "shell/Aplica.h"

#include "platform/ui/application.h"
#include "platform/ui/openers.h"
#include "common/pictures.h"
#include "shell/version.h"
#include "platform/ui/kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Returns the label it was given, so creation and centring fit in one expression.
QLabel* centred(QLabel* label)
{
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

Aplica::Aplica(QWidget* parent) : ui::Form(QStringLiteral("Aplica"), parent)
{
    setWindowTitle(QStringLiteral("Programa Tarvelin."));
    ui::setFixedDialog(this);

    Image1 = centred(ui::make<QLabel>(this, QStringLiteral("Image1"), QString()));
    Image1->setPixmap(common::programIcon().pixmap(64, 64));
    Label1 = centred(ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Programa : Quiromel")));
    Label2 = centred(ui::make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Gestión de un Palomar ")));
    QFont big(QStringLiteral("Liberation Sans"));
    big.setPointSize(12);
    Label1->setFont(big);
    // setFont keeps its own copy, so underlining big now changes Label2 only, not Label1.
    big.setUnderline(true);
    Label2->setFont(big);
    Label3 = centred(ui::make<QLabel>(this, QStringLiteral("Label3"),
                                      QStringLiteral("Hecho para los colombófilos de la Federación Colombófila Ortevana")));
    Label3->setWordWrap(true);
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Aceptar"));
    Label4 = centred(ui::make<QLabel>(this, QStringLiteral("Label4"),
                                      QStringLiteral("Versión %1, escrita en C++ con Qt y SQLite").arg(shell::versionText())));
    QFont small = Label4->font();
    // Nine tenths of the label's own default size.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    Label4->setFont(small);

    // Stretches on both sides keep the button centred.
    auto* button = new QHBoxLayout;
    button->addStretch();
    button->addWidget(Command1);
    button->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ui::horizontalLine(this));
    layout->addWidget(Label3);
    layout->addLayout(button);
    layout->addWidget(ui::horizontalLine(this));
    layout->addWidget(Label4);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(360);

    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { unload(); });
}

static const ui::WindowRegistration registration(QStringLiteral("Aplica"), ui::formOpener<Aplica>());
