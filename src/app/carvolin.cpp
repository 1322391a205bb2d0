// The update installer: Spanish texts for Qt's own dialogs, then its one window; closing the
// window ends the program.

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"
#include "updater/version3.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Carvolin"));
    ui::setAppTitle(QStringLiteral("Carvolin"));

    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    auto* window = ui::load<version3>();
    QObject::connect(window, &QObject::destroyed, &app, &QApplication::quit);
    window->show();
    return QApplication::exec();
}
