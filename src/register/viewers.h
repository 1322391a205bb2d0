#pragma once
// What the register's two viewers of one pigeon (flights, children) share: the register
// buttons they hand back when they close, and the summary boxes that stand under the words of
// a label written with blanks.

#include <QString>

class QLabel;
class QWidget;
namespace db { class Database; }
namespace common { struct ShownRow; }

namespace registro {

// The pigeon a viewer is opened for: its ring (for the caption) and the ring whose links it owns
// (common::RegisterPigeon::linkRing; "" for none), which the viewer lists.
struct ViewedPigeon {
    QString ring;
    QString linkRing;
};
// The pigeon of the Palomas row (nothing when it no longer holds it); no row: the ring in wclave,
// as a ring names its pigeon.
ViewedPigeon viewedPigeon(db::Database& database, const common::ShownRow& shown);

// Gives the register window, when it is loaded, the buttons it disabled for the viewer.
void endViewer();

// A fixed-pitch font for labels whose blanks place their words over boxes.
void useFixedPitch(QWidget* widget);

// Places box under the label's character column, chars characters wide, just below it.
void placeUnder(const QLabel* label, QWidget* box, int column, int chars);

}  // namespace registro
