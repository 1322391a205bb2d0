// Every list whose selected item is a record the window shows (a card, a race's boxes, a pair's
// children, a point's coordinates), under every way the user moves the selection: a click, the
// arrow keys, Home, End, the pages, typed letters, the wheel, a refresh of the window's own.
// After each the record shown is the selected item's, and a command of the window acts on it.

#include "lists.h"

#include "loft_window.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <memory>

using namespace testsupport;

namespace liststest {

QString boxText(ui::Form* w, const QString& name)
{
    if (auto* line = w->findChild<QLineEdit*>(name))
        return line->text();
    if (auto* combo = w->findChild<QComboBox*>(name))
        return combo->currentText();
    ADD_FAILURE() << "no box " << name.toStdString();
    return {};
}

QString entryKeyOf(ui::Form* w, const std::function<void()>& open, const std::function<void()>& cancel)
{
    open();
    runPosted();
    // A listed record's key names it by its row.
    const QVariant held = w->entryKey();
    const QString key = !w->entryOpen()                                                ? QStringLiteral("(no entry)")
                        : held.metaType() == QMetaType::fromType<common::ShownRow>() ? QString::number(held.value<common::ShownRow>().row)
                                                                                     : held.toString();
    if (w->entryOpen())
        cancel();
    runPosted();
    EXPECT_FALSE(w->entryOpen());
    return key;
}

QString changedByCtrl3(ui::Form* w, const QString& cancel)
{
    return entryKeyOf(
        w, [w] { press(w, Qt::Key_3, Qt::ControlModifier); }, [w, cancel] { click(named<QPushButton>(w, cancel)); });
}

void chooseYear(ui::Form* w)
{
    choose(named<QComboBox>(w, "Combo1"), "2026");
}

void reorder(ui::Form* w)
{
    click(named<QWidget>(w, "Option2"));
    click(named<QWidget>(w, "Option1"));
}

namespace {

struct Way {
    QString name;
    std::function<void(ui::Form*, ui::ListView*)> move;
};

void key(ui::ListView* list, Qt::Key k)
{
    list->setFocus(Qt::TabFocusReason);
    runPosted();
    QTest::keyClick(list, k);
    runPosted();
}

// Every way the user moves a list's selection, from where it is.
std::vector<Way> ways(const ListRow& row)
{
    std::vector<Way> out = {
        {"a click on the last item", [](ui::Form*, ui::ListView* list) {
             list->ensureVisible(list->count());
             clickItem(list, list->count());
         }},
        {"Home", [](ui::Form*, ui::ListView* list) { key(list, Qt::Key_Home); }},
        {"Down", [](ui::Form*, ui::ListView* list) { key(list, Qt::Key_Down); }},
        {"End", [](ui::Form*, ui::ListView* list) { key(list, Qt::Key_End); }},
        {"Up", [](ui::Form*, ui::ListView* list) { key(list, Qt::Key_Up); }},
        {"PageUp", [](ui::Form*, ui::ListView* list) { key(list, Qt::Key_PageUp); }},
        {"PageDown", [](ui::Form*, ui::ListView* list) { key(list, Qt::Key_PageDown); }},
        {"a click on the first item", [](ui::Form*, ui::ListView* list) { clickItem(list, 1); }},
        {"a letter typed", [](ui::Form*, ui::ListView* list) {
             // The first letter of the last item's text: the search moves to an item beginning
             // with it.
             list->setFocus(Qt::TabFocusReason);
             runPosted();
             QTest::keyClicks(list, list->text(list->count()).left(1));
             runPosted();
         }},
        {"the wheel", [](ui::Form*, ui::ListView* list) {
             const QPointF at(5, 5);
             QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), {}, {0, -240}, Qt::NoButton, {},
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(list->viewport(), &wheel);
             runPosted();
         }},
    };
    if (row.refresh)
        out.push_back({"a refresh", [refresh = row.refresh](ui::Form* w, ui::ListView*) {
                           refresh(w);
                           runPosted();
                       }});
    return out;
}

std::vector<ListRow> allListRows()
{
    std::vector<ListRow> rows;
    for (auto group : {deskLists, raceAndPointLists, listingLists, pairsLists, registerLists})
        for (ListRow& row : group())
            rows.push_back(std::move(row));
    return rows;
}

class Lists : public ::testing::Test {
protected:
    entriestest::LoftWindow loftWindow;

    ui::Form* openWindow(const ListRow& row)
    {
        ui::Form* w = loftWindow.open(row.window, row.loft);
        if (w && row.prepare) {
            row.prepare(w);
            runPosted();
        }
        return w;
    }
};

TEST_F(Lists, TheRecordShownIsTheSelectedItemsWhateverMovedIt)
{
    ui::testing::onMsgBox([](const ui::MsgBoxCall&) { return ui::MsgResult::No; });
    for (const ListRow& row : allListRows()) {
        ui::Form* w = openWindow(row);
        ASSERT_NE(w, nullptr) << row.name.toStdString();
        auto* list = w->findChild<ui::ListView*>(row.list);
        ASSERT_NE(list, nullptr) << row.name.toStdString();
        ASSERT_GE(list->count(), 3) << row.name.toStdString() << ": the loft lists too few items to move among";
        const auto selectedKey = [&] {
            const int index = list->selectedIndex();
            if (row.keyOf)
                return row.keyOf(list, index);
            // A listed record's key names it by its row.
            const common::ShownRow listed = common::ShownRow::ofTag(common::Listed::Pigeon, list->tag(index));
            return listed.isNone() ? list->tag(index).trimmed() : QString::number(listed.row);
        };
        for (const Way& way : ways(row)) {
            const std::string where = (row.name + " / " + way.name).toStdString();
            way.move(w, list);
            ASSERT_FALSE(w->isUnloaded()) << where;
            ASSERT_GT(list->selectedIndex(), 0) << where;
            if (row.shown) {
                EXPECT_EQ(row.shown(w), selectedKey()) << where;
            }
            if (row.actsOn) {
                EXPECT_EQ(row.actsOn(w), selectedKey()) << where;
            }
        }
    }
}

}  // namespace
}  // namespace liststest
