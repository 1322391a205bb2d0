#pragma once
// The program's own pictures, drawn here: the main window's background, the cover picture
// written to Portada1024.bmp, the program's icon and the toolbar's icons.

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

namespace common {

// The main window's background colour (red 191, green 175, blue 157).
QColor backgroundColour();

// The built-in background picture of the main window.
QImage backgroundPicture();

// The cover picture, 1024 by 768; the build writes it as Portada1024.bmp.
QImage coverPicture();

// The program's icon: a pigeon in flight on a round badge.
QIcon programIcon();

// The icon of a toolbar button by its key ("boton1" .. "boton12"); a generic one otherwise.
QIcon toolbarIcon(const QString& key);

}  // namespace common
