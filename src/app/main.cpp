// The main program: Spanish texts for Qt's own dialogs, the main window and its start-up, then
// the event loop.

#include "platform/sheet/workbook.h"
#include "platform/ui/application.h"
#include "platform/ui/windows.h"
#include "platform/sys/filelock.h"
#include "platform/sys/sys.h"
#include "shell/MDIPalomas.h"
#include "common/pictures.h"
#include "shell/startupsteps.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvelin"));
    QApplication::setWindowIcon(common::programIcon());
    // The helper that reads .xls workbooks is installed beside the program.
    sheet::setXlsReader(QApplication::applicationDirPath() + QStringLiteral("/tarvelin-xls"));

    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // One copy at a time on a loft; a second start is told so and ends, the first goes on.
    const auto loft = shell::holdLoft(sys::programFolder());
    if (!loft)
        return 0;

    auto* window = new MDIPalomas;
    if (!window->arranque()) {
        // The start-up ended the program: every window closes, the newest first.
        ui::closeAllForms();
        delete window;
        return 0;
    }
    window->mostrar();
    const int code = QApplication::exec();
    delete window;
    return code;
}
