/*
 * Every rule ends in intro, which turns Enter into a Tab. tecla handles Escape first, and the two
 * pasa rules first record the focused control's name in the shared vars().
 */
#include "common/keys.h"

#include "common/variables.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/windows.h"

namespace common {

void intro(ui::Form* form, int& ascii)
{
    if (ascii != ui::vk::Enter)
        return;
    // Setting the code to 0 cancels the Enter, so it never reaches the focused control.
    ascii = 0;
    ui::sendTab(form);
}

void tecla(ui::Form* form, int& ascii)
{
    if (ascii == ui::vk::Escape) {
        ascii = 0;
        form->unload();
        // Returning here keeps an unloaded form from being passed on to intro.
        return;
    }
    intro(form, ascii);
}

void pasatab(ui::Form* form, int& ascii)
{
    vars().wcontrol = ui::focusedControlName(form);
    intro(form, ascii);
}

void pasaficha(ui::Form* form, int& ascii)
{
    vars().wcontrol = ui::focusedControlName(form);
    if (vars().wcontrol == u"Text14")
        return;
    intro(form, ascii);
}

}  // namespace common
