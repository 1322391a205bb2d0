/*
 * Turns the loft's pigeons into a club census file. censusItems reads the pigeons with a query
 * that depends on the filters, and clubFileOwner reads the owner fields from the configuration.
 * lineaCenso lays out one fixed-width line per pigeon, and censusGuide gives the line that heads
 * the file. censusFileName and censusFolder validate the file name and clean up the folder.
 * writeCensusFile encodes the lines to Windows-1252 bytes and writes them through QSaveFile.
 */
#include "exchange/census.h"

#include "common/printing.h"
#include "platform/db/database.h"
#include "platform/sys/codepage.h"
#include "platform/sys/sys.h"
#include "platform/vb/vb.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QRegularExpression>

namespace exchange {

namespace {

// Ends in "where " so the filter can be appended. The column order is the field order of
// CensusItem, and "paño" is quoted because of its ñ.
const QString kColumns = QStringLiteral(
    "select pais, panilla, psexo, pcolor, pestirpe, \"paño\", pestado, ptipo from Palomas where ");
// Ties in the year keep the table's order.
const QString kOrder = QStringLiteral(" order by \"paño\", rowid");

// A field of the fixed-width line: a character that would break the line or its columns (a
// line break, a tab, any other control character) is written as a blank.
QString censusField(const QString& value, int width)
{
    QString text = value;
    // Only control characters and line or paragraph separators are replaced; every other
    // character, including ordinary spaces, is kept before common::field fits the text to the
    // width.
    for (QChar& c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            c = u' ';
    }
    return common::field(text, width);
}

}  // namespace

std::vector<CensusItem> censusItems(db::Database& database, const QString& state, const QString& type,
                                    const QString& year)
{
    QString where;
    db::Params params;
    // One branch for each combination of the two filters being "Todas".
    if (state == kAllFilter && type == kAllFilter) {
        // The only case that reads the year as a number and leaves the dead out.
        where = QStringLiteral("val(\"paño\") <= ? and pestado <> 'Muerta'");
        // vb::Val turns the year text into a number, so "2023" is bound as 2023.
        params = {vb::Val(year)};
    } else if (state != kAllFilter && type != kAllFilter) {
        where = QStringLiteral("pestado = ? and ptipo = ? and \"paño\" <= ?");
        params = {state, type, year};
    } else if (state == kAllFilter) {
        where = QStringLiteral("ptipo = ? and \"paño\" <= ?");
        params = {type, year};
    } else {
        where = QStringLiteral("pestado = ? and \"paño\" <= ?");
        params = {state, year};
    }
    db::Rows rows = database.query(kColumns + where + kOrder, params);
    std::vector<CensusItem> items;
    while (rows.next()) {
        // Only country and ring are cleaned up; the other fields are kept exactly as stored.
        items.push_back({rows.text(0).trimmed().toUpper(), rows.text(1).trimmed(), rows.text(2), rows.text(3),
                         rows.text(4), rows.text(5), rows.text(6), rows.text(7)});
    }
    return items;
}

bool hasPigeons(db::Database& database)
{
    return database.scalar(QStringLiteral("select exists (select 1 from Palomas)")).toNumber() != 0;
}

ClubFileOwner clubFileOwner(db::Database& config)
{
    const auto row = config.rows(QStringLiteral("select licencia, licencia2, socio, cclub from config limit 1"));
    // With no configuration row, every owner field is an empty string.
    if (row.empty())
        return {};
    return {row[0][0].toText(), row[0][1].toText(), row[0][2].toText(), row[0][3].toText()};
}

QString censusGuide()
{
    return QStringLiteral("Anilla----SocioNombre------------------------ClubSexo--Color----------Padre-----Madre-----"
                          "FechaNacPaiSoci2");
}

QString lineaCenso(const CensusItem& item, const ClubFileOwner& owner)
{
    const QString licence = censusField(owner.licence, 5);
    const QString licence2 = censusField(owner.licence2, 5);
    // The widths 10+5+30+4+6+15+20+8+3+5 add up to 106.
    return censusField(item.ring, 10) + licence + censusField(owner.name, 30) + censusField(owner.clubCode, 4)
        + censusField(item.sex, 6) + censusField(item.colour, 15) + QString(20, u' ') + QStringLiteral("__/__/__")
        + censusField(item.country, 3) + (licence2 == licence ? QString(5, u' ') : licence2);
}

std::optional<QString> censusFileName(const QString& year, const QString& licence, QString* error)
{
    // Compiled once and kept for every later call.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    static const QRegularExpression pathCharacter(QStringLiteral("[\\\\/:]"));
    // "23" or "2023a" is rejected.
    if (!fourDigits.match(year).hasMatch()) {
        if (error)
            *error = QStringLiteral("El año del censo debe tener cuatro cifras.");
        return std::nullopt;
    }
    if (licence.contains(pathCharacter)) {
        if (error)
            *error = QStringLiteral("La licencia de la configuración no puede llevar los caracteres \\ / :");
        return std::nullopt;
    }
    // The year "2023" with licence "A12" gives "Censo2023A12.WIN".
    return QStringLiteral("Censo") + year + licence + QStringLiteral(".WIN");
}

QString censusFolder(const QString& destination)
{
    QString folder = sys::localPath(destination);
    // Trailing "/" characters are removed, but a lone "/" stays.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

bool writeCensusFile(const QString& path, const QStringList& lines, QString* error,
                     const std::function<void(int)>& progress)
{
    QByteArray bytes;
    // 106 characters plus CR LF make 108 bytes per line.
    bytes.reserve(lines.size() * 108);
    int n = 0;
    for (const QString& line : lines) {
        ++n;
        for (const QChar c : line) {
            // A negative result means the character has no Windows-1252 byte; the line number n is
            // reported from 1.
            const int byte = sys::toWindows1252(c);
            if (byte < 0) {
                if (error)
                    *error = QStringLiteral("El carácter «%1» no se puede grabar en el fichero del censo (línea %2).")
                                 .arg(c)
                                 .arg(n);
                return false;
            }
            bytes += char(byte);
        }
        bytes += "\r\n";
        if (progress)
            progress(n);
    }
    const QFileInfo target(path);
    QSaveFile file(sys::findFile(target.absolutePath(), target.fileName()));
    // Short-circuits, so errorString describes the step that failed. Nothing replaces the target
    // until commit succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("No se ha podido grabar el fichero del censo %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

}  // namespace exchange
