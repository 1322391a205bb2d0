#pragma once
// The report-style list of the windows: column headers, one row per item with sub-items, a tag
// per item, positions counted from 1 as the windows' code counts them, find-item by whole text,
// and one signal for the user's selection so that filling or selecting from code runs no
// handler.

#include <QTreeWidget>

namespace ui {

class ListView : public QTreeWidget {
    Q_OBJECT

public:
    explicit ListView(QWidget* parent = nullptr);

    // The column headers (and widths in pixels, when given) in order.
    void setColumns(const QStringList& headers, const QList<int>& widths = {});

    // Adds an item at the end with its text, the texts of its sub-items (columns 2, 3...) and
    // its tag, and returns its position. The first item of an empty list becomes the selected
    // one, without any handler.
    int addItem(const QString& text, const QStringList& subItems = {}, const QString& tag = {});
    void removeItem(int index);
    // Empties the list, without any handler.
    void clearItems();

    int count() const;
    QTreeWidgetItem* item(int index) const;  // 1-based; nullptr out of range
    int indexOf(const QTreeWidgetItem* item) const;  // 1-based; 0 for none

    QString text(int index) const;
    void setText(int index, const QString& text);
    // Sub-item sub (1-based: sub-item 1 is the second column).
    QString subItem(int index, int sub) const;
    void setSubItem(int index, int sub, const QString& text);
    QString tag(int index) const;
    void setTag(int index, const QString& tag);

    // The selected item's position, 0 when none; its tag ("" when none).
    int selectedIndex() const;
    QString selectedTag() const;
    // Selects the item from code (0 selects nothing): no handler runs and the list does not
    // scroll (ensureVisible does).
    void select(int index);
    void ensureVisible(int index);

    // The first item, from item 1, whose text equals text as a whole, letter case ignored; with
    // inSubItems, an item matches also when one of its sub-items does. 0 when none.
    int findItem(const QString& text, bool inSubItems = false) const;

signals:
    // The user selected or clicked the item at index (mouse, or a key that moved the selection).
    void userSelected(int index);
    // The user clicked in the list (on an item or not), after userSelected.
    void userClicked();

protected:
    // A click beside the items or a Ctrl+click keeps the selected item: a list with items
    // always has one selected.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QTreeWidgetItem* itemOrNull(int index) const;
};

}  // namespace ui
