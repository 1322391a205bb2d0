#pragma once
// The pedigree printed as text lines on the system printer, with the flight history on a page
// of its own after it.

#include "pedigree/history.h"
#include "pedigree/tree.h"

namespace print { class Printer; }

namespace pedigree {

// The fancier's details the printout's heading shows, as stored in the configuration record.
struct LoftHeading {
    QString socio, calle, telefono, provincia;
};

// Prints the tree in the vertical order the window shows it (boxes level with each other go
// from left to right): great-grandparents after 80 blanks, grandparents after 60, parents after
// 30 with their strain and colour under them, the pigeon after 5 blanks in 12 points with its
// sex, strain and colour; an empty line after each box. When history is not empty a new page
// follows with the printed history (shown: the ring box's text). Returns what endDoc returns.
bool imppedig(print::Printer& printer, const Tree& tree, const LoftHeading& loft,
              const std::vector<Flight>& history = {});

}  // namespace pedigree
