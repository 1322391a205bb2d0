/*
 * Fills a copy of the pedigree spreadsheet template and saves it under a new name. excelp finds
 * the template in the program folder and names a target in the documents folder from the current
 * date and time, then hands both to fillSheet. fillSheet opens the workbook, looks up "Hoja1" and
 * "Hoja2", and writes the configuration record's address and the shown tree into fixed cells of
 * the first. The flight history goes into the second. Any failure stops the work and leaves a user
 * text in error.
 */
#include "pedigree/spreadsheet.h"

#include "common/configrecord.h"
#include "platform/sheet/workbook.h"
#include "platform/sys/sys.h"
#include "platform/vb/vb.h"

namespace pedigree {

namespace {

// A configuration record field, read as text.
QString config(const char* field)
{
    return common::configField(QString::fromLatin1(field)).toText();
}

// Column letters of the template as numbers.
enum Column { A = 1, B, C, D, E, F, G, H };

// Returns the sheet or null. With no error pointer the caller only gets null. Otherwise the
// message tells a sheet the workbook lists (compared ignoring case) but could not read, with the
// reason, from a sheet it lacks.
sheet::Sheet* sheetNamed(sheet::Workbook& book, const QString& name, QString* error)
{
    QString why;
    sheet::Sheet* found = book.sheet(name, &why);
    if (found || !error)
        return found;
    // A sheet the template lists may still be one that cannot be read.
    const bool listed = book.sheetNames().contains(name, Qt::CaseInsensitive);
    *error = listed ? QStringLiteral("La hoja \"%2\" de la plantilla \"%1\" no se puede leer: %3")
                          .arg(QString::fromLatin1(kTemplateName), name, why)
                    : QStringLiteral("La plantilla \"%1\" no tiene la hoja \"%2\".")
                          .arg(QString::fromLatin1(kTemplateName), name);
    return found;
}

}  // namespace

bool fillSheet(const QString& templatePath, const QString& target, const SheetInput& input, QString* error)
{
    QString why;
    std::unique_ptr<sheet::Workbook> book = sheet::Workbook::open(templatePath, &why);
    if (!book) {
        if (error)
            *error = QStringLiteral("No se puede abrir la plantilla \"%1\": %2").arg(QString::fromLatin1(kTemplateName), why);
        return false;
    }
    // The first sheet that fails is the one told.
    sheet::Sheet* first = sheetNamed(*book, QStringLiteral("Hoja1"), error);
    // Hoja2 is looked up only once Hoja1 is found, so a second lookup never overwrites the first
    // failure's message.
    sheet::Sheet* second = first ? sheetNamed(*book, QStringLiteral("Hoja2"), error) : nullptr;
    if (!first || !second)
        return false;

    const Tree& t = input.shown;
    const auto& b = t.boxes;
    first->setText(2, D, QStringLiteral("Palomar de ") + config("socio"));
    first->setText(4, D, config("calle"));
    first->setText(5, D, config("codpostal").trimmed() + u' ' + config("poblacion") + u' ' + config("provincia"));
    first->setText(6, D, config("telefono").trimmed());
    first->setText(7, D, config("correo").trimmed());
    first->setText(14, A, t.pigeon.text);
    first->setText(13, D, t.sex);
    first->setText(14, D, t.strain);
    first->setText(15, D, t.colour);
    first->setText(16, B, QStringLiteral("Km : ") + input.km);
    first->setText(20, A, b[Father].text);
    first->setText(22, A, t.fatherStrain);
    first->setText(24, A, t.fatherColour);
    first->setText(32, A, b[Mother].text);
    first->setText(34, A, t.motherStrain);
    first->setText(36, A, t.motherColour);
    first->setText(19, D, b[FathersFather].text);
    first->setText(25, D, b[FathersMother].text);
    first->setText(32, D, b[MothersFather].text);
    first->setText(38, D, b[MothersMother].text);
    // Boxes 6..13 go down column G in pairs under their child's row. For example, i = 4 is box 10,
    // the father of the mother's father, and it lands on row 32, the row where column D holds the
    // mother's father.
    const int greatRows[8] = {19, 22, 25, 28, 32, 35, 38, 41};
    for (int i = 0; i < 8; ++i)
        first->setText(greatRows[i], G, b[size_t(6 + i)].text);
    first->setText(46, A, input.observations);

    // With no history, or one without flights, Hoja2 is left as the template has it.
    if (input.history && !input.history->flights.empty()) {
        second->setText(4, A, QStringLiteral("Anilla Nº ") + t.pigeon.text);
        // Flights fill one row each from row 7, in list order, with column D left untouched.
        int row = 7;
        for (const Flight& f : input.history->flights) {
            second->setText(row, A, f.code);
            second->setText(row, B, f.date);
            second->setText(row, C, f.point);
            second->setText(row, E, f.km);
            second->setText(row, F, f.loft);
            second->setText(row, G, f.club);
            second->setText(row, H, f.federation);
            ++row;
        }
    }
    // A failed save reports its own reason through error.
    return book->saveAs(target, error);
}

QString excelp(const SheetInput& input, QString* error)
{
    const QString source = sys::findFile(sys::programFolder(), QString::fromLatin1(kTemplateName));
    const QDateTime now = sys::now();
    // The name carries the date and the time to the second, with dots between the time's parts.
    const QString target = sys::documentsFolder() + QStringLiteral("/Pedigri Paloma ")
                           + vb::Format(now.date(), u"yyyy-mm-dd") + now.time().toString(QStringLiteral(" hh.mm.ss"))
                           + QStringLiteral(".xlsx");
    // fillSheet has already set error, so only the empty name is returned.
    if (!fillSheet(source, target, input, error))
        return {};
    return target;
}

}  // namespace pedigree
