#pragma once
// The text of a PDF the program printed (Qt's writer: Type0 fonts with a ToUnicode map, one
// text object per printed piece), as lines: the pieces on one baseline, left to right, page
// after page. Enough to read a listing back; not a reader of PDFs at large.

#include <QByteArray>
#include <QStringList>

QStringList pdfLines(const QByteArray& file);
