#pragma once
// Files, folders, clock and screen, with the Windows habits the program expects: a program
// folder, drive letters, and file names found in any letter case.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace sys {

// The executable's folder (no trailing "/"); tests point it elsewhere.
QString programFolder();
void setProgramFolder(const QString& folder);

// A path of the Windows program written with "\" and a drive letter, made a local path:
// "C:\x" -> ~/x, another letter X -> <program folder>/Unidades/X/..., an absolute Linux path
// as it is, "\" turned into "/". Empty for an empty text.
QString localPath(const QString& typed);
// The folder standing for drive letter X ("A".."Z" but "C"): <program folder>/Unidades/X.
QString driveFolder(QChar letter);
// A drive is ready when its folder exists.
bool driveReady(QChar letter);
// True when the text ends in "\" or "/".
bool hasFinalSeparator(const QString& text);

// The file in folder whose name equals name in any letter case; folder + "/" + name when none.
QString findFile(const QString& folder, const QString& name);
bool fileExists(const QString& folder, const QString& name);
// Copies with overwrite through a temporary file in the target folder and a rename; when a
// file with the target's name in another case exists, it is replaced and keeps its name.
bool copyFile(const QString& source, const QString& target, QString* error = nullptr);
bool deleteFile(const QString& path);
bool folderExists(const QString& path);
bool makeFolder(const QString& path);

// The documents folder (made when missing): filled workbooks and PDF listings go there.
QString documentsFolder();
void setDocumentsFolder(const QString& folder);  // tests

// The clock seam: today's date and the current time.
QDate today();
QDateTime now();
void setClock(const QDateTime& fixed);  // an invalid QDateTime gives the real clock back

// The screen width seam, in pixels.
int screenWidth();
void setScreenWidth(int width);  // 0 gives the real screen back

// Puts every seam of this module back to its real default.
void resetSeams();

}  // namespace sys
