#pragma once
// The pedigree spreadsheet: a copy of the template "Pedigri Paloma.xlsx" of the program folder,
// filled with the fancier's address, the tree shown and its flight history, saved in the
// documents folder and opened in the desktop's spreadsheet program. The template never changes.

#include "pedigree/history.h"
#include "pedigree/tree.h"

#include <QString>

namespace pedigree {

inline constexpr auto kTemplateName = "Pedigri Paloma.xlsx";

// What the window shows, as it shows it.
struct SheetInput {
    Tree shown;               // boxes and labels as shown; shown.pigeon.text is the ring box's text
    QString km;               // the total box's text ("" while the history is hidden)
    const History* history;   // the history of the pigeon shown, or null when the list holds none
    QString observations;     // the observations of the pigeon shown
};

// Fills the template at templatePath and writes the filled copy to target (through a temporary
// file beside it, renamed at the end: a failure leaves no file). Sheet "Hoja1" takes the address
// and the tree, sheet "Hoja2" the history from row 7 on when there is one with rows. False, with a
// text for the user, when the template cannot be read, lacks a sheet, or the copy cannot be written.
bool fillSheet(const QString& templatePath, const QString& target, const SheetInput& input, QString* error);

// The whole button but the opening: the template of the program folder filled into a new file of
// the documents folder. Returns the file written, "" on failure (error then says why).
QString excelp(const SheetInput& input, QString* error);

}  // namespace pedigree
