#pragma once
// What the fuzz targets share: Qt kept quiet, files of the source tree and a loft database made
// from the shipped schema. Packages are made with the sheet tests' helpers.

#include "platform/db/database.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace fuzzsupport {

// Qt's complaints about the inputs (a seek past the end, a bad zip) would drown the fuzzer's output.
inline void quietQt()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// A file of the source tree, by its path from the top; a missing one stops the target.
inline QByteArray sourceFile(const char* path)
{
    QFile file(QStringLiteral(TARVELIN_SOURCE_DIR "/") + QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

// A new loft database of the shipped schema in the temporary folder, named for the target and
// the process. Nothing in it needs to survive a crash; the disk would set the pace otherwise.
inline std::shared_ptr<db::Database> freshLoft(const QString& target)
{
    const QString path = QDir::temp().filePath(QStringLiteral("%1_%2.mdb").arg(target).arg(getpid()));
    QFile::remove(path);
    auto d = db::Database::open(path, true);
    d->exec(QStringLiteral("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;"));
    d->exec(QString::fromUtf8(sourceFile("data/palomar.sql")));
    return d;
}

}  // namespace fuzzsupport
