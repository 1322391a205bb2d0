#include "platform/sys/sys.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStorageInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sys {

namespace {

struct Seams {
    QString programFolder;
    QString documentsFolder;
    QDateTime clock;
    int screenWidth = 0;
    QSize screenSize;
    FileOpener opener;
};

Seams& seams()
{
    static Seams s;
    return s;
}

QString withoutFinalSeparator(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString join(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The entry of folder named part: the exact name when it exists, else the first one equal to
// it ignoring case, else part itself.
QString entryName(const QString& folder, const QString& part)
{
    if (QFileInfo::exists(join(folder, part)))
        return part;
    const QStringList entries = QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return part;
}

// A path whose last name is found in any case within its folder.
QString resolve(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return findFile(QString(), path);
    return findFile(slash == 0 ? QStringLiteral("/") : path.left(slash), path.mid(slash + 1));
}

bool isDriveLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

}  // namespace

QString programFolder()
{
    const QString& folder = seams().programFolder;
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void setProgramFolder(const QString& folder)
{
    seams().programFolder = withoutFinalSeparator(folder);
}

QString localPath(const QString& typed)
{
    QString path = typed;
    path.replace(u'\\', u'/');
    if (path.size() < 2 || path[1] != u':' || !isDriveLetter(path[0]))
        return path;
    const QString base = driveFolder(path[0]);
    qsizetype rest = 2;
    while (rest < path.size() && path[rest] == u'/')
        ++rest;
    return rest == path.size() ? base : base + u'/' + path.mid(rest);
}

QString driveFolder(QChar letter)
{
    const QChar upper = letter.toUpper();
    if (upper == u'C')
        return QDir::homePath();
    return programFolder() + QStringLiteral("/Unidades/") + upper;
}

bool driveReady(QChar letter)
{
    return QFileInfo(driveFolder(letter)).isDir();
}

bool hasFinalSeparator(const QString& text)
{
    return text.endsWith(u'\\') || text.endsWith(u'/');
}

QString findFile(const QString& folder, const QString& name)
{
    QString path = folder;
    const QStringList parts = QString(name).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts)
        path = join(path, entryName(path, part));
    return parts.isEmpty() ? join(folder, name) : path;
}

bool fileExists(const QString& folder, const QString& name)
{
    return QFileInfo::exists(findFile(folder, name));
}

bool copyFile(const QString& source, const QString& target, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString from = resolve(source);
    if (!QFileInfo(from).isFile())
        return fail(QStringLiteral("No se encuentra el archivo %1.").arg(source));
    const QString to = resolve(target);
    const QString folder = QFileInfo(to).path();
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("No existe la carpeta %1.").arg(folder));

    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("No se puede leer el archivo %1.").arg(from));
    // The data goes to a temporary file beside the target, renamed over it only when whole.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("No se puede escribir el archivo %1.").arg(to));
    // A write that fails on a disk without room for the file says so: the user can free some.
    const auto notWritten = [&] {
        const qint64 room = QStorageInfo(folder).bytesAvailable();  // -1 when the system does not tell
        const bool full = out.error() == QFileDevice::ResourceError || (room >= 0 && room < in.size());
        out.cancelWriting();
        return fail(full ? QStringLiteral("No queda espacio en el disco de la carpeta %1.").arg(QFileInfo(folder).fileName())
                         : QStringLiteral("No se puede escribir el archivo %1.").arg(to));
    };
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) {
            out.cancelWriting();
            return fail(QStringLiteral("No se puede leer el archivo %1.").arg(from));
        }
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            return notWritten();
    }
    if (!out.commit())
        return notWritten();
    QFile::setPermissions(to, in.permissions());
    return true;
}

bool deleteFile(const QString& path)
{
    return QFile::remove(resolve(path));
}

QString stagingPath(const QString& target)
{
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".~") + info.fileName());
}

void removeStaging(const QString& folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral(".~*"), QStringLiteral("..~*")},
                                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries)
        QFile::remove(entry.filePath());
}

bool replaceFile(const QString& from, const QString& to, QString* error)
{
    // The content first, then the name: no power cut can give the new name to a half-written file.
    if (const int file = ::open(QFile::encodeName(from).constData(), O_RDONLY); file >= 0) {
        ::fsync(file);
        ::close(file);
    }
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The rename is in the folder's own data: sync it, or a power cut may bring the old name back.
    const int folder = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

QString someOf(const QStringList& names, const QString& separator)
{
    QString text = names.mid(0, kNamed).join(separator);
    if (names.size() > kNamed)
        text += QStringLiteral(" y %1 más").arg(names.size() - kNamed);
    return text;
}

QString withWholeList(const QString& shown, const QString& whole, const QString& path)
{
    if (shown == whole || path.isEmpty())
        return shown;
    QString why;
    if (!writeTextFile(path, whole + u'\n', &why))
        return shown + QStringLiteral("\nNo se ha podido guardar la lista entera en %1: %2").arg(path, why);
    return shown + QStringLiteral("\nLa lista entera está en %1").arg(path);
}

bool writeTextFile(const QString& path, const QString& text, QString* error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool folderExists(const QString& path)
{
    return QFileInfo(resolve(withoutFinalSeparator(path))).isDir();
}

bool makeFolder(const QString& path)
{
    return QDir().mkpath(path);
}

QString documentsFolder()
{
    QString folder = seams().documentsFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    return folder;
}

void setDocumentsFolder(const QString& folder)
{
    seams().documentsFolder = withoutFinalSeparator(folder);
}

namespace {

// How long the desktop may take to say which application it sets for a file type.
constexpr int kQueryBoundMs = 5000;

// The lists that name the desktop's applications for file types: the configuration folders'
// mimeapps.list, and every list of the data folders' "applications" folders (desktop entries,
// mimeapps.list, defaults.list, mimeinfo.cache), as the XDG base directories give them.
QStringList applicationLists()
{
    QStringList lists;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << folder + QStringLiteral("/mimeapps.list");
    const QStringList kinds = {QStringLiteral("*.desktop"), QStringLiteral("*.list"), QStringLiteral("*.cache")};
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        for (QDirIterator it(folder, kinds, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            lists << it.next();
    return lists;
}

// Whether any of the desktop's lists names the file type: a desktop entry's MimeType, or a
// default or an association (a line of its own, "type=application.desktop"). When none does,
// no application is registered for the type on any desktop, and nothing need be asked; the
// lists are small files read in a few milliseconds.
bool anyApplicationNames(const QString& mimeType)
{
    const QByteArray type = mimeType.toUtf8();
    const auto names = [&](const QByteArray& text) {
        for (qsizetype at = text.indexOf(type); at >= 0; at = text.indexOf(type, at + 1)) {
            const char before = at > 0 ? text[at - 1] : '\n';
            const qsizetype after = at + type.size();
            const char next = after < text.size() ? text[after] : '\n';
            if ((before == '=' || before == ';' || before == '\n')
                && (next == ';' || next == '=' || next == '\n' || next == '\r'))
                return true;
        }
        return false;
    };
    for (const QString& list : applicationLists()) {
        QFile file(list);
        if (file.size() < (1 << 20) && file.open(QIODevice::ReadOnly) && names(file.readAll()))
            return true;
    }
    return false;
}

// The desktop file of the application set for the file type, "" for none.
QString defaultApplication(const QString& xdgMime, const QString& mimeType)
{
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(kQueryBoundMs)) {
        query.kill();
        query.waitForFinished(1000);
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

}  // namespace

bool openInDesktop(const QString& path)
{
    if (const FileOpener& opener = seams().opener)
        return opener(path);
    const QString file = QFileInfo(path).absoluteFilePath();
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    // Without an application for the type the desktop's opener tries every way it knows, a
    // browser among them, for seconds on a busy machine before it gives up: it is started only
    // when the desktop sets an application for the type, and then not waited for (it may stay
    // in front of the application until that closes).
    const QString type = QMimeDatabase().mimeTypeForFile(file).name();
    if (!anyApplicationNames(type))
        return false;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty() || defaultApplication(xdgMime, type).isEmpty())
        return false;
    QProcess opener;
    opener.setProgram(xdgOpen);
    opener.setArguments({file});
    opener.setStandardInputFile(QProcess::nullDevice());
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    return opener.startDetached();
}

void setFileOpener(FileOpener opener)
{
    seams().opener = std::move(opener);
}

QDate today()
{
    return now().date();
}

QDateTime now()
{
    const QDateTime& fixed = seams().clock;
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

void setClock(const QDateTime& fixed)
{
    seams().clock = fixed;
}

int screenWidth()
{
    if (seams().screenWidth > 0)
        return seams().screenWidth;
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->geometry().width() : 0;
}

void setScreenWidth(int width)
{
    seams().screenWidth = width;
}

QRect availableScreen()
{
    if (!seams().screenSize.isEmpty())
        return QRect(QPoint(0, 0), seams().screenSize);
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->availableGeometry() : QRect();
}

void setScreenSize(const QSize& size)
{
    seams().screenSize = size;
    seams().screenWidth = size.width();
}

void resetSeams()
{
    seams() = Seams();
}

}  // namespace sys
