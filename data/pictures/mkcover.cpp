// Writes the cover picture the program shows on screens other than 800 pixels wide.
//
//   mkcover <output file>     (Portada1024.bmp)

#include "shell/pictures.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    // Drawing needs fonts, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: mkcover <output file>\n", stderr);
        return 2;
    }
    if (!shell::coverPicture().save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "mkcover: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
