#pragma once
// Spreadsheet workbooks read cell by cell, without any spreadsheet program: .xlsx packages by our
// own reader, legacy .xls files by a helper program (xlsreply.h) in a process of its own. An
// .xlsx workbook can also be written back as a filled copy: only the written cells change, every
// style and every other part of the package is kept. No formula is evaluated and no macro runs.

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sheet {

// A cell as read.
struct Cell {
    enum class Kind { Empty, Text, Number, Boolean, Date, Time, DateTime, Error };
    Kind kind = Kind::Empty;
    // The value as text: a number by vb::CStr, a boolean "Verdadero"/"Falso", a date cell
    // "dd/mm/yyyy", a time cell "hh:mm:ss" (the time of day only), a cell whose format shows
    // both "dd/mm/yyyy hh:mm:ss" (the time left out at midnight), whatever the cell's own
    // display format.
    QString text;
    double number = 0;  // numbers; dates and times as the serial the file holds; booleans 1/0
};

// The reader's bounds: a file or a part beyond them is refused, never read in full. They come
// from the largest sheet a clock's software writes: the format's 65,536 rows of up to eight
// cells, three of them text, every row as long as a spreadsheet program writes one (some 110
// characters of row attributes and 45 for each cell with its reference, style, type and a
// 17-digit number, 32 MB in all). The worst file within them reads in well under a second.
struct Limits {
    qint64 fileBytes = 32 << 20;         // the workbook file
    qint64 partBytes = 32 << 20;         // one part of an .xlsx package, uncompressed
    qint64 xmlBytes = 4 << 20;           // the package's own parts (relationships, workbook, styles), all together
    qint64 cellXmlBytes = 40 << 20;      // the sheets and shared strings read from one package, all together
    qint64 packageBytes = 64 << 20;      // all parts read from one package, uncompressed
    int packageEntries = 10000;          // parts in one package; also the sheets of a workbook
    qint64 sheetCells = 65536 * 8;       // cells holding a value in one sheet
    qint64 sharedStrings = 200000;       // the shared strings of an .xlsx workbook: three columns, all different
    int rows = 65536;                    // the last row that may hold a value
    int columns = 256;                   // the last column that may hold a value
    int cellChars = 32767;               // the text of one cell
    // The .xls reading helper's run: a base, and a share for each megabyte of the file, so that
    // the largest sheet still reads on a machine whose cores are all busy (the helper needs some
    // 0.2 s a megabyte on an idle one).
    int xlsMilliseconds = 10000;
    int xlsMillisecondsPerMegabyte = 3000;
};

class Workbook;

// How far a long read has come: done of total, total 0 while it cannot be told (the .xls
// helper still at work, an .xlsx's shared strings). Called often, every few milliseconds of
// work at the most, so that a window can show it and keep itself painted; a read without one
// runs as fast.
using Progress = std::function<void(qint64 done, qint64 total)>;

class Sheet {
public:
    const QString& name() const { return m_name; }
    // The cell at a 1-based row and column ("" / Kind::Empty when the cell is absent or empty).
    Cell cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }
    // The last row holding a cell (0 for an empty sheet).
    int lastRow() const { return m_lastRow; }

    // Writing, on a workbook read from an .xlsx file: the cell takes the value and keeps its
    // style (a new cell takes its row's or its column's style); an empty text empties the cell.
    // Rows and columns out of the sheet's bounds are ignored.
    void setText(int row, int column, const QString& text);
    void setNumber(int row, int column, double number);

    // A value written into a cell.
    struct Written {
        bool isNumber = false;
        QString text;
        double number = 0;
    };

private:
    friend class Workbook;
    void write(int row, int column, const Written& value);

    // Sorts the cells as read by row and column, the last of a cell given twice kept, and
    // indexes their rows.
    void index();

    QString m_name;
    QString m_part;  // the sheet's part in an .xlsx package
    std::vector<std::pair<quint64, Cell>> m_cells;  // by cellKey once indexed
    std::vector<quint32> m_rows;                    // where each row's cells begin, and one past the last row
    int m_lastRow = 0;
    bool m_loaded = false;
    QString m_error;  // why an .xls sheet could not be read
    QMap<std::pair<int, int>, Written> m_written;  // by (row, column)
};

class Workbook {
public:
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Reads an .xlsx or .xls file, told apart by its content. On failure: null, and error gets a
    // text for the user (missing file, too large, not a readable workbook). Progress is told
    // while the .xls helper runs (the reply's bytes so far, of a total not known).
    static std::unique_ptr<Workbook> open(const QString& path, QString* error = nullptr,
                                          const Limits& limits = {}, const Progress& progress = {});
    // An .xlsx package held in memory; `name` is used in messages.
    static std::unique_ptr<Workbook> fromXlsx(const QByteArray& data, const QString& name,
                                              QString* error = nullptr, const Limits& limits = {});
    // The cells of an .xls workbook as the reading helper replies them; `name` is used in
    // messages. Whatever the reply holds, the result is within the limits or null.
    static std::unique_ptr<Workbook> fromXlsReply(const QByteArray& reply, const QString& name,
                                                  QString* error = nullptr, const Limits& limits = {});

    QStringList sheetNames() const;
    // The sheet of that name, letter case ignored; null when there is none or it cannot be read
    // (error then says which). Reading an .xlsx sheet tells its progress through the shared
    // strings, without a total, then through the sheet's cells (bytes read of its part).
    Sheet* sheet(const QString& name, QString* error = nullptr, const Progress& progress = {});

    // Writes the workbook to path as a filled copy of the .xlsx it was read from (written
    // beside path and renamed over it, so a failure leaves path as it was). False, with a text
    // for the user, on an .xls workbook or a write error.
    bool saveAs(const QString& path, QString* error = nullptr);

private:
    Workbook() = default;
    bool loadSheet(Sheet& sheet, QString* error, const Progress& progress);
    bool readXlsxStructure(QString* error);
    bool readXls(const QString& path, QString* error, const Progress& progress);
    bool readXlsReply(const QByteArray& reply, QString* error);
    bool readPart(const QString& part, QByteArray* data, QString* error, qint64 limit = -1);
    bool readXmlPart(const QString& part, QByteArray* data, QString* error);
    bool readCellPart(const QString& part, QByteArray* data, QString* error);
    bool buildPackage(QByteArray* out, QString* error);

    QString m_name;  // the file name, for messages
    Limits m_limits;
    bool m_xlsx = false;
    QByteArray m_package;
    qint64 m_packageRead = 0;
    qint64 m_xmlRead = 0;
    qint64 m_cellXmlRead = 0;
    QString m_sharedStringsPart;
    QString m_stylesPart;
    bool m_stringsLoaded = false;
    QStringList m_sharedStrings;
    std::vector<int> m_styleClass;  // per cell style index: what its number format shows
    bool m_date1904 = false;
    std::vector<std::unique_ptr<Sheet>> m_sheets;
};

// The .xls reading helper, as the application names it at start (tests name the built one);
// until then, and with an empty path, there is none and no .xls workbook can be read.
QString xlsReader();
void setXlsReader(const QString& program);

}  // namespace sheet
