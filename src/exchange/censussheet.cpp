/*
 * Fills the census sheet of a spreadsheet template. censusHolders reads the holders' fields from
 * the first configuration row. hasLicences checks that both licences of the national or regional
 * variant are filled, and missingLicenceMessage gives the text to show when they are not.
 * fillCensusSheet writes the holders to fixed cells and one pigeon per row from row 26.
 * writeCensusWorkbook opens the template, fills the sheet, saves a copy and reports progress as it
 * goes.
 */
#include "exchange/censussheet.h"

#include "common/sexes.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/sheet/workbook.h"
#include "platform/vb/vb.h"

namespace exchange {

CensusHolders censusHolders(db::Database& config)
{
    db::Recordset rs = config.openRecordset(QStringLiteral("select * from config"));
    CensusHolders h;
    // With no configuration row, every field of the holders is an empty string.
    if (rs.eof())
        return h;
    const auto text = [&rs](const char* name) { return rs.field(QString::fromLatin1(name)).toText(); };
    h.socio = text("socio");
    h.dni = text("dni");
    h.socio2 = text("socio2");
    h.dni2 = text("dni2");
    h.licnac1 = text("licnac1");
    h.licnac2 = text("licnac2");
    h.licreg = text("licreg");
    h.licreg2 = text("licreg2");
    h.nclub = text("nclub");
    h.calle = text("calle");
    h.poblacion = text("poblacion");
    h.provincia = text("provincia");
    h.codpostal = text("codpostal");
    return h;
}

bool hasLicences(const CensusHolders& holders, CensusLicences variant)
{
    // The chosen variant needs both of its licences to be non-empty.
    return variant == CensusLicences::National ? !holders.licnac1.isEmpty() && !holders.licnac2.isEmpty()
                                               : !holders.licreg.isEmpty() && !holders.licreg2.isEmpty();
}

QString missingLicenceMessage(CensusLicences variant)
{
    return variant == CensusLicences::National ? QStringLiteral("Algun Colombofilo no tiene licencia Nacional")
                                               : QStringLiteral("Algun Colombofilo no tiene licencia Regional");
}

void fillCensusSheet(sheet::Sheet& sheet, CensusLicences variant, const CensusHolders& h,
                     const std::vector<CensusItem>& items, int currentYear,
                     const std::function<void(int rowsDone)>& rowDone)
{
    const bool national = variant == CensusLicences::National;
    // A currentYear of 2024 writes 2023 as a number and the date "31/12/2023".
    const int previous = currentYear - 1;
    sheet.setNumber(16, 10, previous);
    // The national first licence is trimmed. The regional licences and the national second licence
    // go in as stored.
    sheet.setText(17, 11, national ? h.licnac1.trimmed() : h.licreg);
    sheet.setText(17, 4, h.socio.trimmed());
    sheet.setText(17, 9, h.dni.trimmed());
    sheet.setText(18, 11, national ? h.licnac2 : h.licreg2);
    sheet.setText(18, 4, h.socio2.trimmed());
    sheet.setText(18, 9, h.dni2.trimmed());
    sheet.setText(19, 4, h.nclub.trimmed());
    sheet.setText(21, 5, h.calle.trimmed());
    sheet.setText(22, 4, h.poblacion + u'-' + h.provincia);
    sheet.setText(23, 6, h.codpostal);
    sheet.setText(23, 11, QStringLiteral("31/12/") + QString::number(previous));

    int row = 26;
    for (const CensusItem& item : items) {
        sheet.setText(row, 3, item.country.trimmed());
        // The cell takes characters 3 to 9 of the ring, and the first two characters give the
        // year. When vb::fullYear gets no year from them, the year cell is given empty text.
        sheet.setText(row, 4, item.ring.mid(3, 7).trimmed());
        if (const std::optional<int> year = vb::fullYear(QStringView(item.ring).left(2)))
            sheet.setNumber(row, 5, *year);
        else
            sheet.setText(row, 5, QString());
        sheet.setText(row, 6, common::sexLetter(item.sex));
        sheet.setText(row, 7, item.colour.trimmed());
        ++row;
        // rowDone receives the count of rows filled so far, 1 after the first pigeon.
        if (rowDone)
            rowDone(row - 26);
    }
}

bool writeCensusWorkbook(const QString& templatePath, const QString& outputPath, CensusLicences variant,
                         const CensusHolders& holders, const std::vector<CensusItem>& items, int currentYear,
                         QString* error, const SheetProgress& progress)
{
    // Writing the copy takes about three times as long as filling the rows: the bar gives it
    // that share.
    const int rows = int(items.size());
    // With 100 pigeons there are 401 steps. The fill reports 1 to 100, and saving jumps to 401.
    const int steps = 4 * rows + 1;
    const auto tell = [&](int done) {
        if (progress)
            progress(done, steps);
    };
    tell(0);
    std::unique_ptr<sheet::Workbook> book = sheet::Workbook::open(templatePath, error);
    // error is filled by Workbook::open or sheet, and is passed on as it is.
    if (!book)
        return false;
    sheet::Sheet* censo = book->sheet(kCensusSheet, error);
    if (!censo)
        return false;
    fillCensusSheet(*censo, variant, holders, items, currentYear, tell);
    const bool saved = book->saveAs(outputPath, error);
    // Reported even when the save fails, so the bar always reaches its end.
    tell(steps);
    return saved;
}

}  // namespace exchange
