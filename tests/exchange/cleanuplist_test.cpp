// The "*" clean-up's list of the rings it left unchanged, as the user meets it on an 800 x 600
// screen: real message boxes, answered by a click.

#include "exchange/ImpExp.h"
#include "exchange_support.h"
#include "platform/sys/sys.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace exchangetest;

namespace {

class CleanUpList : public ExchangeWindowTest {};

TEST_F(CleanUpList, AHundredThousandRingsLeftFitTheScreenAndAceptarTakesAClick)
{
    // Every race result ring written twice in its race, once with a "*": none can lose its "*".
    constexpr int kRings = 100000;
    db::Database& database = *folder.open();
    database.exec(QStringLiteral(
        "with recursive n(i) as (select 0 union all select i + 1 from n where i + 1 < ?) "
        "insert into coldeta (codigo, anilla) select '1', prefix || '26-' || (700000 + i) "
        "from n cross join (select '' as prefix union all select '*')"),
        {kRings});
    database.exec(QStringLiteral("insert into Palomas (panilla) select distinct anilla from coldeta "
                                 "where anilla not like '*%'"));
    ImpExp* window = show<ImpExp>(QStringLiteral("ImpExp"));
    ASSERT_NE(window, nullptr);
    control<QTabWidget>(window, "TabStrip1")->setCurrentIndex(2);
    runPosted();

    const QRect screen(0, 0, 800, 600);
    sys::setScreenSize(screen.size());
    ui::resetSeams();
    // Each box as it comes up: the long one measured, each answered by a click on Aceptar.
    QRect longBox, aceptar;
    QStringList listed, others;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, testScope(), [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QPushButton* ok = nullptr;
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == u"Aceptar")
                ok = b;
        ASSERT_NE(ok, nullptr);
        if (box->objectName() == u"MsgBoxLong") {
            longBox = box->frameGeometry();
            aceptar = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            const QAbstractItemModel* list = box->findChild<QListView*>("MsgBoxList")->model();
            for (int row = 0; row < list->rowCount(); ++row)
                listed << list->index(row, 0).data().toString();
        } else if (auto* message = qobject_cast<QMessageBox*>(box)) {
            others << message->text();
        }
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    });
    answer.start(20);
    click(control<QPushButton>(window, "Command7"));
    answer.stop();

    ASSERT_EQ(listed.size(), kRings);
    EXPECT_EQ(listed.first(), "*26-700000");
    EXPECT_EQ(listed.last(), "*26-799999");
    EXPECT_TRUE(screen.contains(longBox)) << longBox.width() << " x " << longBox.height();
    EXPECT_TRUE(longBox.contains(aceptar));
    EXPECT_EQ(others, QStringList{"Fin del Proceso"});
    EXPECT_EQ(database.scalar(QStringLiteral("select count(*) from coldeta where anilla like '*%'")).toNumber(),
              kRings);
}

}  // namespace
