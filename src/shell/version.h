#pragma once
// The program's version: major, minor and revision, shown in the main window's caption.

#include <QString>

namespace shell {

inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRevision = 1;

// "3.1.1".
inline QString versionText()
{
    return QString::number(kVersionMajor) + u'.' + QString::number(kVersionMinor) + u'.'
        + QString::number(kVersionRevision);
}

}  // namespace shell
