#include "platform/ui/listview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

namespace {
constexpr int TagRole = Qt::UserRole;
}

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
}

void ListView::setColumns(const QStringList& headers, const QList<int>& widths)
{
    setColumnCount(int(headers.size()));
    setHeaderLabels(headers);
    for (int i = 0; i < widths.size() && i < headers.size(); ++i)
        setColumnWidth(i, widths.at(i));
}

int ListView::addItem(const QString& text, const QStringList& subItems, const QString& tag)
{
    auto* item = new QTreeWidgetItem(QStringList{text} + subItems);
    item->setData(0, TagRole, tag);
    addTopLevelItem(item);
    if (topLevelItemCount() == 1 && !currentItem())
        select(1);
    return topLevelItemCount();
}

void ListView::removeItem(int index)
{
    delete itemOrNull(index);
}

void ListView::clearItems()
{
    clear();
}

int ListView::count() const
{
    return topLevelItemCount();
}

QTreeWidgetItem* ListView::itemOrNull(int index) const
{
    return index >= 1 && index <= topLevelItemCount() ? topLevelItem(index - 1) : nullptr;
}

QTreeWidgetItem* ListView::item(int index) const
{
    return itemOrNull(index);
}

int ListView::indexOf(const QTreeWidgetItem* item) const
{
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1 : 0;
}

QString ListView::text(int index) const
{
    const QTreeWidgetItem* it = itemOrNull(index);
    return it ? it->text(0) : QString();
}

void ListView::setText(int index, const QString& text)
{
    if (QTreeWidgetItem* it = itemOrNull(index))
        it->setText(0, text);
}

QString ListView::subItem(int index, int sub) const
{
    const QTreeWidgetItem* it = itemOrNull(index);
    return it && sub >= 1 ? it->text(sub) : QString();
}

void ListView::setSubItem(int index, int sub, const QString& text)
{
    if (QTreeWidgetItem* it = itemOrNull(index); it && sub >= 1)
        it->setText(sub, text);
}

QString ListView::tag(int index) const
{
    const QTreeWidgetItem* it = itemOrNull(index);
    return it ? it->data(0, TagRole).toString() : QString();
}

void ListView::setTag(int index, const QString& tag)
{
    if (QTreeWidgetItem* it = itemOrNull(index))
        it->setData(0, TagRole, tag);
}

int ListView::selectedIndex() const
{
    QTreeWidgetItem* it = currentItem();
    if (!it || !it->isSelected()) {
        const QList<QTreeWidgetItem*> selected = selectedItems();
        it = selected.isEmpty() ? nullptr : selected.first();
    }
    return indexOf(it);
}

QString ListView::selectedTag() const
{
    return tag(selectedIndex());
}

void ListView::select(int index)
{
    QTreeWidgetItem* it = itemOrNull(index);
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    if (it) {
        setCurrentItem(it);
        it->setSelected(true);
    } else {
        clearSelection();
    }
    setAutoScroll(scrolls);
}

void ListView::ensureVisible(int index)
{
    if (QTreeWidgetItem* it = itemOrNull(index))
        scrollToItem(it);
}

int ListView::findItem(const QString& text, bool inSubItems) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = topLevelItem(i);
        const int columns = inSubItems ? it->columnCount() : 1;
        for (int c = 0; c < columns; ++c)
            if (it->text(c).compare(text, Qt::CaseInsensitive) == 0)
                return i + 1;
    }
    return 0;
}

QItemSelectionModel::SelectionFlags ListView::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QTreeWidget::selectionCommand(index, event);
    if (flags & QItemSelectionModel::Deselect)
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    // Right and Left bring the selected item into view and move nothing.
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left) {
        if (QTreeWidgetItem* it = currentItem())
            scrollToItem(it);
        event->accept();
        return;
    }
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (QTreeWidgetItem* after = currentItem(); after && after != before)
        emit userSelected(indexOf(after));
}

void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (QTreeWidgetItem* it = itemAt(event->position().toPoint()); it && it == currentItem())
        emit userSelected(indexOf(it));
    emit userClicked();
}

}  // namespace ui
