#pragma once
// The reply of the .xls reading helper, the small program that reads a legacy workbook in a
// process of its own (the library that reads the format has memory faults, so it never reads an
// outside file inside the main program). Plain C++: the helper links nothing but that library.
//
// The helper is run as `<program> <file> <most cells of a sheet>` (cells holding a value; of a
// sheet holding more, it writes one more than that and no further) and writes on its standard
// output, integers little-endian:
//   "XLS1"                                          once, first
//   'S' u32 length, name (UTF-8)                    a sheet; the cells after it are its own
//   'C' u32 row, u32 column, u8 kind, value         a cell, row and column from 0; the value is
//                                                   an f64 for kind Number, else u32 length and
//                                                   the text (UTF-8)
//   'E' u8 status                                   once, last
// A reply without its end record, with anything after it, or from a helper that did not exit
// normally is no reply.

#include <cstdint>

namespace sheet::xlsreply {

inline constexpr char magic[] = "XLS1";

enum Tag : char { SheetTag = 'S', CellTag = 'C', EndTag = 'E' };

// What a cell holds; a date or time cell's text is "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or
// "hh:mm:ss".
enum Kind : std::uint8_t { Number = 0, Text = 1, Date = 2, DateTime = 3, Time = 4 };

enum Status : std::uint8_t {
    Read = 0,
    NotReadable = 1,
    TooLarge = 2,  // the helper ran out of memory
};

}  // namespace sheet::xlsreply
