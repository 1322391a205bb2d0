// The list view, the masked box, the bars, control arrays and the desktop seams.

#include "platform/ui/bars.h"
#include "platform/ui/controlarray.h"
#include "platform/ui/desktop.h"
#include "platform/ui/listview.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/testing.h"
#include "platform/ui/windows.h"
#include "testform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A shown window holding a list of pigeons.
struct ListFixture : ::testing::Test {
    QStringList log;
    TestForm* form = nullptr;
    ui::ListView* list = nullptr;

    void SetUp() override
    {
        form = new TestForm(log);
        list = new ui::ListView(form);
        list->setObjectName("ListView1");
        list->setFixedHeight(120);
        form->layout()->addWidget(list);
        list->setColumns({{"Anilla", {}, 12}, {"Sexo", {}, 8}, {"Color", {}, 10}});
        const char* rows[][3] = {{"05-1234", "Macho", "Azul"}, {"05-22", "Hembra", "ROJO"},
                                 {"06-7", "Macho", "Negro"}};
        for (int i = 0; i < 60; ++i) {
            const auto& r = rows[i % 3];
            const QString ring = i < 3 ? QString(r[0]) : QString("07-%1").arg(i);
            list->addItem(ring, {r[1], r[2]}, "tag " + ring);
        }
        form->show();
        ASSERT_TRUE(ui::testing::waitActive(form));
    }
};

TEST_F(ListFixture, PositionsTagsAndSubItemsCountFromOne)
{
    EXPECT_EQ(list->count(), 60);
    EXPECT_EQ(list->headerItem()->text(2), "Color");
    EXPECT_EQ(list->text(2), "05-22");
    EXPECT_EQ(list->subItem(2, 1), "Hembra");
    EXPECT_EQ(list->subItem(2, 2), "ROJO");
    EXPECT_EQ(list->tag(3), "tag 06-7");
    EXPECT_EQ(list->item(0), nullptr);
    EXPECT_EQ(list->item(61), nullptr);
    EXPECT_EQ(list->indexOf(list->item(60)), 60);
    list->setTag(3, "otra");
    list->setSubItem(3, 2, "Gris");
    EXPECT_EQ(list->tag(3), "otra");
    EXPECT_EQ(list->subItem(3, 2), "Gris");
    list->removeItem(1);
    EXPECT_EQ(list->text(1), "05-22");
    EXPECT_EQ(list->count(), 59);
}

// The indexes the list signalled as its selected item since the spy was made.
QList<int> signalled(QSignalSpy& spy)
{
    QList<int> indexes;
    for (const QList<QVariant>& args : spy)
        indexes << args.at(0).toInt();
    spy.clear();
    return indexes;
}

TEST_F(ListFixture, EveryMoveOfTheSelectedItemFromCodeIsSignalledOnce)
{
    QSignalSpy selected(list, &ui::ListView::currentItemChanged);
    // The fill selected the first item.
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(list->selectedTag(), "tag 05-1234");

    list->select(50);
    list->select(50);
    EXPECT_EQ(signalled(selected), QList<int>{50});
    EXPECT_EQ(list->selectedIndex(), 50);
    // Selecting from code does not scroll; the Right arrow sent after a find does, and moves
    // nothing.
    EXPECT_FALSE(list->viewport()->rect().intersects(list->visualItemRect(list->item(50))));
    list->setFocus();
    ui::sendRight(form);
    runPosted();
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualItemRect(list->item(50))));
    EXPECT_EQ(list->selectedIndex(), 50);
    EXPECT_TRUE(signalled(selected).isEmpty());

    // Removing the selected item selects the one that took its place.
    list->removeItem(50);
    EXPECT_EQ(list->selectedIndex(), 50);
    EXPECT_EQ(list->selectedTag(), "tag 07-50");
    EXPECT_EQ(signalled(selected), QList<int>{50});

    list->select(0);
    EXPECT_EQ(list->selectedIndex(), 0);
    list->clearItems();
    EXPECT_EQ(list->selectedIndex(), 0);
    list->addItem("08-1");
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(signalled(selected), (QList<int>{0, 0, 1}));

    // A fill asked for a place its items no longer reach selects the first, once.
    for (const int place : {0, 3}) {
        list->setItems({{{"09-1"}, "09-1"}, {{"09-2"}, "09-2"}}, place);
        EXPECT_EQ(list->selectedIndex(), 1) << place;
        EXPECT_EQ(signalled(selected), QList<int>{1}) << place;
    }
}

TEST_F(ListFixture, EveryWayTheUserMovesTheSelectedItemIsSignalled)
{
    QSignalSpy selected(list, &ui::ListView::currentItemChanged);
    QSignalSpy clicked(list, &ui::ListView::userClicked);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(signalled(selected), QList<int>{2});
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(signalled(selected), QList<int>{60});
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(signalled(selected), QList<int>{1});
    QTest::keyClick(list, Qt::Key_PageDown);
    const QList<int> paged = signalled(selected);
    ASSERT_EQ(paged.size(), 1);
    EXPECT_GT(paged.first(), 2);
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_EQ(signalled(selected), QList<int>{1});
    // Typed letters find the item that begins with them.
    QTest::keyClicks(list, "06");
    EXPECT_EQ(list->selectedTag(), "tag 06-7");
    EXPECT_EQ(signalled(selected).last(), 3);
    // The wheel scrolls and moves nothing.
    QWheelEvent wheel(QPointF(10, 10), list->viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    EXPECT_TRUE(signalled(selected).isEmpty());
    EXPECT_EQ(clicked.count(), 0);

    list->select(1);
    list->scrollToTop();
    selected.clear();
    const QPoint second = list->visualItemRect(list->item(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(signalled(selected), QList<int>{2});
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(list->selectedIndex(), 2);
    // A click on the selected item moves nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    EXPECT_TRUE(signalled(selected).isEmpty());
    EXPECT_EQ(clicked.count(), 2);
}

// The keys move from the item chosen, and the focus coming into the list by Tab keeps it. A list
// with none chosen (none yet, or the choice lost) takes Down, Home and PageUp to its first item (in
// view) and Up, End and PageDown to its last.
TEST_F(ListFixture, TheKeysMoveFromTheItemChosenOrComeFromEitherEnd)
{
    const auto tags = [](int count) {
        std::vector<ui::ListItem> made;
        for (int i = 1; i <= count; ++i)
            made.push_back({{QString("08-%1").arg(i)}, QString("t%1").arg(i)});
        return made;
    };
    list->setItems(tags(60), 5);
    list->scrollToTop();
    const int lastInView = list->indexAt(QPoint(0, list->viewport()->height() - 1)).row() + 1;
    ASSERT_GT(lastInView, 1);
    ASSERT_LT(lastInView, 60);
    enum From { Chosen5, NoneChosen, ChoiceLost };
    const struct Case {
        Qt::Key key;
        From from;
        int to;
    } cases[] = {
        {Qt::Key_Down, Chosen5, 6},           {Qt::Key_Up, Chosen5, 4},        {Qt::Key_Home, Chosen5, 1},
        {Qt::Key_End, Chosen5, 60},           {Qt::Key_Down, NoneChosen, 1},   {Qt::Key_Home, NoneChosen, 1},
        {Qt::Key_PageUp, NoneChosen, 1},      {Qt::Key_Up, NoneChosen, 60},    {Qt::Key_End, NoneChosen, 60},
        {Qt::Key_PageDown, NoneChosen, lastInView}, {Qt::Key_Down, ChoiceLost, 1}, {Qt::Key_End, ChoiceLost, 60},
        {Qt::Key_PageDown, ChoiceLost, lastInView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString()
                     + (c.from == Chosen5 ? " from item 5" : c.from == NoneChosen ? " with none chosen" : " after a choice lost"));
        list->setItems(tags(60), 5);
        if (c.from == NoneChosen)
            list->select(0);
        if (c.from == ChoiceLost) {
            // Shown again with another record at item 5's place.
            std::vector<ui::ListItem> again = tags(60);
            again[4].tag = "t5 gone";
            list->showAgain(std::move(again));
            ASSERT_TRUE(list->choiceLost());
        }
        list->scrollToTop();
        // The focus comes by Tab from the window's last button.
        form->Command2->setFocus();
        QTest::keyClick(form->Command2, Qt::Key_Tab);
        ASSERT_TRUE(list->hasFocus());
        ASSERT_EQ(list->selectedIndex(), c.from == Chosen5 ? 5 : 0);
        QTest::keyClick(list, c.key);
        EXPECT_EQ(list->selectedIndex(), c.to);
    }
}

TEST_F(ListFixture, AWholeListIsSetAtOnce)
{
    QSignalSpy selected(list, &ui::ListView::currentItemChanged);
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    list->select(30);
    std::vector<ui::ListItem> items;
    for (int i = 0; i < 5000; ++i)
        items.push_back({{QString("08-%1").arg(i), "Macho"}, QString("t%1").arg(i)});
    list->setItems(std::move(items));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(list->count(), 5000);
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(list->subItem(4999, 1), "Macho");
    EXPECT_EQ(list->subItem(4999, 2), "");
    EXPECT_EQ(list->tag(5000), "t4999");
    EXPECT_EQ(list->findItem("08-4999"), 5000);
    list->setItems({});
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->selectedIndex(), 0);
    // Each fill is one change of the selected item, at the same position or none.
    EXPECT_EQ(signalled(selected), (QList<int>{30, 1, 0}));
}

TEST_F(ListFixture, ShownAgainTheChoiceStaysOnTheRecordChosenOrOnNone)
{
    const auto items = [](const QStringList& tags) {
        std::vector<ui::ListItem> made;
        for (const QString& tag : tags)
            made.push_back({{tag}, tag});
        return made;
    };
    QSignalSpy selected(list, &ui::ListView::currentItemChanged);
    list->setItems(items({"a", "b", "c"}), 2);
    // Moved: chosen where it stands now.
    list->showAgain(items({"x", "a", "y", "b"}));
    EXPECT_EQ(list->selectedIndex(), 4);
    // Gone: none chosen, though an item stands at its place; the tag stays the choice, lost.
    list->showAgain(items({"x", "a", "y", "z"}));
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_TRUE(list->choiceLost());
    EXPECT_EQ(list->chosenTag(), "b");
    // Shown again still without it, and then with it back.
    list->showAgain(items({"z"}));
    EXPECT_EQ(list->chosenTag(), "b");
    // Taking the focus chooses nothing either.
    list->clearFocus();
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_EQ(list->chosenTag(), "b");
    list->showAgain(items({"z", "b"}));
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_FALSE(list->choiceLost());
    // A choice lost ends with the next one the user or the code makes, or a fill of its own.
    list->showAgain(items({"z"}));
    list->select(1);
    EXPECT_FALSE(list->choiceLost());
    EXPECT_EQ(list->chosenTag(), "z");
    list->showAgain({});
    list->setItems(items({"p", "q"}));
    EXPECT_FALSE(list->choiceLost());
    EXPECT_EQ(list->selectedIndex(), 1);
    // Nothing chosen: the first item is, as a fill chooses it.
    list->clearItems();
    list->showAgain(items({"m", "n"}));
    EXPECT_EQ(list->selectedIndex(), 1);
    // One change signalled for each showing.
    EXPECT_EQ(signalled(selected), (QList<int>{2, 4, 0, 0, 2, 0, 1, 0, 1, 0, 1}));
}

TEST_F(ListFixture, FindItemMatchesTheWholeTextIgnoringCase)
{
    struct Case {
        const char* text;
        bool inSubItems;
        int index;
    };
    const Case cases[] = {
        {"05-22", false, 2},  {"05-2", false, 0},     {"07-59", false, 60},
        {"hembra", false, 0}, {"hembra", true, 2},    {"rojo", true, 2},
        {"MACHO", true, 1},   {"Negr", true, 0},      {"", false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list->findItem(c.text, c.inSubItems), c.index) << c.text;
}

// A column of a format is as wide as its widest value in the list's font, whatever room the list
// has and whatever its font; a column of free text asks for its characters and gives up room,
// down to its caption, when the list is narrow.
// Whether the list's column shows its values and caption whole, as the list paints them.
bool showsWhole(const ui::ListView& list, int column)
{
    return list.columnWidth(column) >= std::max(static_cast<const QAbstractItemView&>(list).sizeHintForColumn(column),
                                                list.header()->sectionSizeHint(column));
}

// Every list's rows hold the ink of their text, capital accents and descenders: the kit's list
// and a window's plain list of Qt's alike.
TEST(ListRows, HoldTheCapitalAccentsOfTheirFont)
{
    QStringList log;
    QPointer<TestForm> form = new TestForm(log);
    auto* list = new ui::ListView(form);
    list->setColumns({{"Nombre", {}, 20}});
    list->addItem("MÉRIDA ÑANDÚ");
    form->layout()->addWidget(list);
    auto* plain = new QListWidget(form);
    plain->addItem("Ñandú 1.Pal");
    form->layout()->addWidget(plain);
    form->show();
    ASSERT_TRUE(ui::testing::waitActive(form));
    const auto holds = [](const QAbstractItemView* view, const QRect& row, const QString& text) {
        // The text's line is centred in its row; its ink lies about the baseline.
        const QFontMetrics metrics(view->font());
        const int baseline = row.top() + (row.height() - metrics.height()) / 2 + metrics.ascent();
        const QRect ink = metrics.tightBoundingRect(text).translated(0, baseline);
        return row.top() <= ink.top() && ink.bottom() <= row.bottom();
    };
    EXPECT_TRUE(holds(list, list->visualItemRect(list->item(1)), "MÉRIDA ÑANDÚ"));
    EXPECT_TRUE(holds(plain, plain->visualItemRect(plain->item(0)), "Ñandú 1.Pal"));
    delete form.data();
}

TEST(ListColumns, FormatsKeepTheirWidthAndFreeTextGivesUpRoom)
{
    ui::ListView list;
    list.setColumns({{"Fecha", {"00/00/0000"}}, {"Nombre", {}, 30}, {"Sexo", {"Macho", "Hembra", "Sin Sexo"}}});
    list.setItems({{{"28/08/2026", "Fulano de Tal", "Sin Sexo"}, "1"}});
    list.resize(700, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(showsWhole(list, c)) << c;
    EXPECT_EQ(list.columnWidth(1), 30 * list.fontMetrics().averageCharWidth());
    const int date = list.columnWidth(0);

    list.resize(200, 200);
    EXPECT_EQ(list.columnWidth(0), date);
    EXPECT_EQ(list.columnWidth(1), list.header()->sectionSizeHint(1));
    EXPECT_TRUE(showsWhole(list, 0) && showsWhole(list, 2));

    QFont larger = list.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    list.setFont(larger);
    EXPECT_GT(list.columnWidth(0), date);
    EXPECT_TRUE(showsWhole(list, 0) && showsWhole(list, 2));
}

TEST(MaskedBox, OnlyWholeDatesTimesOrNothingAreWritten)
{
    struct Case {
        ui::MaskedBox::Kind kind;
        const char* value;
        bool fits;
    };
    const Case cases[] = {
        {ui::MaskedBox::Date, "12/05/2005", true}, {ui::MaskedBox::Date, "", true},
        {ui::MaskedBox::Date, "1/5/2005", false},  {ui::MaskedBox::Date, "12-05-2005", false},
        {ui::MaskedBox::Date, "12/05/05", false},  {ui::MaskedBox::Date, "aa/bb/cccc", false},
        {ui::MaskedBox::Time, "07:30", true},      {ui::MaskedBox::Time, "7:30", false},
        {ui::MaskedBox::Time, "07:30:00", false},  {ui::MaskedBox::Time, "", true},
    };
    for (const Case& c : cases) {
        ui::MaskedBox box(c.kind);
        box.setText(c.kind == ui::MaskedBox::Date ? "01/01/2000" : "00:00");
        const QString before = box.text();
        EXPECT_EQ(box.setText(c.value), c.fits) << c.value;
        EXPECT_EQ(box.text(), c.fits ? (QString(c.value).isEmpty() ? box.emptyText()
                                                                  : QString(c.value))
                                     : before)
            << c.value;
    }
}

TEST(MaskedBox, TheTextReadsAsShown)
{
    QStringList log;
    auto* form = new TestForm(log);
    auto* date = new ui::MaskedBox(ui::MaskedBox::Date, form);
    auto* time = new ui::MaskedBox(ui::MaskedBox::Time, form);
    form->layout()->addWidget(date);
    form->layout()->addWidget(time);
    form->show();
    ASSERT_TRUE(ui::testing::waitActive(form));
    EXPECT_EQ(date->text(), "__/__/____");
    EXPECT_EQ(time->text(), "__:__");
    EXPECT_TRUE(date->isEmpty());

    date->setFocus();
    date->setCursorPosition(0);
    QTest::keyClicks(date, "120");
    EXPECT_EQ(date->text(), "12/0_/____");
    QTest::keyClicks(date, "52005");
    EXPECT_EQ(date->text(), "12/05/2005");
    time->setFocus();
    time->setCursorPosition(0);
    QTest::keyClicks(time, "0930");
    EXPECT_EQ(time->text(), "09:30");
}

TEST(Bars, ToolbarButtonsAreFoundAndReportedByKey)
{
    QStringList log;
    auto* form = new TestForm(log);
    auto* bar = new ui::ToolBar(form);
    form->layout()->addWidget(bar);
    bar->addButton("p1", QIcon(), "Imprimir");
    bar->addButton("p2", QIcon(), "Grabar", "Grabar");
    QSignalSpy clicked(bar, &ui::ToolBar::buttonClicked);
    form->show();
    ASSERT_TRUE(ui::testing::waitActive(form));

    EXPECT_EQ(bar->keys(), (QStringList{"p1", "p2"}));
    EXPECT_EQ(bar->button("p1")->toolTip(), "Imprimir");
    EXPECT_EQ(bar->button("nada"), nullptr);
    EXPECT_EQ(form->findChild<QToolButton*>("p2"), bar->buttonWidget("p2"));

    QTest::mouseClick(bar->buttonWidget("p2"), Qt::LeftButton);
    bar->setEnabled("p1", false);
    EXPECT_FALSE(bar->isEnabled("p1"));
    EXPECT_TRUE(bar->isEnabled("p2"));
    QTest::mouseClick(bar->buttonWidget("p1"), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), "p2");
}

TEST(Bars, StatusPanelsByKeyAndClockPanels)
{
    ui::StatusBar bar;
    bar.addPanel("texto", ui::StatusBar::Text, 200, true);
    bar.addPanel("hora", ui::StatusBar::Time);
    bar.addPanel("fecha", ui::StatusBar::Date);
    bar.setClock([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 41)); });
    bar.panel("texto")->setText("Mantenimiento de Concursos");
    EXPECT_EQ(bar.findChild<QLabel*>("texto")->text(), "Mantenimiento de Concursos");
    EXPECT_EQ(bar.panel("hora")->text(), "09:05");
    EXPECT_EQ(bar.panel("fecha")->text(), "07/03/2024");
    EXPECT_EQ(bar.panel("otro"), nullptr);

    ui::ProgressBar progress;
    progress.setRange(0, 12);
    progress.setProgress(5);
    EXPECT_EQ(progress.value(), 5);
}

// Counts the paints of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST(ProgressBar, RepaintsAtMostEveryFiftyMillisecondsAndShowsTheEnd)
{
    ui::ProgressBar progress;
    progress.resize(200, 20);
    progress.setRange(0, 20000);
    progress.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    QCoreApplication::processEvents();
    PaintCounter counter;
    progress.installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= 20000; ++i)
        progress.setProgress(i);
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(progress.value(), 20000);
    EXPECT_LE(counter.paints, elapsed / 50 + 2);
    EXPECT_GE(counter.paints, 1) << "the last value is painted";
}

TEST(ControlArray, ElementsAreNamedWithTheirIndex)
{
    std::array<QLineEdit*, 3> boxes{new QLineEdit, new QLineEdit, new QLineEdit};
    ui::nameArray(boxes, "Text10");
    EXPECT_EQ(boxes[2]->objectName(), "Text10(2)");
    EXPECT_EQ(ui::arrayName("Option1", 11), "Option1(11)");
    EXPECT_EQ(ui::arrayIndex(boxes[1]), 1);
    boxes[0]->setObjectName("Text10");
    EXPECT_EQ(ui::arrayIndex(boxes[0]), -1);
    boxes[0]->setObjectName("Text10(x)");
    EXPECT_EQ(ui::arrayIndex(boxes[0]), -1);
    qDeleteAll(boxes);
}

TEST(Desktop, DialogsViewersAndProgramsGoThroughTheSeams)
{
    ui::testing::answerOpenFileName("/tmp/reloj.xlsx");
    EXPECT_EQ(ui::getOpenFileName(nullptr, "Abrir", "/tmp", "Hojas (*.xlsx *.xls)"),
              "/tmp/reloj.xlsx");
    EXPECT_EQ(ui::getOpenFileName(nullptr, "Abrir"), "");  // nothing queued: cancelled
    ASSERT_EQ(ui::testing::record().fileDialogs.size(), 2);
    EXPECT_EQ(ui::testing::record().fileDialogs[0].filter, "Hojas (*.xlsx *.xls)");

    EXPECT_TRUE(ui::openDocument("/tmp/listado.pdf"));
    EXPECT_TRUE(ui::startProgram("/opt/app/Carvolin"));
    ui::testing::setStartProgramResult(false);
    EXPECT_FALSE(ui::startProgram("/opt/app/Otro"));
    EXPECT_EQ(ui::testing::record().openedDocuments, QStringList{"/tmp/listado.pdf"});
    EXPECT_EQ(ui::testing::record().startedPrograms,
              (QStringList{"/opt/app/Carvolin", "/opt/app/Otro"}));
}

TEST(Desktop, TheHourglassComesAndGoes)
{
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        ui::Hourglass wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            ui::Hourglass busy(Qt::BusyCursor);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        }
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ui::mousePointer(), Qt::ArrowCursor);
}

}  // namespace
