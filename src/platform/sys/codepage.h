#pragma once
// The single-byte Windows code page 1252, the text encoding of the files exchanged with the
// club's programs.

#include <QChar>

namespace sys {

// The character a byte stands for. The five bytes the code page leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) give the C1 control of the same value, so that any file reads whole.
QChar fromWindows1252(unsigned char byte);

// The byte of a character; -1 when the code page has none for it. The C1 controls have none:
// a file written never holds an unassigned byte.
int toWindows1252(QChar c);

}  // namespace sys
