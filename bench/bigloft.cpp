// Lays the benchmarks' big loft into a program folder, to try the program as the owner of a
// twenty-year loft would: `bigloft FOLDER`, then run the program with FOLDER as its folder.
// Not a benchmark: it only writes FOLDER/Datos.

#include "support/loft.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: bigloft FOLDER\n");
        return 2;
    }
    const QString target = QDir(args.at(1)).absolutePath();
    if (QDir(target).exists(QStringLiteral("Datos"))) {
        std::fprintf(stderr, "%s/Datos exists; not overwritten\n", qPrintable(target));
        return 1;
    }
    bench::bigLoft().copyTo(target);
    std::printf("%s/Datos\n", qPrintable(target));
    return 0;
}
