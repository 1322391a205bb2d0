#pragma once
// The report-style list of the windows: column headers, one row per item with sub-items, a tag
// per item, positions counted from 1 as the windows' code counts them, find-item by whole text,
// and one signal for the user's selection so that filling or selecting from code runs no
// handler. The items live in a table model behind a tree view: a whole list is set with one
// model reset (setItems), so a list of thousands of rows costs what reading them costs.

#include <QAbstractTableModel>
#include <QHash>
#include <QTreeView>
#include <optional>
#include <vector>

namespace ui {

// One row of the list: the texts of its columns (the item's text, then its sub-items) and
// its tag.
struct ListItem {
    QStringList texts;
    QString tag;
    QList<Qt::Alignment> alignments{};  // per column; none: left
    void setTextAlignment(int column, Qt::Alignment alignment)
    {
        while (alignments.size() <= column)
            alignments.append(Qt::AlignLeft | Qt::AlignVCenter);
        alignments[column] = alignment;
    }
    QString text(int column) const { return column >= 0 && column < texts.size() ? texts[column] : QString(); }
    friend bool operator==(const ListItem&, const ListItem&) = default;
};

class ListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setHeaders(const QStringList& headers);
    const QStringList& headers() const { return m_headers; }
    void setHeaderAlignment(int column, Qt::Alignment alignment);
    const std::vector<ListItem>& items() const { return m_items; }
    // Replaces every item (one model reset); returns the items it held.
    std::vector<ListItem> setItems(std::vector<ListItem> items);
    void append(ListItem item);
    void remove(int row);
    void setText(int row, int column, const QString& text);
    void setTag(int row, const QString& tag);

    std::vector<ListItem>& itemsForChange() { return m_items; }

private:
    QStringList m_headers;
    QHash<int, Qt::Alignment> m_headerAlignments;
    std::vector<ListItem> m_items;
};

// The header's captions, as the windows read them.
class ListHeader {
public:
    explicit ListHeader(ListModel* model) : m_model(model) {}
    QString text(int column) const { return m_model->headers().value(column); }
    void setTextAlignment(int column, Qt::Alignment alignment) { m_model->setHeaderAlignment(column, alignment); }

private:
    ListModel* m_model;
};

// A column of a list: its caption and what it shows. A column whose values have a format (a
// date, a time, a ring, a count, a word of a closed list) names the widest values the format
// allows, "0" standing for any digit: it is as wide as the widest of them and its caption,
// measured in the list's font, and never narrower. A column of free text (a name, a note) asks
// for room for a number of characters of the font, and gives up room, down to its caption,
// when the list is too narrow for every column.
struct Column {
    QString header;
    QStringList widest{};
    int characters = 0;
};

// Gives a list (this kit's ListView, a plain list of Qt's) rows as tall as the ink of its
// font's accented capitals and descenders needs: a style fits a row to the font's height, above
// which the capital accents of some fonts (É, Ñ) rise, and a row clips what it draws. A list
// with a delegate of its own keeps it. Every window's lists get it as the window shows.
void fitRowsToAccents(QAbstractItemView* view);

class ListView : public QTreeView {
    Q_OBJECT

public:
    explicit ListView(QWidget* parent = nullptr);

    // The columns in order; their widths follow the list's font and width from then on.
    void setColumns(const QList<Column>& columns);
    int columnCount() const;
    ListHeader* headerItem() { return &m_header; }
    const ListHeader* headerItem() const { return &m_header; }

    // Replaces every item at once (one model reset) and makes item current the selected one
    // (1 by default; a place the items do not reach falls back to the first). The fast way to
    // fill a list. The current item changes once (currentItemChanged), also when it is at the
    // same position as before.
    void setItems(std::vector<ListItem> items, int current = 1);
    // Replaces every item at once as the store shows them again, keeping the user's choice on
    // the record chosen: the item with the chosen tag is selected wherever it now stands. When no
    // item carries it any more, none is selected and the tag stays chosen as lost (choiceLost),
    // so that nothing acts on the record that now stands at its old place; the user's or the
    // code's next selection ends it. With nothing chosen, item 1 is selected, as setItems does.
    void showAgain(std::vector<ListItem> items);
    // The same choice for items another fill has just put in: the item with tag is selected,
    // or, with none, nothing is and tag stays chosen as lost.
    void keepChoice(const QString& tag);
    // The record chosen: the selected item's tag, or the one lost; "" with nothing chosen.
    QString chosenTag() const;
    bool hasChoice() const { return selectedIndex() > 0 || m_choiceLost; }
    bool choiceLost() const { return m_choiceLost; }
    // The position of the first item with this tag; 0 when none has it.
    int indexOfTag(const QString& tag) const;
    // Adds an item at the end with its text, the texts of its sub-items (columns 2, 3...) and
    // its tag, and returns its position. The first item of an empty list becomes the selected
    // one.
    int addItem(const QString& text, const QStringList& subItems = {}, const QString& tag = {});
    // Removes an item; when it was the selected one, the item that takes its place (or the one
    // before it, at the end) becomes the selected one.
    void removeItem(int index);
    // Empties the list: no item is selected.
    void clearItems();

    int count() const;
    // 1-based; nullptr out of range. Valid until the list changes.
    const ListItem* item(int index) const;
    ListItem* item(int index);
    int indexOf(const ListItem* item) const;  // 1-based; 0 for none
    // Where an item is drawn, in the viewport.
    QRect visualItemRect(const ListItem* item) const;
    // The item drawn at a point of the viewport, whole; nothing beside the items.
    std::optional<ListItem> itemAt(const QPoint& point) const;

    // The window came back to the user (Form): what the list shows now is what the user saw, and
    // the list keeps it aside when it is shown again, until the click that brought the window
    // back has come (showsAnotherSinceReturn) or the window comes back again.
    void noteReturn();
    // Whether the list, shown again since the window came back, now holds another item at a point
    // of the viewport than the one the user saw there (false when it was not shown again).
    bool showsAnotherSinceReturn(const QPoint& point) const;
    void forgetReturn();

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
    // The selected items (one at most).
    QList<const ListItem*> selectedItems() const;
    // Selects the item from code (0 selects nothing); the list does not scroll (ensureVisible
    // does).
    void select(int index);
    void ensureVisible(int index);

    // The first item, from item 1, whose text equals text as a whole, letter case ignored; with
    // inSubItems, an item matches also when one of its sub-items does. 0 when none.
    int findItem(const QString& text, bool inSubItems = false) const;

signals:
    // The selected item is now the one at index (0: none), whatever moved it: the user's mouse,
    // keys (arrows, Home, End, pages, typed letters) or code (a fill, select, a removal). A
    // window that shows the selected item's record follows this one signal (Form::followList),
    // so that the record shown and the item selected never part.
    void currentItemChanged(int index);
    // The user clicked in the list (on an item or not), after the click selected the item.
    void userClicked();
    // A double click on an item.
    void itemDoubleClicked();

protected:
    // A click beside the items or a Ctrl+click keeps the selected item: a list with items
    // always has one selected.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The keys move from the item chosen, as in any list. With none (nothing chosen yet, or the
    // choice lost), Down, Home and PageUp come to the first item (PageUp: the first in view) and
    // Up, End and PageDown to the last (PageDown: the last in view); Qt would start every move
    // from the first.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Taking the focus chooses no item: a list whose choice was lost, or that has none, keeps
    // none (Qt would make its first item current, unselected, which commands would act on).
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int rowOf(int index) const;  // 0-based row, -1 out of range
    // Puts every item in at once, keeping aside what the user saw at the window's return.
    void replaceItems(std::vector<ListItem> items);
    // The width a cell needs to show text whole, in the list's font.
    int cellWidth(const QString& text) const;
    // Sets every column's width from its format and the list's width.
    void fitColumns();
    ListModel* m_model;
    ListHeader m_header;
    QList<Column> m_columns;
    int m_fittedWidth = -1;  // the list's width the columns were last fitted to
    int m_quiet = 0;         // a change of the selected item that is signalled once it is over
    bool m_choiceLost = false;  // showAgain found the chosen record no more: m_lostTag is chosen
    QString m_lostTag;
    // What the list showed as the window came back, once it has been shown again since.
    struct AtReturn {
        bool noted = false;  // the window came back; the next showing keeps what it replaces
        bool kept = false;
        std::vector<ListItem> items;
        int topRow = 0;  // the row at the top of the viewport, the top of its rectangle, and a row's height
        int topY = 0;
        int rowHeight = 0;
    };
    AtReturn m_atReturn;
};

}  // namespace ui
