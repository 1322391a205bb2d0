#pragma once
// Control arrays: each element of an array of controls is named by the array and its index,
// "Text10(3)", so that tests and the registry find it by name and a shared handler knows its
// index.

#include <QObject>
#include <QString>
#include <array>
#include <cstddef>

namespace ui {

// "Text10(3)".
QString arrayName(const QString& base, int index);

// The index in an element's objectName ("Text10(3)" -> 3); -1 for a name that is no element.
int arrayIndex(const QObject* control);

// Names the elements base(first), base(first + 1), ...
template <class T, std::size_t N>
void nameArray(const std::array<T*, N>& controls, const QString& base, int first = 0)
{
    for (std::size_t i = 0; i < N; ++i)
        if (controls[i])
            controls[i]->setObjectName(arrayName(base, first + int(i)));
}

}  // namespace ui
