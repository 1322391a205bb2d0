#pragma once
// The list search: select the first entry of a window's list whose text equals a text (letter
// case ignored), or tell the user there is none and keep the entry selected before. Each window
// that finds in its list calls the variant that fits it.

#include "common/BuscaA.h"

#include <QString>

class QLineEdit;
class QWidget;
namespace db { class Database; }
namespace ui { class ListView; }

namespace common {

// The search itself. On success the found entry becomes the only selected one and is scrolled
// into view; on failure notFound is shown (information icon, the program's title) and the entry
// selected before is selected again. The list gets the focus either way. With inSubItems an
// entry matches when one of its sub-items' texts equals the text.
bool buscalista(ui::ListView* list, const QString& text, const QString& notFound, bool inSubItems = false);

// A window's own find panel: `wbusok` cleared, `wbusca` the box's text, the search, then the
// panel hidden and the list focused (the register, the picker, the results desk, the pairs,
// the best-pigeon listing with inSubItems).
bool buscaPanel(ui::ListView* list, QLineEdit* box, QWidget* panel, const QString& notFound,
                bool inSubItems = false);

// Behind the find dialog (basketing, the colour table): `pidebusca`, then the search of
// `wbusca` when the dialog was accepted with something to find; the list gets the focus in
// every case. Returns whether an entry was found.
bool buscaDialogo(QWidget* caller, ui::ListView* list, const QString& notFound,
                  BuscaMode mode = BuscaMode::Ring, const QString& title = {}, const QString& label = {});

// The release points' find: the first release point (in name order) whose name begins with the
// box's trimmed text is searched in the list; "No se ha encontrado" when there is none or the
// list lacks it. The panel is hidden only when found; the find markers are left alone.
bool buscaSuelta(db::Database& database, ui::ListView* list, QLineEdit* box, QWidget* panel);

}  // namespace common
