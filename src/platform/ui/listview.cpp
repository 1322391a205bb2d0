/*
 * Keeps a list's rows in ListModel, a vector of ListItem with header captions and alignments, and
 * shows them through ListView, a tree view that turns the windows' 1-based positions into model
 * rows with rowOf. A whole list goes in with one model reset (setItems, replaceItems); single rows
 * change through append, remove and setText, each sending the model signal the view needs. The
 * windows hear of selection changes only through currentItemChanged: currentChanged emits it
 * unless m_quiet is raised, and the callers that raise m_quiet or reset the model emit it
 * themselves, so each change is signalled once. showAgain and keepChoice follow the chosen record
 * by tag, holding it in m_choiceLost and m_lostTag when no row carries it. After noteReturn, the
 * next replaceItems keeps the rows it replaces and the top row's geometry for
 * showsAnotherSinceReturn, and column widths are fitted again from the Column formats on
 * setColumns and on changes of width, font or style.
 */
#include "platform/ui/listview.h"

#include "platform/ui/kit.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ui {

// --- ListModel ------------------------------------------------------------------------------

int ListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: an index with a valid parent has no children, so the tree view draws no child
    // rows.
    return parent.isValid() ? 0 : int(m_items.size());
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    // A row past the items yields an empty value for every role.
    if (!index.isValid() || size_t(index.row()) >= m_items.size())
        return {};
    const ListItem& item = m_items[size_t(index.row())];
    // An alignment applies only to the columns the item lists one for; any other column gets no
    // alignment, and the view falls back to its own default.
    if (role == Qt::TextAlignmentRole && index.column() < item.alignments.size())
        return QVariant::fromValue(item.alignments[index.column()]);
    if (role != Qt::DisplayRole)
        return {};
    // A column beyond the item's texts shows "" (ListItem::text checks the range).
    return item.text(index.column());
}

void ListModel::setHeaderAlignment(int column, Qt::Alignment alignment)
{
    // Kept by column number, even for a column with no caption yet; headerData returns it once
    // asked for that section.
    m_headerAlignments[column] = alignment;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers[section];
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && m_headerAlignments.contains(section))
        return QVariant::fromValue(m_headerAlignments.value(section));
    // Roles and orientations not handled here get the base class's answer.
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ListModel::setHeaders(const QStringList& headers)
{
    // A reset is needed because the column count changes with the headers.
    beginResetModel();
    m_headers = headers;
    endResetModel();
}

std::vector<ListItem> ListModel::setItems(std::vector<ListItem> items)
{
    beginResetModel();
    // After the swap the model holds the new rows and items holds the old ones, which the caller
    // receives; replaceItems keeps them to compare against later.
    std::swap(m_items, items);
    endResetModel();
    return items;
}

void ListModel::append(ListItem item)
{
    // The new item's row is the old count, so it always goes at the end.
    const int row = int(m_items.size());
    beginInsertRows({}, row, row);
    m_items.push_back(std::move(item));
    endInsertRows();
}

void ListModel::remove(int row)
{
    // The row is not checked here; ListView::removeItem range-checks it with rowOf first.
    beginRemoveRows({}, row, row);
    m_items.erase(m_items.begin() + row);
    endRemoveRows();
}

void ListModel::setText(int row, int column, const QString& text)
{
    QStringList& texts = m_items[size_t(row)].texts;
    // Pads the row with empty texts up to the column: with 1 text and column 3, three "" are
    // appended, and texts[3] is then set.
    while (texts.size() <= column)
        texts.append(QString());
    texts[column] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

void ListModel::setTag(int row, const QString& tag)
{
    // The tag is never displayed, so no change signal is sent.
    m_items[size_t(row)].tag = tag;
}

// --- Row height -----------------------------------------------------------------------------

namespace {

// A delegate that only raises the row height; painting stays the styled delegate's.
class AccentRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The text's line is centred in its row: the ink that rises above the line (or falls
        // below it) needs as much room on each side, and a pixel to spare.
        const QFontMetrics metrics(option.font);
        // The ink of accented capitals and descenders, measured against the baseline: negative
        // tops rise above it.
        const QRect ink = metrics.tightBoundingRect(QStringLiteral("ÁÉÍÓÚÑÜÀÇgjpqy"));
        // How far that ink passes the ascent or the descent. With an ascent of 12 and an ink top
        // of -14, over is 2, and the row needs height() + 2*2 + 2.
        const int over = std::max({0, -ink.top() - metrics.ascent(), ink.bottom() - metrics.descent()});
        // Never lower than the style's own hint.
        size.setHeight(std::max(size.height(), metrics.height() + 2 * over + 2));
        return size;
    }
};

}  // namespace

void fitRowsToAccents(QAbstractItemView* view)
{
    QAbstractItemDelegate* current = view->itemDelegate();
    // Exact metaObject comparison: only a plain QStyledItemDelegate is replaced, so any subclass,
    // AccentRows included, stays.
    if (qobject_cast<QHeaderView*>(view) || (current && current->metaObject() != &QStyledItemDelegate::staticMetaObject))
        return;  // the list's own delegate, or one of ours already
    view->setItemDelegate(new AccentRows(view));
    // Only a delegate parented to the view is deleted; one owned elsewhere is left to its owner.
    if (current && current->parent() == view)
        current->deleteLater();
}

// --- ListView -------------------------------------------------------------------------------

ListView::ListView(QWidget* parent) : QTreeView(parent), m_model(new ListModel(this)), m_header(m_model)
{
    setModel(m_model);
    fitRowsToAccents(this);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Every row takes the first row's height, which AccentRows makes the same for all rows of one
    // font, so thousands of rows need no per-row measuring.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    // Re-sent without the index; a window reads the selected item instead.
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit itemDoubleClicked(); });
}

void ListView::setColumns(const QList<Column>& columns)
{
    // A non-empty m_columns is also what lets resizeEvent and changeEvent fit the columns again.
    m_columns = columns;
    QStringList headers;
    for (const Column& column : columns)
        headers << column.header;
    m_model->setHeaders(headers);
    fitColumns();
}

int ListView::cellWidth(const QString& text) const
{
    QStyleOptionViewItem option;
    // Measures a cell the way the style sizes an item, margins included, with "0" digits widened
    // by widestShown.
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = widestShown(text, QFontMetrics(font()));
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
}

void ListView::fitColumns()
{
    // Recorded so a resize that keeps the width (a height change) does not refit.
    m_fittedWidth = width();
    const int count = int(m_columns.size());
    QList<int> widths(count);
    QList<int> floors(count);  // what a column of free text keeps: its caption
    int total = 0;
    int shrinkable = 0;
    for (int i = 0; i < count; ++i) {
        const Column& column = m_columns[i];
        const int caption = header()->sectionSizeHint(i);
        int width = caption;
        if (column.widest.isEmpty()) {
            // Free text asks for characters times the average character width, never less than its
            // caption; the part above the caption is what it can give up.
            width = std::max(caption, column.characters * fontMetrics().averageCharWidth());
            floors[i] = caption;
            shrinkable += width - caption;
        } else {
            for (const QString& value : column.widest)
                width = std::max(width, cellWidth(value));
            // A formatted column's floor is its full width, so it never gives up room.
            floors[i] = width;
        }
        widths[i] = width;
        total += width;
    }
    // Room beside a vertical scroll bar, shown or not, so that filling the list moves nothing.
    const int room = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
    // Free text gives up the excess in proportion to what it has above its caption.
    const long long excess = std::min(total - room, shrinkable);
    // excess is capped at shrinkable, so only free text shrinks, and excess > 0 implies shrinkable
    // > 0 for the division. Each share is rounded up: with 40 and 20 above the captions and an
    // excess of 30, the columns lose 20 and 10. With no excess, no column stretches to fill the
    // room.
    if (excess > 0)
        for (int i = 0; i < count; ++i)
            widths[i] -= int(((widths[i] - floors[i]) * excess + shrinkable - 1) / shrinkable);
    for (int i = 0; i < count; ++i)
        setColumnWidth(i, widths[i]);
}

void ListView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    // Nothing to fit before setColumns.
    if (width() != m_fittedWidth && !m_columns.isEmpty())
        fitColumns();
}

void ListView::changeEvent(QEvent* event)
{
    QTreeView::changeEvent(event);
    // The font and the style change the measured widths.
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && !m_columns.isEmpty())
        fitColumns();
}

int ListView::columnCount() const
{
    return m_model->columnCount();
}

int ListView::rowOf(int index) const
{
    // Positions 1..count map to rows 0..count-1: with 5 items, 5 gives row 4, while 0 and 6 give
    // -1.
    return index >= 1 && index <= count() ? index - 1 : -1;
}

void ListView::setItems(std::vector<ListItem> items, int current)
{
    // A reset leaves no current item without a word: the selection below (or its absence) is
    // the one change signalled.
    m_choiceLost = false;
    // The reset leaves no current index, so the select below always registers as a change and
    // signals.
    replaceItems(std::move(items));
    // A place the items do not reach falls back to 1: current 7 with 3 items selects item 1, and
    // an empty list then fails again below.
    if (rowOf(current) < 0)
        current = 1;
    if (rowOf(current) >= 0)
        select(current);
    else
        emit currentItemChanged(0);
}

void ListView::showAgain(std::vector<ListItem> items)
{
    // With nothing chosen, the list behaves as setItems and selects item 1.
    if (!hasChoice()) {
        setItems(std::move(items));
        return;
    }
    // Read before the replacement, which drops the selection and the lost state's meaning for the
    // old rows.
    const QString chosen = chosenTag();
    replaceItems(std::move(items));
    keepChoice(chosen);
}

void ListView::replaceItems(std::vector<ListItem> items)
{
    // Only the first replacement after noteReturn keeps anything; later ones keep the rows from
    // that first showing.
    if (!m_atReturn.noted || m_atReturn.kept) {
        m_model->setItems(std::move(items));
        return;
    }
    // The top row's geometry is read before the reset, while the old rows are still laid out.
    const QModelIndex top = indexAt(QPoint(0, 0));
    const QRect topRect = visualRect(top);
    m_atReturn.topRow = top.isValid() ? top.row() : 0;
    m_atReturn.topY = top.isValid() ? topRect.top() : 0;
    m_atReturn.rowHeight = top.isValid() ? topRect.height() : 0;
    // setItems returns the old rows, which are kept for showsAnotherSinceReturn.
    m_atReturn.items = m_model->setItems(std::move(items));
    m_atReturn.kept = true;
}

void ListView::noteReturn()
{
    // Clearing first drops any rows kept from an earlier return.
    m_atReturn = {};
    m_atReturn.noted = true;
}

void ListView::forgetReturn()
{
    m_atReturn = {};
}

bool ListView::showsAnotherSinceReturn(const QPoint& point) const
{
    if (!m_atReturn.kept)
        return false;
    std::optional<ListItem> before;
    // Maps the point to the old row it lay over: with topRow 10, topY -5 and rowHeight 20, y = 50
    // gives row 10 + 55/20 = 12. A point beside the columns or above the first row maps to
    // nothing.
    if (columnAt(point.x()) >= 0 && point.y() >= m_atReturn.topY && m_atReturn.rowHeight > 0) {
        const size_t row = size_t(m_atReturn.topRow + (point.y() - m_atReturn.topY) / m_atReturn.rowHeight);
        if (row < m_atReturn.items.size())
            before = m_atReturn.items[row];
    }
    // Compares whole items (texts, tag, alignments) with the defaulted ==; nothing before and
    // nothing now gives false.
    return itemAt(point) != before;
}

void ListView::keepChoice(const QString& tag)
{
    // select signals through currentChanged, which also ends any lost choice.
    if (const int at = indexOfTag(tag); at > 0) {
        select(at);
        return;
    }
    // The one change signalled is that none is selected, once the lost choice is kept.
    ++m_quiet;
    select(0);
    --m_quiet;
    // Set before the signal, so handlers already see choiceLost() and the lost tag from
    // chosenTag().
    m_lostTag = tag;
    m_choiceLost = true;
    emit currentItemChanged(0);
}

QString ListView::chosenTag() const
{
    // A selected item's tag wins over a lost one.
    if (const int selected = selectedIndex(); selected > 0)
        return tag(selected);
    return m_choiceLost ? m_lostTag : QString();
}

int ListView::indexOfTag(const QString& tag) const
{
    const std::vector<ListItem>& items = m_model->items();
    // A linear scan; with duplicate tags the first one counts.
    const auto found = std::find_if(items.cbegin(), items.cend(), [&](const ListItem& i) { return i.tag == tag; });
    return found != items.cend() ? int(found - items.cbegin()) + 1 : 0;
}

int ListView::addItem(const QString& text, const QStringList& subItems, const QString& tag)
{
    // Column 0 is the text; the sub-items fill columns 1, 2 and so on.
    m_model->append({QStringList{text} + subItems, tag});
    // select signals the new current item; a list that already has a current item keeps it.
    if (count() == 1 && !currentIndex().isValid())
        select(1);
    return count();
}

void ListView::removeItem(int index)
{
    const int row = rowOf(index);
    if (row < 0)
        return;
    // Qt moves the selection off the row before it goes, to a position the removal then shifts:
    // the one change signalled is the item selected once the row is gone.
    const bool wasSelected = currentIndex().isValid() && currentIndex().row() == row;
    // Quiet while Qt moves the current index during the removal.
    ++m_quiet;
    m_model->remove(row);
    --m_quiet;
    // The position Qt left current at after the removal, or 0; removing an unselected item signals
    // nothing.
    if (wasSelected)
        emit currentItemChanged(selectedIndex());
}

void ListView::clearItems()
{
    // rowOf(0) fails and falls back to 1, which fails on the empty list, so setItems emits 0.
    setItems({}, 0);
}

int ListView::count() const
{
    return int(m_model->items().size());
}

const ListItem* ListView::item(int index) const
{
    const int row = rowOf(index);
    // Points into the model's vector; any insertion, removal or reset invalidates it.
    return row >= 0 ? &m_model->items()[size_t(row)] : nullptr;
}

ListItem* ListView::item(int index)
{
    const int row = rowOf(index);
    return row >= 0 ? &m_model->itemsForChange()[size_t(row)] : nullptr;
}

int ListView::indexOf(const ListItem* item) const
{
    const auto& items = m_model->items();
    // Any pointer outside the vector's storage, null included, gives 0.
    if (!item || items.empty() || item < items.data() || item >= items.data() + items.size())
        return 0;
    return int(item - items.data()) + 1;
}

QRect ListView::visualItemRect(const ListItem* item) const
{
    const int index = indexOf(item);
    // The rectangles of the first and last columns united span the whole row.
    return index ? visualRect(m_model->index(index - 1, 0)).united(
                       visualRect(m_model->index(index - 1, std::max(columnCount() - 1, 0))))
                 : QRect();
}

std::optional<ListItem> ListView::itemAt(const QPoint& point) const
{
    const QModelIndex at = indexAt(point);
    if (!at.isValid())
        return std::nullopt;
    // Returned by value, so it stays valid after the list changes.
    return m_model->items()[size_t(at.row())];
}

QString ListView::text(int index) const
{
    const ListItem* it = item(index);
    return it ? it->text(0) : QString();
}

void ListView::setText(int index, const QString& text)
{
    if (const int row = rowOf(index); row >= 0)
        m_model->setText(row, 0, text);
}

QString ListView::subItem(int index, int sub) const
{
    const ListItem* it = item(index);
    // Sub-item 1 is column 1; sub 0 or less gives "".
    return it && sub >= 1 ? it->text(sub) : QString();
}

void ListView::setSubItem(int index, int sub, const QString& text)
{
    if (const int row = rowOf(index); row >= 0 && sub >= 1)
        m_model->setText(row, sub, text);
}

QString ListView::tag(int index) const
{
    const ListItem* it = item(index);
    return it ? it->tag : QString();
}

void ListView::setTag(int index, const QString& tag)
{
    if (const int row = rowOf(index); row >= 0)
        m_model->setTag(row, tag);
}

int ListView::selectedIndex() const
{
    // The selection follows the current item (a mouse press moves the current item first), so
    // the current item is the selected one, also while the signal of its change runs.
    const QModelIndex current = currentIndex();
    // The current index comes first; the selection model is read only when there is none.
    if (current.isValid())
        return current.row() + 1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

QList<const ListItem*> ListView::selectedItems() const
{
    if (const ListItem* selected = item(selectedIndex()))
        return {selected};
    return {};
}

QString ListView::selectedTag() const
{
    return tag(selectedIndex());
}

void ListView::select(int index)
{
    const int row = rowOf(index);
    // Autoscroll is off while current changes, so selecting from code never scrolls; the saved
    // setting is restored after.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    if (row >= 0)
        selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    setAutoScroll(scrolls);
}

void ListView::ensureVisible(int index)
{
    if (const int row = rowOf(index); row >= 0)
        scrollTo(m_model->index(row, 0));
}

int ListView::findItem(const QString& text, bool inSubItems) const
{
    const auto& items = m_model->items();
    for (size_t i = 0; i < items.size(); ++i) {
        const QStringList& texts = items[i].texts;
        // Without inSubItems only column 0 is compared.
        const qsizetype columns = inSubItems ? texts.size() : std::min<qsizetype>(texts.size(), 1);
        for (qsizetype c = 0; c < columns; ++c)
            if (texts[c].compare(text, Qt::CaseInsensitive) == 0)
                return int(i) + 1;
    }
    return 0;
}

QItemSelectionModel::SelectionFlags ListView::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // A click beside the items changes nothing, so the selection stays.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QTreeView::selectionCommand(index, event);
    // A Ctrl+click that would deselect the row selects it again instead.
    if (flags & QItemSelectionModel::Deselect)
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

void ListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    // Any valid current item ends a lost choice, whether the user or code chose it.
    if (current.isValid())
        m_choiceLost = false;
    // While m_quiet is raised, the code that raised it signals once it is done.
    if (m_quiet == 0)
        emit currentItemChanged(current.isValid() ? current.row() + 1 : 0);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    // Right and Left bring the selected item into view and move nothing.
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left) {
        // Left and Right scroll the current row into view without moving across columns.
        if (currentIndex().isValid())
            scrollTo(currentIndex());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

QModelIndex ListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Moves from a current item, or on an empty list, are Qt's own.
    if (currentIndex().isValid() || count() == 0)
        return QTreeView::moveCursor(action, modifiers);
    // Keeps every target inside the rows: 0 to count-1.
    const auto row = [this](int r) { return m_model->index(std::clamp(r, 0, count() - 1), 0); };
    // The rows in view: from the one at the top edge to the one at the bottom edge.
    const QModelIndex top = indexAt(QPoint(0, 0));
    // The bottom edge's row; invalid when the rows end above it, and then the last row is taken.
    const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
    switch (action) {
    case MoveDown:
    case MoveNext:
    case MoveHome:
        return row(0);
    case MoveUp:
    case MovePrevious:
    case MoveEnd:
        return row(count() - 1);
    case MovePageUp:
        return row(top.isValid() ? top.row() : 0);
    case MovePageDown:
        return row(bottom.isValid() ? bottom.row() : count() - 1);
    default:
        // Other moves go nowhere.
        return {};
    }
}

void ListView::focusInEvent(QFocusEvent* event)
{
    if (currentIndex().isValid()) {
        QTreeView::focusInEvent(event);
        return;
    }
    // The item view's own focus-in would make the first item current; the rest of what it does
    // is the scroll area's and a repaint.
    QAbstractScrollArea::focusInEvent(event);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->update();
}

void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    // After the base class handled the release, so the clicked row is already selected; a release
    // beside the items also counts.
    if (event->button() == Qt::LeftButton)
        emit userClicked();
}

}  // namespace ui
