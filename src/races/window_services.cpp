/*
 * Fills a masked date or time box from a stored text.
 */
#include "races/window_services.h"

namespace races {

void setMasked(ui::MaskedBox* box, const QString& text)
{
    if (text == box->emptyText() || !box->setText(text))
        box->setText(QString());
}

}  // namespace races
