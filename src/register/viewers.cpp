/*
 * Helpers the register's pigeon viewers share: which pigeon a viewer shows, handing the register
 * window its buttons back when a viewer ends, and a fixed-pitch font with boxes laid under a
 * label's character columns.
 */
#include "register/viewers.h"

#include "common/pigeons.h"
#include "common/shownrow.h"
#include "common/variables.h"
#include "register/Palomas1.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>

namespace registro {

void endViewer()
{
    if (Palomas1* w = ui::findForm<Palomas1>())
        w->enableViewerButtons();
}

ViewedPigeon viewedPigeon(db::Database& database, const common::ShownRow& shown)
{
    // With no row shown, the ring in wclave serves as both the caption ring and the link ring.
    if (shown.isNone()) {
        const QString ring = common::vars().wclave.toText();
        return {ring, ring};
    }
    const std::optional<common::RegisterPigeon> pigeon = common::registerPigeon(database, shown);
    return pigeon ? ViewedPigeon{pigeon->ring, pigeon->linkRing()} : ViewedPigeon{};
}

void useFixedPitch(QWidget* widget)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    widget->setFont(font);
}

void placeUnder(const QLabel* label, QWidget* box, int column, int chars)
{
    const QFontMetrics metrics(label->font());
    // The width is chars zeros plus 8 pixels; the left edge is the width of column blanks less 4,
    // so in a fixed-pitch font column 10 starts where the eleventh character does.
    const int width = metrics.horizontalAdvance(QString(chars, u'0')) + 8;
    box->setGeometry(label->x() + metrics.horizontalAdvance(QString(column, u' ')) - 4,
                     label->y() + label->height() + 2, width, box->sizeHint().height());
}

}  // namespace registro
