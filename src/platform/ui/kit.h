#pragma once
// One way to build a window's controls. A control's member name and its objectName are the
// same ("Command1"), so tests and other windows find it by that name. Push buttons are made
// non-default by Form when it is shown; a window whose button is the default says so with
// setDefault(true).
//
//     Command1 = ui::make<QPushButton>(this, "Command1", "&Aceptar");
//     Frame3 = ui::frame(this, "Frame3");
//     Text10 = ui::makeArray<QLineEdit, 12>(Frame3, "Text10");   // "Text10(0)".."Text10(11)"

#include "platform/ui/controlarray.h"
#include "platform/ui/maskedbox.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <type_traits>

class QComboBox;

namespace ui {

// A label for a text of any length, as a path the user typed: a longer text than the label
// has room for shows elided in the middle, with the whole text in its tooltip, and the label
// asks for no room of its own for it, so the window keeps its size. text() is the whole text.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    void setText(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A value of a format as wide as it can show in a font: "0", standing for any digit, becomes
// the font's widest digit.
QString widestShown(const QString& value, const QFontMetrics& metrics);

// Makes a box (a line edit, or a combo box with its arrow) at least wide enough to show each of
// the values whole in its font; a width set as its maximum grows with it.
void fitWidthTo(QWidget* box, const QStringList& values);

// A control of type T, child of parent, named name.
template <class T>
T* make(QWidget* parent, const QString& name)
{
    T* control = new T(parent);
    control->setObjectName(name);
    return control;
}

// A control with a caption: the text of a button, a label, a check or option box, or the
// title of a group box.
template <class T>
T* make(QWidget* parent, const QString& name, const QString& caption)
{
    T* control = make<T>(parent, name);
    if constexpr (std::is_base_of_v<QGroupBox, T>)
        control->setTitle(caption);
    else
        control->setText(caption);
    return control;
}

// A framed panel grouping controls (a window's "Frame1", "Frame2"...), named name.
QFrame* frame(QWidget* parent, const QString& name, QFrame::Shape shape = QFrame::StyledPanel);

// A date or time box, named name.
MaskedBox* maskedBox(QWidget* parent, const QString& name, MaskedBox::Kind kind);

// Shows a value from the store in a box that takes typing: a line edit, a date or time box, an
// editable combo box (its own box). A box's length and a date or time box's mask are for
// typing: the box shows what it can (a text box the value's first characters, a date or time
// box the value only when it fits its mask, else its prompts and never what it showed before),
// and keeps the value whole until the user changes the box or code writes it, even with the
// text it shows. A window reads a box of an entry to store it with Form::storedText, which
// gives the kept value back exactly as stored.
void showStored(QWidget* box, const QString& stored);
// The same, the box showing the value in another form (a country in capitals): it shows what it
// can of shown, and keeps stored whole when that is not what it shows.
void showStored(QWidget* box, const QString& stored, const QString& shown);

// Offers entries in a combo box's list in place of what it offered (read anew from the store),
// the text the box shows kept as it is, and the entry chosen while it is still offered; runs no
// handler, and changes nothing when the list is the same. A window shown again so offers what
// the loft holds now, never what it held.
void offerAgain(QComboBox* box, const QStringList& entries);

// The control placed at rect in its parent, for a window laid out with fixed geometry:
//     Label1 = ui::placed(ui::make<QLabel>(this, "Label1", "Anilla"), {60, 12, 140, 24});
template <class T>
T* placed(T* control, const QRect& rect)
{
    control->setGeometry(rect);
    return control;
}

// N controls of type T, children of parent, named base(first) .. base(first + N - 1).
template <class T, std::size_t N>
std::array<T*, N> makeArray(QWidget* parent, const QString& base, int first = 0)
{
    std::array<T*, N> controls{};
    for (T*& control : controls)
        control = new T(parent);
    nameArray(controls, base, first);
    return controls;
}

// A fixed dialog: a title and a close box, no minimise or maximise box, no resizing.
void setFixedDialog(QWidget* window);

// A horizontal rule between parts of a window, named name when the window refers to it.
QFrame* horizontalLine(QWidget* parent, const QString& name = {});

// The label's font made bold and underlined, its size times scale.
void makeHeading(QLabel* label, double scale);

// A caption whose access key ("&Nombre :") moves the focus to its box.
QLabel* captionOf(QLabel* label, QWidget* box);

// A box that only shows a value: no frame, no typing, no focus.
QLineEdit* showOnly(QLineEdit* box);

// A disabled panel whose texts read as plainly as enabled ones: it shows, it is not typed over.
void keepTextReadable(QWidget* panel);

// Chains the focus order through the widgets in the order given (Qt 6.4 has only the pairwise
// call).
inline void setTabOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace ui
