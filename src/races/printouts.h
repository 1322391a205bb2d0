#pragma once
// The two printed listings of the races: the year's flight plan and the pigeons of one race.

#include "races/races.h"

#include <QString>
#include <vector>

namespace db { class Database; }
namespace print { class Printer; }

namespace races {

// One race of the flight plan with its release point: the code trimmed in capitals, the name
// in capitals, the basketing date as stored, the release date "dd/mm/YY", the point's Y and X
// ("0.00"), zone and category; the point's columns are empty when no point has the name.
struct PlanRow {
    QString code;
    QString name;
    QString basketing;
    QString release;
    QString ordenada;
    QString abcisa;
    QString huso;
    QString observ;
};
// The races of the year with their release points, by code (as text) or by date; one query.
std::vector<PlanRow> planRows(db::Database& database, int year, Order order);

// The flight plan of the rows, headed by the owner and the year box's text, broken into pages
// by the lines per page (salto). A basketing date prints as "dd/mm/yy". Returns endDoc's result.
bool imprplan(print::Printer& printer, const std::vector<PlanRow>& rows, const QString& socio,
              const QString& yearText, const QString& salto);

// The pigeons of one race in the order of arrival (common::arrivalOrderSql), a pigeon not
// clocked without a clock time, headed by the owner and the race line (the release point's
// name), broken into pages by salto. Returns endDoc's result.
bool imprimecon(print::Printer& printer, db::Database& database, const QString& code, const QString& raceLine,
                const QString& socio, const QString& salto);

}  // namespace races
