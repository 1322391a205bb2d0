#include "platform/ui/kit.h"

#include "platform/ui/stored_p.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>

namespace ui {

QString widestShown(const QString& value, const QFontMetrics& metrics)
{
    QChar widestDigit = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QChar(digit);
    return QString(value).replace(u'0', widestDigit);
}

void fitWidthTo(QWidget* box, const QStringList& values)
{
    const QFontMetrics metrics = box->fontMetrics();
    int text = 0;
    for (const QString& value : values)
        text = std::max(text, metrics.horizontalAdvance(widestShown(value, metrics)));
    QSize needed;
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        needed = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, metrics.height()), combo);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        QStyleOptionFrame option;
        option.initFrom(line);
        option.lineWidth =
            line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
        // The line edit's own room: its text and contents margins and two pixels each side.
        const QMargins margins = line->textMargins() + line->contentsMargins();
        needed = line->style()->sizeFromContents(
            QStyle::CT_LineEdit, &option, QSize(text + margins.left() + margins.right() + 4, metrics.height()), line);
    } else {
        needed = QSize(text, 0);
    }
    box->setMinimumWidth(std::max(box->minimumWidth(), needed.width()));
    box->setMaximumWidth(std::max(box->maximumWidth(), box->minimumWidth()));
    if (box->width() < box->minimumWidth())
        box->resize(box->minimumWidth(), box->height());
}

void ElidedLabel::setText(const QString& text)
{
    QLabel::setText(text);
    setToolTip(text);
}

QSize ElidedLabel::sizeHint() const
{
    return {0, QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

QFrame* frame(QWidget* parent, const QString& name, QFrame::Shape shape)
{
    QFrame* panel = make<QFrame>(parent, name);
    panel->setFrameShape(shape);
    return panel;
}

MaskedBox* maskedBox(QWidget* parent, const QString& name, MaskedBox::Kind kind)
{
    auto* box = new MaskedBox(kind, parent);
    box->setObjectName(name);
    return box;
}

namespace {

// A stored value a box shows less of than it holds lives on the box itself: the value, and
// whether the box's text changed after the show. A write of code with the text the box already
// shows changes no text: QLineEdit::setText (and so a combo box's setEditText, a date or time
// box's setText) lowers the box's modified flag whatever it writes, as Qt documents, and
// nothing the user types does. showStored raises it after its own write: a box found with it
// down was written by code since.
constexpr char kStoredValue[] = "ui_storedValue";
constexpr char kStoredChanged[] = "ui_storedChanged";

bool showingStored = false;  // showStored is writing the box: no change of the user's or code's

const QLineEdit* lineOf(const QWidget* box)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->lineEdit();
    return qobject_cast<const QLineEdit*>(box);
}

void noteChanged(QLineEdit* box)
{
    if (!showingStored && box->property(kStoredValue).isValid())
        box->setProperty(kStoredChanged, true);
}

// The box's changes are followed from its first stored value on, for as long as it lives.
void follow(QLineEdit* box)
{
    if (box->property("ui_followsStored").toBool())
        return;
    box->setProperty("ui_followsStored", true);
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { noteChanged(box); });
}

// The user or code changed the box since its stored value was shown.
bool changedSinceShown(const QLineEdit* line)
{
    return line->property(kStoredChanged).toBool() || !line->isModified();
}

}  // namespace

void showStored(QWidget* box, const QString& stored)
{
    showStored(box, stored, stored);
}

void showStored(QWidget* box, const QString& stored, const QString& shown)
{
    auto* line = const_cast<QLineEdit*>(lineOf(box));
    if (!line)
        return;
    follow(line);
    bool whole = true;
    {
        const QScopedValueRollback showing(showingStored, true);
        if (auto* masked = qobject_cast<MaskedBox*>(line)) {
            // An empty value is the box's own empty text; one outside the mask shows as nothing.
            const bool empty = stored.isEmpty() || stored == masked->emptyText();
            if (empty || !masked->setText(shown))
                masked->setText(QString());
            whole = empty || masked->text() == stored;
        } else {
            line->setText(shown);
            whole = line->text() == stored;
        }
    }
    line->setProperty(kStoredValue, whole ? QVariant() : QVariant(stored));
    line->setProperty(kStoredChanged, false);
    line->setModified(true);
}

namespace detail {

std::optional<QString> keptStoredValue(const QWidget* box)
{
    const QLineEdit* line = lineOf(box);
    if (!line || !line->property(kStoredValue).isValid() || changedSinceShown(line))
        return std::nullopt;
    return line->property(kStoredValue).toString();
}

bool changedFromStored(const QWidget* box)
{
    const QLineEdit* line = lineOf(box);
    return line && line->property(kStoredValue).isValid() && changedSinceShown(line);
}

}  // namespace detail

void setFixedDialog(QWidget* window)
{
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

QFrame* horizontalLine(QWidget* parent, const QString& name)
{
    QFrame* line = make<QFrame>(parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void makeHeading(QLabel* label, double scale)
{
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
}

QLabel* captionOf(QLabel* label, QWidget* box)
{
    label->setBuddy(box);
    return label;
}

QLineEdit* showOnly(QLineEdit* box)
{
    box->setFrame(false);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

void keepTextReadable(QWidget* panel)
{
    QPalette p = panel->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Base})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    panel->setPalette(p);
}

void offerAgain(QComboBox* box, const QStringList& entries)
{
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    if (offered == entries)
        return;
    const QString shown = box->currentText();
    QLineEdit* edit = box->lineEdit();
    const bool wholeSelected = edit && !shown.isEmpty() && edit->selectedText() == shown;
    const int cursor = edit ? edit->cursorPosition() : 0;
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(box->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (!edit)
        return;
    box->setEditText(shown);
    if (wholeSelected)
        edit->selectAll();
    else
        edit->setCursorPosition(cursor);
}

}  // namespace ui
