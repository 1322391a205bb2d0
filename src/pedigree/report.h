#pragma once
// The pedigree report: the pedigree shown is copied into the one-row work table pedigri, and the
// report is drawn from that row alone, in Qt's print preview, on a printer or into a PDF.

#include "pedigree/tree.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;
class QRectF;
class QWidget;
namespace db { class Database; }

namespace pedigree {

// The fields of pedigri in table order, and one row of it by field name.
const QStringList& pedigriFields();
using PedigriRow = QMap<QString, QString>;

// The row for the tree shown. A box whose text starts with "-" is a parent without a stored
// country: one blank when it has no ring either, else its ring. km is the total in kilometres
// as "#,###0.000". observ is left for writePedigri.
PedigriRow pedigriRow(const Tree& shown, double metres);

// Empties pedigri and stores the row, in one transaction; observ is two blanks when the pigeon
// of the row's ring has no observations, its observations when it has, "" when the ring is not
// in the register.
void writePedigri(db::Database& database, PedigriRow row, const Tree& shown);

// The row the report reads; nothing when the table is empty.
std::optional<PedigriRow> readPedigri(db::Database& database);

// The fancier's lines over the report, from the configuration record.
struct Heading {
    QString loft;            // "Palomar de " and socio
    QStringList address;     // street; post code, town and province; telephone; e-mail
};
Heading heading();

// Draws the report on one page whose printable area is `page`, in points.
void drawReport(QPainter& painter, const QRectF& page, const PedigriRow& row, const Heading& heading);

// Writes the report of the stored row into a PDF file; false, with a text for the user, when
// there is no row or the file cannot be written.
bool savePdf(db::Database& database, const QString& path, QString* error = nullptr);

// Shows the stored row in the print preview (modal over parent), from which it is printed or
// saved as a PDF in the documents folder.
void preview(db::Database& database, QWidget* parent);

}  // namespace pedigree
