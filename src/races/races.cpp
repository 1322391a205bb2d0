/*
 * Reads and writes the races in the concurso table, their result rows in coldeta and their release
 * points in Psuelta, and reads sunrise and sunset times from a separate sun database. Both race
 * lists go through raceRows: yearRaces and undatedRaces supply only the condition and its
 * parameters. A save runs checkRace first, which is the caller's job, then saveRace writes the
 * race and any new release point in one transaction. Code changes and deletions look up the listed
 * row through common::raceOfRow inside their own transaction, and do nothing when that row no
 * longer holds the race. Stored dates become box texts through shortDate and longDate, and box
 * texts become dates through fullDate.
 */
#include "races/races.h"

#include "common/kinds.h"
#include "common/results.h"
#include "common/years.h"
#include "loftformat/loftformat.h"
#include "platform/db/database.h"
#include "platform/vb/vb.h"

#include <QRegularExpression>

namespace races {

namespace {

// The pattern needs at least one digit, so an empty text fails. sunTime relies on this to refuse a
// date text that is too short.
bool allDigits(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

// A count box: empty is 0; otherwise a whole number up to the bound of its field.
std::optional<int> wholeNumber(const QString& text, int max)
{
    const QString t = text.trimmed();
    // A blank count box stands for 0 rather than a fault, so "  " gives 0 while "12" is checked
    // against the bound.
    if (t.isEmpty())
        return 0;
    return common::wholeNumber(t, max);
}

// The bound of each count of a race, as its box holds it.
int countBound(const db::Value* value, const common::Race& race)
{
    // The bound is chosen by address, so value must point at a field of this same race object. A
    // copy of race.dias would get the general kMaxCount bound.
    return value == &race.dias ? common::kMaxRaceDay : value == &race.palomar ? common::kMaxLoftCount : common::kMaxCount;
}

bool emptyDate(const QString& text)
{
    // The mask's placeholder and a blank text both count as no date.
    return text == kEmptyDate || text.trimmed().isEmpty();
}

std::optional<QDate> fullDate(const QString& text)
{
    // Only two-digit day and month with a four-digit year reach vb::parseDate. "1/3/2024" or
    // "01/03/24" give nothing even if parseDate could read them.
    static const QRegularExpression shape(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    return vb::parseDate(text);
}

}  // namespace

std::optional<int> yearOf(const QString& text)
{
    const QString t = text.trimmed();
    // Exactly four digits, and at least 100: " 2024 " gives 2024, while "0099" and "24" give
    // nothing.
    if (t.size() != 4 || !allDigits(t) || t.toInt() < 100)
        return std::nullopt;
    return t.toInt();
}

QString shortDate(const db::Value& value)
{
    if (value.isNull())
        return {};
    const QDate date = value.toDate();
    // A stored value that does not read as a date comes back as its own text instead of an empty
    // cell.
    return date.isValid() ? vb::Format(date, u"dd/mm/YY") : value.toText();
}

QString longDate(const db::Value& value, const QString& nullText)
{
    if (value.isNull())
        return nullText;
    const QDate date = value.toDate();
    return date.isValid() ? vb::Format(date, u"dd/mm/yyyy") : value.toText();
}

namespace {

// The rows of the races list for the races a condition on concurso chooses.
std::vector<RaceRow> raceRows(db::Database& database, const QString& where, const db::Params& params, Order order)
{
    // The result count is worked out only for rows whose rowid is in common::linesRacesSql(); any
    // other race shows 0 even if coldeta has rows under its code. coldeta is matched against the
    // trimmed code. rowid ends both orders, so races with equal codes or days keep a fixed order.
    const QString sql = QStringLiteral(
        "select codigo, suelta, enceste, fsuelta, hsuelta, palomar, club, feder, "
        "case when c.rowid in %2 then (select count(*) from coldeta d where d.codigo = trim(c.codigo)) else 0 end, "
        "rowid, %3 from concurso c where %1 order by ")
                            .arg(where, common::linesRacesSql(), common::markSql(common::Listed::Race))
        + (order == Order::Code ? QStringLiteral("codigo, rowid")
                                : common::releaseDaySql(QStringLiteral("fsuelta")) + QStringLiteral(", rowid"));
    std::vector<RaceRow> list;
    for (const auto& r : database.rows(sql, params)) {
        RaceRow row;
        // Columns are read by position, so they must stay in the order of the select; r[9] and
        // r[10] (rowid and mark) form the row's key.
        row.code = r[0].toText().trimmed().toUpper();
        row.point = r[1].toText().trimmed().toUpper();
        row.basketing = shortDate(r[2]);
        row.release = shortDate(r[3]);
        row.time = r[4].toText();
        row.loft = r[5].toText();
        row.club = r[6].toText();
        row.federation = r[7].toText();
        row.results = int(r[8].toNumber());
        row.race = common::shownRow(common::Listed::Race, r[9], r[10]);
        list.push_back(row);
    }
    return list;
}

}  // namespace

std::vector<RaceRow> yearRaces(db::Database& database, int year, Order order)
{
    // between is inclusive, so races on the first and the last day of the year are both listed.
    const auto [first, last] = common::yearBounds(year);
    return raceRows(database, common::releaseDaySql(QStringLiteral("fsuelta")) + QStringLiteral(" between ? and ?"),
                    {first, last}, order);
}

std::vector<RaceRow> undatedRaces(db::Database& database, Order order)
{
    return raceRows(database, common::undatedRaceSql(), {}, order);
}

ResultCounts resultCounts(db::Database& database, const QString& code)
{
    // An aggregate without group by always returns one row, so front() has a row even for a code
    // with no results: count(*) is then 0.
    const auto r = database.rows(
        QStringLiteral("select count(*), "
                       "sum(case when %1 then 0 else 1 end), "
                       "sum(case when val(desig2) > 0 then 1 else 0 end), "
                       "sum(case when val(desig3) > 0 then 1 else 0 end) "
                       "from coldeta where codigo = ?")
            .arg(common::notClockedSql(QStringLiteral("comprobacion"))),
        {common::storedCode(code)}).front();
    return {int(r[0].toNumber()), int(r[1].toNumber()), int(r[2].toNumber()), int(r[3].toNumber())};
}

Summary summarize(const ResultCounts& counts, const QString& sent)
{
    const double s = vb::Val(sent);
    // Example: sent "120" with 100 rows and 90 arrived gives 75.00 percent, 10 not clocked and 20
    // lost. With more rows than sent, lost comes out negative.
    const double percent = (s == 0 || counts.arrived == 0) ? 0 : 100.0 * counts.arrived / s;
    return {QString::number(counts.arrived),
            vb::Format(percent, u"#,##0.00"),
            QString::number(counts.rows - counts.arrived),
            vb::CStr(vb::Round(s - counts.rows)),
            QString::number(counts.club),
            QString::number(counts.federation)};
}

PointInfo releasePointInfo(db::Database& database, const QString& name)
{
    // common::pointRowSql picks a single row by rowid, so at most one point answers; no row gives
    // "" and "0".
    const auto r = database.rows(QStringLiteral("select modalidad, distancia from Psuelta where rowid = ")
                                     + common::pointRowSql(QStringLiteral("?")),
                                 {name});
    if (r.empty())
        return {QString(), QStringLiteral("0")};
    return {r.front()[0].toText(), r.front()[1].toText()};
}

std::optional<QString> sunTime(db::Database* sun, const QString& releaseDate, bool sunrise)
{
    if (!sun)
        return std::nullopt;
    // Characters 0-1 and 3-4 of "dd/mm/yyyy". A text too short gives an empty or one-character
    // part, which the digit and size checks refuse.
    const QString day = releaseDate.mid(0, 2);
    const QString month = releaseDate.mid(3, 2);
    if (!allDigits(day) || !allDigits(month) || month.size() != 2)
        return std::nullopt;
    // Example: "07/03/2024" gives day 7 and month "03", so the column is ort03 (or oca03), and
    // diames is matched against "7", without a leading zero.
    const int d = day.toInt();
    const int m = month.toInt();
    if (d < 1 || d > 31 || m < 1 || m > 12)
        return std::nullopt;
    // The month picks a column; only the twelve program-made names reach the text.
    const QString column = (sunrise ? QStringLiteral("ort") : QStringLiteral("oca")) + month;
    const auto r = sun->rows(
        QStringLiteral("select %1 from ortoocaso where diames = ? order by diames").arg(column),
        {QString::number(d)});
    if (r.empty() || r.front()[0].isNull())
        return std::nullopt;
    return r.front()[0].toText();
}

QString checkCode(db::Database& database, const QString& code, long long exceptRowId)
{
    // The length is checked on the stored form, so blanks around a typed code do not count toward
    // kCodeLength.
    const QString c = common::storedCode(code);
    if (c.isEmpty() || c.size() > common::kCodeLength)
        return QStringLiteral("Codigo Incorrecto");
    // One aggregate row: how many other races share the code regardless of case, and whether any
    // of them has no release date (max of the undated condition).
    const auto other = database.rows(
        QStringLiteral("select count(*), coalesce(max(%1), 0) from concurso where trim(codigo) = ? collate nocase "
                       "and rowid <> ?")
            .arg(common::undatedRaceSql()),
        {c, exceptRowId})[0];
    if (other[0].toNumber() == 0)
        return {};
    // A race without a date is in no year: the message says where it is.
    return QStringLiteral("Ya existe un concurso con el codigo ") + c.toUpper()
        + (other[1].toNumber() != 0 ? QStringLiteral(", sin fecha: está en «%1» de la lista de años")
                                          .arg(loftformat::kUndatedRaces)
                                    : QString());
}

QString missingData(const common::Race& race, bool dateKept, bool pointKept)
{
    // A kept date or point is never asked for, so an old race stored without one can still be
    // changed.
    if ((!dateKept && emptyDate(race.fsuelta.toText())) || (!pointKept && race.suelta.toText().trimmed().isEmpty()))
        return QStringLiteral("Faltan Datos");
    return {};
}

QString raceFieldFault(db::Database& database, const common::Race& race, db::Value common::Race::*field)
{
    // Dispatch is by member pointer; a field with no branch here (basketing date, category,
    // distance, type, time) falls through to "" at the end.
    const QString text = (race.*field).toText();
    if (field == &common::Race::fsuelta)
        return emptyDate(text) || fullDate(text) ? QString() : QStringLiteral("La fecha de suelta no es correcta");
    if (field == &common::Race::codigo)
        return checkCode(database, text, race.rowId);
    // A time left blank stays blank, as the race always allowed; a time typed is one of the day.
    const std::pair<db::Value common::Race::*, const char*> times[] = {{&common::Race::hsuelta, "La H. Suelta"},
                                                                      {&common::Race::amanecer, "El Amanecer"},
                                                                      {&common::Race::atardecer, "El Atardecer"}};
    for (const auto& [timeField, name] : times)
        if (field == timeField)
            return text == kEmptyTime || common::releaseTime(text)
                ? QString()
                : QString::fromUtf8(name) + QStringLiteral(" tiene que ser ") + common::releaseTimeRange();
    const std::pair<db::Value common::Race::*, const char*> counts[] = {{&common::Race::dias, "Dias"},
                                                                       {&common::Race::palomar, "Palomar"},
                                                                       {&common::Race::club, "Club"},
                                                                       {&common::Race::feder, "Fed"}};
    for (const auto& [countField, name] : counts)
        if (field == countField)
            return wholeNumber(text, countBound(&(race.*field), race))
                ? QString()
                : QStringLiteral("El número de %1 no es correcto").arg(QString::fromUtf8(name));
    return {};
}

QString checkRace(db::Database& database, const common::Race& race)
{
    // Missing data is reported before any field, so a race with no release date gets "Faltan
    // Datos", not a date fault.
    if (const QString missing = missingData(race); !missing.isEmpty())
        return missing;
    // The first fault found wins; the code goes last, so its database query runs only once every
    // box has passed.
    db::Value common::Race::*const fields[] = {
        &common::Race::fsuelta, &common::Race::hsuelta, &common::Race::amanecer, &common::Race::atardecer,
        &common::Race::dias,    &common::Race::palomar, &common::Race::club,     &common::Race::feder,
        &common::Race::codigo};
    for (db::Value common::Race::*field : fields)
        if (const QString fault = raceFieldFault(database, race, field); !fault.isEmpty())
            return fault;
    return {};
}

bool pointStored(db::Database& database, const QString& name)
{
    // scalar returns Null when no row matches, which is how a missing point is told apart.
    return !database.scalar(QStringLiteral("select ") + common::pointRowSql(QStringLiteral("?")), {name.trimmed()})
                .isNull();
}

std::optional<long long> saveRace(db::Database& database, const common::Race& race, const common::ShownRow& over)
{
    const QString fsuelta = race.fsuelta.toText();
    const QString enceste = race.enceste.toText();
    const std::optional<QDate> release = fullDate(fsuelta);
    // A count typed is a whole number within its box (the boxes refuse any other); a count the
    // race holds stored, left as it was, goes back as it is.
    const auto number = [&](const db::Value& value) {
        // value is bound by reference to a field of race, so countBound matches its address.
        // Example: dias "" is stored as 0, while a stored palomar "abc" goes back as the text
        // "abc".
        const std::optional<int> count = wholeNumber(value.toText(), countBound(&value, race));
        return count ? db::Value(*count) : db::Value(value.toText());
    };
    const QString distance = race.distancia.toText().trimmed();
    // The point's name is stored as the points list stores it, without blanks around it.
    const QString point = race.suelta.toText().trimmed();
    // The order of these values must match the column list of both the insert and the update.
    const db::Params values{
        point,
        common::storedCode(race.codigo.toText()),
        enceste == kEmptyDate ? fsuelta : enceste,
        // A release date the race holds stored in a form no date box shows goes back as it is.
        release ? db::Value(*release) : emptyDate(fsuelta) ? db::Value() : db::Value(fsuelta),
        race.hsuelta.toText(),
        number(race.dias),
        race.amanecer.toText(),
        race.atardecer.toText(),
        number(race.palomar),
        number(race.club),
        number(race.feder),
        race.modalidad.toText(),
        distance.isEmpty() ? 0.0 : vb::tryCDbl(distance).value_or(0.0),
        race.tipo.toText(),
        race.tiempo.toText(),
    };
    long long rowId = over.row;

    db::Transaction transaction(database);
    if (over.isNone()) {
        database.exec(QStringLiteral("insert into concurso (suelta, codigo, enceste, fsuelta, hsuelta, dias, "
                                     "amanecer, atardecer, palomar, club, feder, modalidad, distancia, tipo, "
                                     "tiempo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values);
        // last_insert_rowid is read on the same connection inside the transaction, so it is the
        // row just inserted; a value that is not whole gives -1.
        rowId = vb::integerPart<long long>(database.scalar(QStringLiteral("select last_insert_rowid()")).toNumber())
                    .value_or(-1);
    } else {
        // The set values come first, then the key's parameters, matching the order of the "?"
        // marks in the set list and in whereSql.
        db::Params params = values;
        const db::Params where = over.params();
        params.insert(params.end(), where.begin(), where.end());
        // With returning rowid, next() is false when no row met the key; the return then leaves
        // before commit.
        if (!database
                 .query(QStringLiteral("update concurso set suelta = ?, codigo = ?, enceste = ?, fsuelta = ?, "
                                       "hsuelta = ?, dias = ?, amanecer = ?, atardecer = ?, palomar = ?, club = ?, "
                                       "feder = ?, modalidad = ?, distancia = ?, tipo = ?, tiempo = ? where ")
                            + over.whereSql() + QStringLiteral(" returning rowid"),
                        params)
                 .next())
            return std::nullopt;
    }
    // The trimmed name is checked and stored, so a name typed with blanks around it does not add a
    // second point.
    if (!pointStored(database, point))
        database.exec(QStringLiteral("insert into Psuelta (suelta, provincia, coordx, coordy, huso, distancia, "
                                     "modalidad) values (?, '', 0, 0, '30', 0, '')"),
                      {point});
    transaction.commit();
    return rowId;
}

int resultRowCount(db::Database& database, const QString& code)
{
    return int(database.scalar(QStringLiteral("select count(*) from coldeta where codigo = ?"), {common::storedCode(code)})
                   .toNumber());
}

bool changeRaceCode(db::Database& database, const common::ShownRow& shown, const QString& newCode)
{
    // The new code is stored trimmed and in capitals, as the list shows codes.
    const QString code = common::storedCode(newCode).toUpper();
    db::Transaction transaction(database);
    // The lookup runs inside the transaction, so the updates act on the state it saw.
    const std::optional<common::RaceOfRow> race = common::raceOfRow(database, shown);
    if (!race)
        return false;
    if (race->carriesLines())
        database.exec(QStringLiteral("update coldeta set codigo = ? where codigo = ?"), {code, race->linesCode()});
    database.exec(QStringLiteral("update concurso set codigo = ? where rowid = ?"), {code, shown.row});
    transaction.commit();
    return true;
}

bool deletionTakesResults(db::Database& database, const common::ShownRow& shown)
{
    const std::optional<common::RaceOfRow> race = common::raceOfRow(database, shown);
    // A race that shares its code without owning the lines never reports results, whatever the
    // count.
    return race && race->ownsLines && resultRowCount(database, race->linesCode()) > 0;
}

bool deleteRace(db::Database& database, const common::ShownRow& shown)
{
    db::Transaction transaction(database);
    const std::optional<common::RaceOfRow> race = common::raceOfRow(database, shown);
    if (!race)
        return false;
    if (race->ownsLines)
        database.exec(QStringLiteral("delete from coldeta where codigo = ?"), {race->linesCode()});
    database.exec(QStringLiteral("delete from concurso where rowid = ?"), {shown.row});
    transaction.commit();
    return true;
}

void emptyRace(db::Database& database, const QString& code)
{
    db::Transaction transaction(database);
    // Every result row under the stored code goes, whichever race owns it.
    database.exec(QStringLiteral("delete from coldeta where codigo = ?"), {common::storedCode(code)});
    transaction.commit();
}

std::optional<QString> dateSearchText(const QString& typed)
{
    // Examples: "05/03/2024" gives "05/03/24", "05032024" and "050324" both give "05/03/24", and
    // "05/03/24" is returned unchanged.
    const QString t = typed.trimmed();
    const bool slash = t.contains(u'/');
    if (t.size() == 10 && slash)
        return t.left(6) + t.mid(8, 2);
    if (t.size() == 8 && slash)
        return t;
    if (t.size() == 8)
        return t.mid(0, 2) + u'/' + t.mid(2, 2) + u'/' + t.mid(6, 2);
    if (t.size() == 6 && !slash)
        return t.mid(0, 2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4, 2);
    return std::nullopt;
}

}  // namespace races
