#pragma once
// A program folder of its own for one test: a temporary directory with a Datos folder holding
// fresh copies of the shipped databases, set as the program folder.

#include "platform/db/database.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

class ProgramFolder {
public:
    enum Databases { None, PalomarOnly, Both };
    explicit ProgramFolder(Databases databases = Both);

    QString path() const { return m_dir.path(); }
    QString datos() const { return m_dir.filePath(QStringLiteral("Datos")); }
    QString file(const QString& relative) const { return m_dir.filePath(relative); }

    // Opens Palomar.mdb (and ortoocaso.mdb when present) and puts the handles and paths into
    // vars(), as start-up does.
    std::shared_ptr<db::Database> open();

private:
    QTemporaryDir m_dir;
};

// The shipped empty database copied into a file, opened.
std::shared_ptr<db::Database> freshPalomar(const QString& path);

}  // namespace testsupport
