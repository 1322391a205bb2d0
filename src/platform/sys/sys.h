#pragma once
// Files, folders, clock and screen as the program's rules use them: a program folder, drive
// letters in typed paths, and file names found in any letter case.

#include <QDate>
#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

namespace sys {

// The executable's folder (no trailing "/"); tests point it elsewhere.
QString programFolder();
void setProgramFolder(const QString& folder);

// A path written with "\" and a drive letter, as users type it, made a local path:
// "C:\x" -> ~/x, "C:" or "C:\" -> ~, another letter X -> <program folder>/Unidades/X/..., an
// absolute Linux path as it is, a relative one stays relative; "\" turned into "/". Empty for
// an empty text.
QString localPath(const QString& typed);
// The folder standing for drive letter X: <program folder>/Unidades/X (X upper-cased); "C" is
// the home folder.
QString driveFolder(QChar letter);
// A drive is ready when its folder exists.
bool driveReady(QChar letter);
// True when the text ends in "\" or "/".
bool hasFinalSeparator(const QString& text);

// The file in folder whose name equals name in any letter case: the exact name first, else the
// first entry (by name) equal to it ignoring case; folder + "/" + name when none. A name with
// "/" is found part by part ("Datos/palomar.mdb").
QString findFile(const QString& folder, const QString& name);
bool fileExists(const QString& folder, const QString& name);
// Copies with overwrite through a temporary file in the target folder and a rename; when a
// file with the target's name in another case exists, it is replaced and keeps its name. The
// source is found in any case too; the target gets the source's permissions. On failure the
// old target is untouched and error gets a text for the user.
bool copyFile(const QString& source, const QString& target, QString* error = nullptr);
// Deletes the file, its name found in any case; false when there was none or it stayed.
bool deleteFile(const QString& path);

// A file made beside target to take its place whole once it is complete: ".~" and target's
// name, in target's folder.
QString stagingPath(const QString& target);
// Removes what a process cut off while making such files left in folder: every file whose name
// begins with ".~", or with "..~" (what the database layer writes beside one).
void removeStaging(const QString& folder);
// Renames from over to in one step, and makes the new name last through a power cut (the
// folder is synced). On failure to is untouched and error gets a text for the log.
bool replaceFile(const QString& from, const QString& to, QString* error = nullptr);
bool folderExists(const QString& path);
bool makeFolder(const QString& path);  // with its parents; true when it exists afterwards

// A list named in a message, kept short for thousands of entries: its first kNamed, then how
// many more ("24-7, AB-12 y 3 más").
constexpr int kNamed = 10;
QString someOf(const QStringList& names, const QString& separator = QStringLiteral(", "));
// A message whose lists may be cut (someOf) and the same message with every list whole: when the
// two differ, the whole one is written into the file at path and the message says where, so that
// nothing named is lost (or why it could not be written).
QString withWholeList(const QString& shown, const QString& whole, const QString& path);
// Writes text into the file at path, in UTF-8, whole or not at all (what the file held stays on
// a failure). False, with a text for the user in error, when it could not.
bool writeTextFile(const QString& path, const QString& text, QString* error = nullptr);

// The documents folder (made when missing): filled workbooks and PDF listings go there.
QString documentsFolder();
void setDocumentsFolder(const QString& folder);  // tests

// Opens a file in the desktop's application for its type, without waiting for it: true when
// the desktop sets an application for the type (xdg-mime) and its opener (xdg-open) started;
// false at once when none is set, so that the caller tells the user where the file is. Tests
// replace the opener so that no viewer starts.
using FileOpener = std::function<bool(const QString& path)>;
bool openInDesktop(const QString& path);
void setFileOpener(FileOpener opener);  // an empty function gives the desktop back

// The clock seam: today's date and the current time.
QDate today();
QDateTime now();
void setClock(const QDateTime& fixed);  // an invalid QDateTime gives the real clock back

// The screen seam, in pixels: the screen's width, and the area windows may take (the screen
// less the desktop's own panels).
int screenWidth();
void setScreenWidth(int width);  // 0 gives the real screen back
QRect availableScreen();
void setScreenSize(const QSize& size);  // the whole screen is available; an empty size gives the real one back

// Puts every seam of this module back to its real default.
void resetSeams();

}  // namespace sys
