#include "support/reset.h"

#include "common/variables.h"
#include "platform/print/printer.h"
#include "platform/sheet/workbook.h"
#include "platform/sys/sys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testing.h"
#include "platform/vb/vb.h"

#include <QTemporaryDir>

namespace testsupport {

namespace {

// One documents folder per test process, so that no test writes into the real home.
QString documentsFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

}  // namespace

void resetAll()
{
    vb::setNumberLocale({u',', u'.'});  // Spanish
    sys::resetSeams();
    sys::setClock(QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
    sys::setScreenWidth(1024);
    sys::setDocumentsFolder(documentsFolder());
    sys::setFileOpener([](const QString&) { return true; });  // no viewer opens in a test
    print::resetSeams();
    print::selectTarget(print::Target::Recording);
    sheet::setXlsReader(QStringLiteral(TEST_BIN_DIR "/tarvelin-xls"));  // the built helper
    common::resetVars();
    ui::testing::install();
    ui::setAppTitle(QStringLiteral("Tarvelin"));
}

}  // namespace testsupport
