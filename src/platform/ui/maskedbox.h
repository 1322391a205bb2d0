#pragma once
// The date and time boxes: a line edit with the mask "99/99/9999" or "99:99" and "_" for the
// places not typed. Its text reads as shown, prompts included ("__/__/____" when empty), which
// is what the windows' code compares and stores; only a whole "dd/mm/yyyy", "hh:mm" or "" is
// ever written into it.

#include <QLineEdit>

namespace ui {

class MaskedBox : public QLineEdit {
    Q_OBJECT

public:
    enum Kind { Date, Time };

    explicit MaskedBox(Kind kind, QWidget* parent = nullptr);
    Kind kind() const { return m_kind; }

    // The text as shown: "12/05/2005", "1_/__/____", "__/__/____".
    QString text() const { return displayText(); }
    // The text of an empty box of this kind ("__/__/____" or "__:__").
    QString emptyText() const;
    bool isEmpty() const { return text() == emptyText(); }

    // Writes "dd/mm/yyyy" (date) or "hh:mm" (time) digits, or "" to empty the box. Anything
    // else is refused: false, and the box keeps its text.
    bool setText(const QString& value);
    void clear() { setText(QString()); }
    static bool fits(Kind kind, const QString& value);

private:
    Kind m_kind;
};

}  // namespace ui
