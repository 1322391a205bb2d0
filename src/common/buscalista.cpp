/*
 * Each list-find variant gets its search text in its own way (a panel's box, the find dialog, or a
 * release point looked up in the database) and hands it to buscalista, which selects the match or
 * restores the earlier selection after telling the user.
 */
#include "common/buscalista.h"

#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/listview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windows.h"

#include <QLineEdit>

namespace common {

bool buscalista(ui::ListView* list, const QString& text, const QString& notFound, bool inSubItems)
{
    const int before = list->selectedIndex();
    const int found = list->findItem(text, inSubItems);
    // 0 is the no-match value of findItem here.
    if (found == 0) {
        ui::msgBox(notFound, ui::MsgButtons::Ok, ui::MsgIcon::Information);
        list->select(before);
    } else {
        list->select(found);
        list->ensureVisible(found);
    }
    ui::setFocus(list);
    return found != 0;
}

bool buscaPanel(ui::ListView* list, QLineEdit* box, QWidget* panel, const QString& notFound, bool inSubItems)
{
    Variables& v = vars();
    v.wbusok = false;
    // The box text is used untrimmed, unlike in buscaSuelta.
    v.wbusca = box->text();
    const bool found = buscalista(list, v.wbusca, notFound, inSubItems);
    panel->hide();
    return found;
}

bool buscaDialogo(QWidget* caller, ui::ListView* list, const QString& notFound, BuscaMode mode,
                  const QString& title, const QString& label)
{
    bool found = false;
    if (pidebusca(caller, mode, title, label))
        found = buscalista(list, vars().wbusca, notFound);
    ui::setFocus(list);
    return found;
}

bool buscaSuelta(db::Database& database, ui::ListView* list, QLineEdit* box, QWidget* panel)
{
    const QString notFound = QStringLiteral("No se ha encontrado");
    // Only the first release point in name order is searched in the list; any others that match
    // are ignored.
    db::Recordset points = database.openRecordset(
        QStringLiteral("select * from psuelta where suelta like ? escape '\\' order by suelta"),
        {db::likePrefix(box->text().trimmed())});
    if (points.recordCount() == 0) {
        ui::msgBox(notFound, ui::MsgButtons::Ok, ui::MsgIcon::Information);
        ui::setFocus(list);
        return false;
    }
    points.moveFirst();
    const bool found = buscalista(list, points.field(QStringLiteral("suelta")).toText(), notFound);
    if (found)
        panel->hide();
    return found;
}

}  // namespace common
