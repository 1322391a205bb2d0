#include "common/picker.h"

#include "common/variables.h"
#include "platform/ui/openers.h"

#include <QWidget>

namespace common {

std::optional<PickerList> pickerList(const QString& wform, const QString& wcontrol, const QString& wsexob)
{
    const QString bySex = QStringLiteral("psexo = ?");
    const QString available = QStringLiteral("pestado = ?");
    if (wform == u"Macho con Hembras")
        return PickerList{bySex, {wsexob}, QStringLiteral("Listado de Palomas Machos")};
    if (wform == u"Hembra con Machos")
        return PickerList{bySex, {wsexob}, QStringLiteral("Listado de Palomas Hembras")};
    if (wform == u"Parejas")
        return PickerList{bySex, {wsexob}, {}};
    if (wform == u"Palomas1" && wcontrol == u"Text8")
        return PickerList{bySex, {QStringLiteral("Macho")}, {}};
    if (wform == u"Palomas1" && wcontrol == u"Text7")
        return PickerList{bySex, {QStringLiteral("Hembra")}, {}};
    if (wform.isEmpty() || wform == u"Pedigri")
        return PickerList{};
    if (wform == u"DatosConcur" || wform == u"Encestar")
        return PickerList{available, {QStringLiteral("Disponible")}, {}};
    return std::nullopt;
}

std::optional<PickerTarget> pickerTarget(const QString& wform, const QString& wcontrol)
{
    if (wform == u"Parejas")
        return PickerTarget{wform, wcontrol == u"Text2" ? QStringLiteral("Text2") : QStringLiteral("Text8"), {}};
    if (wform == u"Encestar")
        return PickerTarget{wform, QStringLiteral("Text1"), {}};
    if (wform == u"Palomas1") {
        if (wcontrol == u"Text8")
            return PickerTarget{wform, QStringLiteral("Text8"), QStringLiteral("Combo7")};
        return PickerTarget{wform, QStringLiteral("Text7"), QStringLiteral("Combo6")};
    }
    if (wform == u"DatosConcur")
        return PickerTarget{wform, QStringLiteral("Text21"), {}};
    if (wform == u"Hembra con Machos" || wform == u"Macho con Hembras")
        return PickerTarget{QStringLiteral("Lmachoh"), QStringLiteral("Text1"), {}};
    if (wform == u"Pedigri")
        return PickerTarget{wform, QStringLiteral("Text2"), {}};
    return std::nullopt;
}

void ayudapal(QWidget* callerWindow, const QString& box, const QString& sex, bool keepForm)
{
    Variables& v = vars();
    if (!keepForm)
        v.wform = callerWindow->objectName();
    v.wcontrol = box;
    if (!sex.isEmpty())
        v.wsexob = sex;
    v.wayuda = true;
    // The register registers the picker; opening it by name keeps the callers apart from it.
    ui::openWindow(QStringLiteral("APalo1"), ui::ShowMode::Modal, callerWindow);
}

}  // namespace common
