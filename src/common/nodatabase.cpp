/*
 * Only the configuration handle in vars() is checked: without it an information box is shown, then
 * the form unloads.
 */
#include "common/nodatabase.h"

#include "common/variables.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"

namespace common {

bool refuseWithoutDatabase(ui::Form* form)
{
    if (vars().dbConfig)
        return false;
    ui::msgBox(kDatabaseDeleted, ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
    form->unload();
    return true;
}

}  // namespace common
