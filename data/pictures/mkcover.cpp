// Writes the cover picture the program shows on screens other than 800 pixels wide, and the
// program's icon for the desktop entry.
//
//   mkcover <cover file> <icon file>     (Portada1024.bmp Tarvelin.png)

#include "common/pictures.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    // Drawing needs fonts, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: mkcover <cover file> <icon file>\n", stderr);
        return 2;
    }
    if (!common::coverPicture().save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "mkcover: cannot write %s\n", argv[1]);
        return 1;
    }
    if (!common::programIcon().pixmap(64, 64).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "mkcover: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
