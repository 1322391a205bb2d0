/*
 * Pairs a listed record's row id with the text the user knows it by, and finds it again from that
 * pair. markSql reads that text in SQL, tag() joins it to the row id for a list item, and ofTag,
 * shownAt and chosenAt read it back. whereSql with params() matches only while the row still holds
 * the same mark, so a statement built on them changes nothing once another window altered the row.
 * stillShown and stillShownFor run that check before a command acts, and the tell functions show
 * the message and then refresh the window's lists.
 */
#include "common/shownrow.h"

#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"

namespace common {

namespace {

// Between a tag's row id and its mark: a row id is digits only.
constexpr char16_t kSeparator = u'|';

struct KindTable {
    const char* table;
    const char* mark;  // %1 the alias with its dot
};

KindTable tableOf(Listed kind)
{
    switch (kind) {
    case Listed::Pigeon:
        return {"Palomas", "coalesce(%1panilla, '')"};
    case Listed::RaceLine:
        // Code and ring joined by a tab so that lineCode and lineRing can split them again; each
        // is coalesced because a single Null would make the whole concatenation Null.
        return {"coldeta", "coalesce(%1codigo, '') || char(9) || coalesce(%1anilla, '')"};
    case Listed::Race:
        return {"concurso", "coalesce(%1codigo, '')"};
    case Listed::Pair:
        return {"Parejas", "coalesce(%1numero, '')"};
    case Listed::Point:
        return {"Psuelta", "coalesce(%1suelta, '')"};
    }
    return {"Palomas", "coalesce(%1panilla, '')"};
}

}  // namespace

QString ShownRow::tag() const
{
    return QString::number(row) + kSeparator + mark;
}

QString ShownRow::named() const
{
    switch (kind) {
    case Listed::Pigeon:
        return mark.trimmed().isEmpty() ? QStringLiteral("La Paloma sin Anilla") : QStringLiteral("La Paloma ") + mark.trimmed();
    case Listed::RaceLine:
        return QStringLiteral("La Paloma %1 del Concurso %2").arg(lineRing().trimmed(), lineCode().trimmed());
    case Listed::Race:
        return QStringLiteral("El Concurso ") + mark.trimmed();
    case Listed::Pair:
        return QStringLiteral("La Pareja ") + mark.trimmed();
    case Listed::Point:
        return QStringLiteral("El Punto de Suelta ") + mark.trimmed();
    }
    return {};
}

ShownRow ShownRow::ofTag(Listed kind, const QString& tag)
{
    // Only the first separator splits, so the mark may itself hold one: "12|25-1003" gives row 12
    // and mark "25-1003". No separator, or a prefix that does not parse as an integer, gives a
    // record with none.
    const qsizetype at = tag.indexOf(kSeparator);
    bool read = false;
    const long long row = at < 0 ? -1 : tag.left(at).toLongLong(&read);
    if (!read)
        return ShownRow(kind);
    return ShownRow(kind, row, tag.mid(at + 1));
}

QString ShownRow::whereSql(const QString& alias) const
{
    // The alias prefixes rowid and every column in the mark expression alike.
    return QStringLiteral("%1rowid = ? and (%2) = ? collate nocase")
        .arg(alias.isEmpty() ? QString() : alias + u'.', markSql(kind, alias));
}

db::Params ShownRow::params() const
{
    // A lost record binds no row: rowid = Null finds none.
    return {lost ? db::Value() : db::Value(row), mark};
}

QString markSql(Listed kind, const QString& alias)
{
    return QString::fromLatin1(tableOf(kind).mark).arg(alias.isEmpty() ? QString() : alias + u'.');
}

ShownRow shownRow(Listed kind, const db::Value& row, const db::Value& mark)
{
    // A row value that is not a whole number gives -1, a record with none.
    return ShownRow(kind, vb::integerPart<long long>(row.toNumber()).value_or(-1), mark.toText());
}

ShownRow shownAt(Listed kind, const ui::ListView* list, int index)
{
    // List indexes start at 1, so index 0 or one past count() gives none.
    if (index < 1 || index > list->count())
        return ShownRow(kind);
    return ShownRow::ofTag(kind, list->tag(index));
}

ShownRow chosenAt(Listed kind, const ui::ListView* list)
{
    // A selected item wins; with none selected, only a choice the refreshed list lost gives a
    // record, marked lost so that params() binds Null and no statement matches it.
    if (const int selected = list->selectedIndex(); selected > 0)
        return shownAt(kind, list, selected);
    if (!list->choiceLost())
        return ShownRow(kind);
    ShownRow lost = ShownRow::ofTag(kind, list->chosenTag());
    lost.lost = true;
    return lost;
}

ShownRow shownNow(db::Database& database, Listed kind, long long row)
{
    const auto found = database.rows(QStringLiteral("select rowid, %1 from %2 where rowid = ?")
                                         .arg(markSql(kind), QString::fromLatin1(tableOf(kind).table)),
                                     {row});
    return found.empty() ? ShownRow(kind) : shownRow(kind, found.front()[0], found.front()[1]);
}

bool stillShown(db::Database& database, const ShownRow& shown)
{
    if (shown.isNone() || shown.lost)
        return false;
    // scalar returns Null when whereSql matches no row, so a non-Null result means the row still
    // holds the mark.
    return !database
                .scalar(QStringLiteral("select 1 from %1 where ").arg(QString::fromLatin1(tableOf(shown.kind).table))
                            + shown.whereSql(),
                        shown.params())
                .isNull();
}

QString changedSinceShown(const ShownRow& shown)
{
    return QStringLiteral("%1 ha cambiado desde que se mostró la lista: se ha borrado o cambiado en otra ventana.\n"
                          "No se ha hecho nada, y la lista se muestra de nuevo.")
        .arg(shown.named());
}

void tellChangedSinceShown(ui::Form* window, const ShownRow& shown)
{
    ui::msgBox(changedSinceShown(shown), ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
    window->showStoreAgain();
}

void tellChosenChanged(ui::Form* window, const ShownRow& shown)
{
    // Deferred until the current handler ends, so the lists are not rebuilt in the middle of the
    // selection change; shown is captured by value.
    window->afterHandler([window, shown] { tellChangedSinceShown(window, shown); });
}

bool stillShownFor(ui::Form* window, db::Database& database, const ShownRow& shown)
{
    if (stillShown(database, shown))
        return true;
    tellChangedSinceShown(window, shown);
    return false;
}

}  // namespace common
