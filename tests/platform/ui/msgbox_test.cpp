// Message boxes: the seam records and answers; a real box shows the exact captions.

#include "platform/sys/sys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testing.h"
#include "support/reset.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QListView>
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
    // A queued answer is taken by the next box only. Later boxes fall back to their defaults.
    ui::testing::answerMsgBox(MsgResult::No);
    EXPECT_EQ(ui::msgBox("Deseas Salir de la Aplicación", MsgButtons::YesNo, MsgIcon::Question,
                         "Aviso"),
              MsgResult::No);
    // Without an answer a box gives its default button.
    EXPECT_EQ(ui::msgBox("Anilla Inexistente"), MsgResult::Ok);
    // With the queue empty, a Yes/No box gives its first button, Yes.
    EXPECT_EQ(ui::msgBox("¿Deseas Empezar?", MsgButtons::YesNo, MsgIcon::None, "Pregunta"),
              MsgResult::Yes);
    // The last argument makes the second button the default, so this box answers No without any
    // queued answer.
    EXPECT_EQ(ui::msgBox("Deseas iniciar la actualización de los Datos", MsgButtons::YesNo,
                         MsgIcon::None, "Aviso", 2),
              MsgResult::No);
    // The program's title is used only by boxes shown after it is set. Box 4 takes "Carvolin",
    // while box 1 recorded "Tarvelin" earlier.
    ui::setAppTitle("Carvolin");
    ui::msgBox("Fin", MsgButtons::OkCancel, MsgIcon::Exclamation);

    const QList<ui::MsgBoxCall>& boxes = ui::testing::record().msgBoxes;
    // Five boxes are recorded, one per msgBox call above, including those answered by default.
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
        // The handler sees the full call, so it can answer according to the buttons shown.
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
        // msgButtonResults gives the results in display order, and each result has its own
        // caption. For example, AbortRetryIgnore reads Anular, Reintentar, Omitir.
        for (MsgResult r : ui::msgButtonResults(buttons))
            got << ui::msgButtonCaption(r);
        EXPECT_EQ(got, captions);
    }
}

TEST(MsgBox, ARealBoxShowsTheTextTitleIconAndButtons)
{
    // With the seams reset, msgBox shows a real modal box and records nothing.
    ui::resetSeams();
    struct Seen {
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QString defaultButton;
    } seen;
    // msgBox blocks in the box's own loop, so this zero-delay timer runs inside that loop while
    // the box is the active modal widget.
    QTimer::singleShot(0, testsupport::testScope(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        // The default index 2 passed below makes the second button, "No", the default.
        seen.defaultButton = box->defaultButton()->text();
        // Escape does nothing on a Yes/No box; the second button answers No.
        QTest::keyClick(box, Qt::Key_Escape);
        ASSERT_TRUE(box->isVisible());
        // buttons() at index 1 is the No button here, and clicking it closes the box so msgBox
        // returns No.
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
    // The record stays empty because the real box bypassed the seam.
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());

    // Escape answers Cancel on a box that has it; the program's title when none is given.
    QString title;
    QTimer::singleShot(0, testsupport::testScope(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        // On an Ok/Cancel box, Escape closes the box with Cancel, so no click is needed.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(ui::msgBox("¿Seguir?", MsgButtons::OkCancel), MsgResult::Cancel);
    EXPECT_EQ(title, "Tarvelin");

    // A text from data is shown as it is, never as markup.
    Qt::TextFormat format = Qt::RichText;
    QTimer::singleShot(0, testsupport::testScope(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        box->buttons().first()->click();
    });
    ui::msgBox("La anilla <b>06-1</b> no existe");
    EXPECT_EQ(format, Qt::PlainText);
}

// What a box of a text taller than the screen showed; it is answered by Escape when that
// closes it, else by a click on the button of that caption.
struct ListSeen {
    bool shown = false;
    QRect frame, button;
    QString heading, list, focused;
    bool escapeCloses = false;
};

void answerListBox(ListSeen& seen, const QString& clickOn)
{
    // The value is cleared first so that a box that never shows leaves shown false.
    seen = {};
    // clickOn is copied because the timer fires after this function has returned. The ListSeen is
    // captured by reference, so the caller's value must outlive the box.
    QTimer::singleShot(0, testsupport::testScope(), [&seen, clickOn] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // A text that does not fit is shown in a separate dialog, not a QMessageBox, so it is
        // found by its object name.
        ASSERT_EQ(box->objectName(), "MsgBoxLong");
        ASSERT_TRUE(ui::testing::waitActive(box));
        seen.shown = true;
        seen.frame = box->frameGeometry();
        const auto* heading = box->findChild<QLabel*>("MsgBoxHeading");
        seen.heading = heading ? heading->text() : QString();
        const QAbstractItemModel* list = box->findChild<QListView*>("MsgBoxList")->model();
        QStringList lines;
        for (int row = 0; row < list->rowCount(); ++row)
            lines << list->index(row, 0).data().toString();
        seen.list = lines.join(u'\n');
        // For a button, the "text" property is its caption, which tells which button holds the
        // focus.
        seen.focused = QApplication::focusWidget() ? QApplication::focusWidget()->property("text").toString() : QString();
        // Escape goes to the focused widget. If the box closes, no button is clicked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        seen.escapeCloses = !box->isVisible();
        if (seen.escapeCloses)
            return;
        // Every button with the given caption is clicked, and its rectangle is kept in global
        // coordinates so it can be compared with the box's frame.
        for (QPushButton* b : box->findChildren<QPushButton*>()) {
            if (b->text() == clickOn) {
                seen.button = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            }
        }
    });
}

TEST(MsgBox, ATextTallerThanTheScreenScrollsInABoxThatFits)
{
    ui::resetSeams();
    const QRect screen(0, 0, 800, 600);
    // With the screen set to 800×600, the box must fit within that whole size.
    sys::setScreenSize(screen.size());
    QStringList rings;
    // 20000 lines is far more than a 600-pixel screen can show, so the text has to scroll.
    for (int i = 0; i < 20000; ++i)
        rings << QStringLiteral("*26-%1").arg(700000 + i);
    const QString heading = QStringLiteral("Estas anillas no se han cambiado:");
    // The first line becomes the heading above the list, and the 20000 rings become its rows,
    // which is why seen.list equals the rings alone.
    const QString text = heading + u'\n' + rings.join(u'\n');

    // An Ok box: its heading stays above the list, Escape answers it.
    ListSeen seen;
    answerListBox(seen, {});
    EXPECT_EQ(ui::msgBox(text, MsgButtons::Ok, MsgIcon::Information, "Aviso"), MsgResult::Ok);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.heading, heading);
    EXPECT_EQ(seen.list, rings.join(u'\n'));
    EXPECT_EQ(seen.focused, "Aceptar");
    EXPECT_TRUE(seen.escapeCloses);
    EXPECT_TRUE(screen.contains(seen.frame)) << seen.frame.width() << "x" << seen.frame.height();

    // A question: Escape does nothing, the click on No answers; one long line scrolls whole.
    const QString line = QStringLiteral("¿Borrar los concursos ") + rings.mid(0, 5000).join(u", ") + u'?';
    // The loop runs the many-line text first and then the single line. seen keeps the last run,
    // which is what the heading and list checks after the loop test.
    for (const QString& question : {text, line}) {
        answerListBox(seen, "No");
        EXPECT_EQ(ui::msgBox(question, MsgButtons::YesNo, MsgIcon::Question, "Pregunta"), MsgResult::No);
        ASSERT_TRUE(seen.shown);
        EXPECT_FALSE(seen.escapeCloses);
        EXPECT_TRUE(screen.contains(seen.frame));
        EXPECT_TRUE(seen.frame.contains(seen.button)) << seen.button.x() << "," << seen.button.y();
        EXPECT_EQ(seen.focused, "Sí");
    }
    EXPECT_EQ(seen.heading, "");
    EXPECT_EQ(seen.list, line);
}

}  // namespace
