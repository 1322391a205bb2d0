#pragma once
// The club's race file as the club's program writes it: single-byte Windows text, one race
// header and one fixed-column line per pigeon of every member. The reader cuts fields only;
// what they mean to the loft is decided by the import (clubimport.h).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace exchange {

// Line 1, column 5 "G" or "g": pigeon lines start with a five-character race code; anything
// else: four characters, every later column one place further left.
enum class ClubLayout { Long, Short };

// Line 2. Every field trimmed except the two coordinates, which keep all ten characters.
struct ClubHeader {
    QString codigo;     // race code, columns 1-5
    QString suelta;     // release point, 6-35
    QString fsuelta;    // release date "dd/mm/yyyy", 36-45
    QString dias;       // 46-47
    QString ordenada;   // northing, 48-57, untrimmed
    QString abcisa;     // easting, 58-67, untrimmed
    QString hsuelta;    // 68-72
    QString huso;       // 73-74
    QString amanecer;   // 75-79
    QString atardecer;  // 80-84
    QString club;       // pigeons in the club release, 86-89
    QString tcesta;     // 90-94
    QString rmarcha;    // 95-99
    QString feder;      // pigeons in the federation release, 100-103
    QString provincia;  // 104-128
};

// Line 4 onwards, every field trimmed.
struct ClubLine {
    QString codigo;        // race code
    QString socio;         // owner's licence
    QString anilla;        // ring as written
    QString comprobacion;  // arrival "hh:mm:ss"; "00:00:00" is not clocked
    QString dia;           // day of arrival
    QString desviacion;
    QString enviadas;      // pigeons the owner sent
    QString pais;
    QString puesto;        // club placing, taken when clasificada is "S"
    QString clasificada;
    QString orden;         // order in the owner's loft
};

// A character below 0x20, DEL or a C1 control (one of the bytes code page 1252 leaves unassigned)
// inside a field of line 2 or of a pigeon line: no club writes one, and stored it would make a
// ring or a name that looks like another.
struct ControlCharacter {
    int line = 0;    // from 1
    int column = 0;  // from 1
    int code = 0;
};

// A pigeon line that stops inside a field a result needs (the race code, the licence, the ring,
// the arrival), wherever it stands: that field would be stored cut. The last line, with no line
// end after it, is where a file cut short in copying stops. A line that stops among the later
// fields is read as a short line, and a line of blanks (any but an unended last one) as a line
// with every field empty.
struct CutLine {
    int line = 0;    // from 1
    int length = 0;  // characters the line has
    QString field;   // the field the line stops in, as the messages name it
    int first = 0;   // that field's columns
    int last = 0;
    bool fileEnd = false;  // the last line, with no line end: the file stops inside it
};

struct ClubFile {
    int lineCount = 0;
    ClubLayout layout = ClubLayout::Short;
    ClubHeader header;
    std::vector<ClubLine> lines;  // from line 4 to the last, blank lines included
    std::optional<ControlCharacter> control;  // the first one, line by line
    bool utf16 = false;  // the bytes are UTF-16 text (a byte-order mark, or a NUL in the first two bytes)
    // The bytes are UTF-8 text with characters past ASCII: its mark followed by any such byte, or
    // such bytes that all form UTF-8 sequences. The mark before plain ASCII is skipped and read.
    bool utf8 = false;
    int loneLineFeed = 0;  // the line of the first LF without a CR before it, 0 with none
    std::optional<CutLine> cut;  // the first one
};

// The text lines of single-byte Windows (code page 1252) bytes: CR LF or a lone CR ends a
// line, a lone LF stays in its line; a line end after the last line starts no further line.
QStringList clubTextLines(const QByteArray& bytes);

// The fields of a whole file (line 3 is not read). Lines missing from the end of a short file
// give empty fields; whether a file has enough lines is the import's judgement (lineCount).
ClubFile readClubFile(const QByteArray& bytes);

}  // namespace exchange
