#include "support/reset.h"

#include "common/variables.h"
#include "platform/print/printer.h"
#include "platform/sheet/workbook.h"
#include "platform/sys/sys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/openers.h"
#include "platform/ui/testing.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

namespace {

// A documents folder of the test's own, so that no test writes into the real home and none
// finds what an earlier test of the same process wrote there.
std::unique_ptr<QTemporaryDir>& documentsFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

std::unique_ptr<QObject>& scope()
{
    static std::unique_ptr<QObject> object;
    return object;
}

}  // namespace

QObject* testScope()
{
    if (!scope())
        scope() = std::make_unique<QObject>();
    return scope().get();
}

void resetAll()
{
    scope().reset();
    vb::setNumberLocale({u',', u'.'});  // Spanish
    sys::resetSeams();
    sys::setClock(QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
    sys::setScreenWidth(1024);
    documentsFolder() = std::make_unique<QTemporaryDir>();
    sys::setDocumentsFolder(documentsFolder()->path());
    sys::setFileOpener([](const QString&) { return true; });  // no viewer opens in a test
    print::resetSeams();
    print::selectTarget(print::Target::Recording);
    sheet::setXlsReader(QStringLiteral(TEST_BIN_DIR "/tarvelin-xls"));  // the built helper
    common::resetVars();
    ui::testing::install();
    ui::setAppTitle(QStringLiteral("Tarvelin"));
    ui::setMainWindow(nullptr);
    QApplication::setQuitOnLastWindowClosed(true);
}

}  // namespace testsupport
