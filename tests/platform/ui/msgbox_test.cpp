// Message boxes: the seam records and answers; a real box shows the exact captions.

#include "platform/ui/msgbox.h"
#include "platform/ui/testing.h"
#include "support/reset.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using ui::MsgButtons;
using ui::MsgIcon;
using ui::MsgResult;

TEST(MsgBox, TheSeamRecordsEveryBoxAndAnswersFromTheQueue)
{
    ui::testing::answerMsgBox(MsgResult::No);
    EXPECT_EQ(ui::msgBox("Deseas Salir de la Aplicación", MsgButtons::YesNo, MsgIcon::Question,
                         "Aviso"),
              MsgResult::No);
    // Without an answer a box gives its default button.
    EXPECT_EQ(ui::msgBox("Anilla Inexistente"), MsgResult::Ok);
    EXPECT_EQ(ui::msgBox("¿Deseas Empezar?", MsgButtons::YesNo, MsgIcon::None, "Pregunta"),
              MsgResult::Yes);
    EXPECT_EQ(ui::msgBox("Deseas iniciar la actualización de los Datos", MsgButtons::YesNo,
                         MsgIcon::None, "Aviso", 2),
              MsgResult::No);
    ui::setAppTitle("Carvolin");
    ui::msgBox("Fin", MsgButtons::OkCancel, MsgIcon::Exclamation);

    const QList<ui::MsgBoxCall>& boxes = ui::testing::record().msgBoxes;
    ASSERT_EQ(boxes.size(), 5);
    EXPECT_EQ(boxes[0].text, "Deseas Salir de la Aplicación");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(boxes[0].title, "Aviso");
    EXPECT_EQ(boxes[1].title, "Tarvelin");  // no title of its own
    EXPECT_EQ(boxes[1].icon, MsgIcon::None);
    EXPECT_EQ(boxes[3].defaultButton, 2);
    EXPECT_EQ(boxes[4].title, "Carvolin");
    EXPECT_EQ(boxes[4].buttons, MsgButtons::OkCancel);

    // A handler answers when the queue is empty.
    ui::testing::onMsgBox([](const ui::MsgBoxCall& call) {
        return call.buttons == MsgButtons::YesNoCancel ? MsgResult::Cancel : MsgResult::Ok;
    });
    EXPECT_EQ(ui::msgBox("¿Grabar?", MsgButtons::YesNoCancel), MsgResult::Cancel);
}

TEST(MsgBox, ButtonsHaveSpanishCaptionsInTheirOrder)
{
    const std::pair<MsgButtons, QStringList> cases[] = {
        {MsgButtons::Ok, {"Aceptar"}},
        {MsgButtons::OkCancel, {"Aceptar", "Cancelar"}},
        {MsgButtons::YesNo, {"Sí", "No"}},
        {MsgButtons::YesNoCancel, {"Sí", "No", "Cancelar"}},
        {MsgButtons::RetryCancel, {"Reintentar", "Cancelar"}},
        {MsgButtons::AbortRetryIgnore, {"Anular", "Reintentar", "Omitir"}},
    };
    for (const auto& [buttons, captions] : cases) {
        QStringList got;
        for (MsgResult r : ui::msgButtonResults(buttons))
            got << ui::msgButtonCaption(r);
        EXPECT_EQ(got, captions);
    }
}

TEST(MsgBox, ARealBoxShowsTheTextTitleIconAndButtons)
{
    ui::resetSeams();
    struct Seen {
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QString defaultButton;
    } seen;
    QTimer::singleShot(0, testsupport::testScope(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        seen.defaultButton = box->defaultButton()->text();
        // Escape does nothing on a Yes/No box; the second button answers No.
        QTest::keyClick(box, Qt::Key_Escape);
        ASSERT_TRUE(box->isVisible());
        box->buttons().at(1)->click();
    });
    EXPECT_EQ(ui::msgBox("¿Borrar la paloma?", MsgButtons::YesNo, MsgIcon::Question, "Pregunta",
                         2),
              MsgResult::No);
    EXPECT_EQ(seen.text, "¿Borrar la paloma?");
    EXPECT_EQ(seen.title, "Pregunta");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, (QStringList{"Sí", "No"}));
    EXPECT_EQ(seen.defaultButton, "No");
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());

    // Escape answers Cancel on a box that has it; the program's title when none is given.
    QString title;
    QTimer::singleShot(0, testsupport::testScope(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(ui::msgBox("¿Seguir?", MsgButtons::OkCancel), MsgResult::Cancel);
    EXPECT_EQ(title, "Tarvelin");
}

}  // namespace
