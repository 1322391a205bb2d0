/*
 * Builds and parses control-array names: arrayName writes "base(index)", arrayIndex reads the
 * index back from an objectName.
 */
#include "platform/ui/controlarray.h"

namespace ui {

QString arrayName(const QString& base, int index)
{
    return base + u'(' + QString::number(index) + u')';
}

int arrayIndex(const QObject* control)
{
    if (!control)
        return -1;
    const QString name = control->objectName();
    const qsizetype open = name.lastIndexOf(u'(');
    if (open <= 0 || !name.endsWith(u')'))
        return -1;
    bool ok = false;
    // For "Text10(3)" open is 6 and the size 9, so mid(7, 1) reads "3"; a negative or non-numeric
    // index gives -1.
    const int index = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

}  // namespace ui
