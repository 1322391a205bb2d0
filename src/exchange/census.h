#pragma once
// The census of a year: the pigeons it lists, and the fixed-width file that carries it to the
// club (one column guide, then one 106-character line per pigeon, Windows-1252, CR LF).

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace db { class Database; }

namespace exchange {

// One pigeon of the census as its list shows it; a field without a value is "".
struct CensusItem {
    QString country;  // pais, trimmed, in capitals
    QString ring;     // panilla, trimmed
    QString sex;
    QString colour;
    QString strain;
    QString year;     // paño
    QString state;
    QString type;
};

// The filter texts that mean "no filter"; compared exactly, case included.
inline const QString kAllFilter = QStringLiteral("Todas");

// The census by state, type and year (the texts as the boxes hold them), by year ascending.
// With both filters at "Todas": every pigeon whose year, read as a number, is not after the
// year's leading number, except the dead ones. Otherwise the state and/or type must match and
// the year compares as text. One query. Throws db::Error.
std::vector<CensusItem> censusItems(db::Database& database, const QString& state, const QString& type,
                                    const QString& year);

// True when the pigeons table holds a pigeon.
bool hasPigeons(db::Database& database);

// The configuration's fields a census line carries, as stored ("" when empty).
struct ClubFileOwner {
    QString licence;   // licencia
    QString licence2;  // licencia2
    QString name;      // socio
    QString clubCode;  // cclub
};
ClubFileOwner clubFileOwner(db::Database& config);

// The first line of the file.
QString censusGuide();
// A pigeon's 106-character line: ring 10, licence 5, name 30, club 4, sex 6, colour 15, twenty
// blanks for the parents, "__/__/__", country 3, second licence 5 (blanks when its five
// characters are the first licence's). A control character in a value (CR, LF, a tab) is
// written as a blank, so every pigeon stays one line.
QString lineaCenso(const CensusItem& item, const ClubFileOwner& owner);

// The file's name, "Censo" + year + licence + ".WIN", when the year is four digits and the
// licence holds no path character; otherwise nothing, and error gets the message.
std::optional<QString> censusFileName(const QString& year, const QString& licence, QString* error);

// The folder a destination text names: a bare drive ("A:") its root, a typed folder with or
// without a final "\".
QString censusFolder(const QString& destination);

// Writes the lines, each ended by CR LF, in Windows-1252, to path: into a temporary file in the
// same folder, renamed over path only once complete (an existing file of that name, in any
// letter case, is replaced). progress(n) is told after the n-th line is laid out. False with a
// message for the user when a character has no Windows-1252 byte or the file cannot be
// written; the old file is then left as it was.
bool writeCensusFile(const QString& path, const QStringList& lines, QString* error,
                     const std::function<void(int)>& progress = {});

}  // namespace exchange
