#pragma once
// What the register's two viewers of one pigeon (flights, children) share: the register
// buttons they hand back when they close, and the summary boxes that stand under the words of
// a label written with blanks.

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace reg {

// The register's toolbar buttons that are disabled while a viewer is open.
QStringList viewerButtons();

// Enables or disables those buttons of the register window Palomas1, when it is loaded.
void setViewerButtons(bool enabled);

// A disabled panel whose texts still read as plainly as enabled ones: it shows, it is not used.
void readableWhenDisabled(QWidget* panel);

// A fixed-pitch font for labels whose blanks place their words over boxes.
void useFixedPitch(QWidget* widget);

// Places box under the label's character column, chars characters wide, just below it.
void placeUnder(const QLabel* label, QWidget* box, int column, int chars);

}  // namespace reg
