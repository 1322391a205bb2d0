// Legacy .xls workbooks through FreeXL; any error of the library means the file is not readable.

#include "platform/sheet/cells_p.h"
#include "platform/sheet/workbook.h"

#include <QFile>

#include <freexl.h>

namespace sheet {

using namespace detail;

bool Workbook::readXls(const QString& path, QString* error)
{
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString notReadable =
        QStringLiteral("El archivo %1 no es una hoja de cálculo que se pueda leer.").arg(m_name);
    const void* handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        return fail(notReadable);
    }
    const std::unique_ptr<const void, int (*)(const void*)> closer(handle, freexl_close);

    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return fail(notReadable);
    for (unsigned int i = 0; i < count && i < 65536; ++i) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(handle, (unsigned short)i, &name) != FREEXL_OK
            || freexl_select_active_worksheet(handle, (unsigned short)i) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            return fail(notReadable);
        auto sheet = std::make_unique<Sheet>();
        sheet->m_name = QString::fromUtf8(name ? name : "");
        sheet->m_loaded = true;
        if (qint64(rows) * columns > m_limits.sheetCells) {
            sheet->m_error = QStringLiteral("La hoja \"%1\" del archivo %2 es demasiado grande.")
                                 .arg(sheet->m_name, m_name);
            m_sheets.push_back(std::move(sheet));
            continue;
        }
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                    return fail(notReadable);
                Cell cell;
                switch (value.type) {
                case FREEXL_CELL_INT:
                    cell.kind = Cell::Kind::Number;
                    cell.number = value.value.int_value;
                    cell.text = numberText(cell.number);
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.kind = Cell::Kind::Number;
                    cell.number = value.value.double_value;
                    cell.text = numberText(cell.number);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell.kind = Cell::Kind::Text;
                    cell.text = QString::fromUtf8(value.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                    cell = freexlDateCell(QString::fromUtf8(value.value.text_value), Shows::Date);
                    break;
                case FREEXL_CELL_DATETIME:
                    cell = freexlDateCell(QString::fromUtf8(value.value.text_value), Shows::DateTime);
                    break;
                case FREEXL_CELL_TIME:
                    cell = freexlDateCell(QString::fromUtf8(value.value.text_value), Shows::Time);
                    break;
                default:
                    continue;
                }
                sheet->m_cells.insert(cellKey(int(r) + 1, int(c) + 1), cell);
                sheet->m_lastRow = int(r) + 1;
            }
        }
        m_sheets.push_back(std::move(sheet));
    }
    if (m_sheets.empty())
        return fail(notReadable);
    return true;
}

}  // namespace sheet
