#pragma once
// The federation's census form: the shipped template "Censos.xlsx", sheet "censo", filled with
// the holders' particulars and one row per pigeon of the census from row 26, with national or
// regional licences. The filled copy goes to the documents folder; the template never changes.

#include "exchange/census.h"

#include <QString>
#include <functional>
#include <vector>

namespace db { class Database; }
namespace sheet { class Sheet; }

namespace exchange {

enum class CensusLicences { National, Regional };

inline const QString kCensusTemplate = QStringLiteral("Censos.xlsx");
inline const QString kCensusSheet = QStringLiteral("censo");

// The configuration's fields the form carries, as stored ("" when empty).
struct CensusHolders {
    QString socio, dni, socio2, dni2;
    QString licnac1, licnac2, licreg, licreg2;
    QString nclub, calle, poblacion, provincia, codpostal;
};
CensusHolders censusHolders(db::Database& config);

// Both licences of the variant hold a value.
bool hasLicences(const CensusHolders& holders, CensusLicences variant);
// The message when one of them is missing.
QString missingLicenceMessage(CensusLicences variant);

// Writes the fixed cells (the year before currentYear, the holders, the club, the address) and
// the pigeons' rows 26 on: country, ring number (characters 4 to 10), the ring's four-digit
// year (empty when its first two characters are not a year), first letter of the sex, colour.
void fillCensusSheet(sheet::Sheet& sheet, CensusLicences variant, const CensusHolders& holders,
                     const std::vector<CensusItem>& items, int currentYear,
                     const std::function<void(int rowsDone)>& rowDone = {});

// The template at templatePath filled into a new workbook at outputPath. False, with a message
// for the user, when the template cannot be read, has no sheet "censo" or the copy cannot be
// written (nothing is left at outputPath then). progress, when given, is told the steps done of
// all the steps: one for each pigeon's row, then the copy written.
using SheetProgress = std::function<void(int done, int total)>;
bool writeCensusWorkbook(const QString& templatePath, const QString& outputPath, CensusLicences variant,
                         const CensusHolders& holders, const std::vector<CensusItem>& items, int currentYear,
                         QString* error, const SheetProgress& progress = {});

}  // namespace exchange
