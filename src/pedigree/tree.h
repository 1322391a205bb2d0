#pragma once
// The four-generation tree of one pigeon, read from the register. Every box keeps the ring and
// country it shows, so what reads the tree later (history, report, spreadsheet) never cuts a
// ring out of a box's text.

#include <QString>
#include <array>
#include <optional>

namespace db { class Database; }

namespace pedigree {

// One box of the tree: its text as shown, and the ring and country it stands for ("" when the
// box stands for no pigeon).
struct Box {
    QString text;
    QString ring;
    QString country;
};

// Positions in Tree::boxes, numbered as the window's Text1 array: 1 father, 2 mother,
// 3 father's father, 14 father's mother, 4 mother's father, 5 mother's mother, 6..13 the
// great-grandparents by pairs (parents of 3, of 14, of 4, of 5). Element 0 is unused.
enum Position { Father = 1, Mother = 2, FathersFather = 3, MothersFather = 4, MothersMother = 5, FathersMother = 14 };

struct Tree {
    Box pigeon;                    // country, a blank, the ring
    QString sex, strain, colour;   // the pigeon's
    std::array<Box, 15> boxes{};
    QString fatherStrain, fatherColour;
    QString motherStrain, motherColour;
    QString observations;          // pobserv as stored ("" when Null)
};

// The pedigree box's ring rule on what was typed (year, "-", the number as typed).
QString normaliseRing(const QString& typed);

// The register's pigeon of the ring (common::registerRowSql: letter case and blanks around it
// ignored; of several, the first stored), with its tree. A parent or grandparent is the
// register's pigeon of its ring too; an empty ring is never found. Nothing when the ring is not
// in the register.
//  - parents' boxes: the record's paisp/paism, "-", ppadre/pmadre, trimmed ("-" when neither);
//  - grandparents: "country ring", the country taken from the grandparent's own record when it
//    is found and otherwise from the parent's record (paisp for a father, paism for a mother);
//    the father's father always takes the father's paisp; both boxes of a parent not found are
//    empty;
//  - great-grandparents: "paisp ppadre" / "paism pmadre" of the grandparent's record, or one
//    blank each when it is not found.
std::optional<Tree> lookUp(db::Database& database, const QString& ring);

}  // namespace pedigree
