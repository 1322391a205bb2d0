#include "common/picker.h"

#include "common/variables.h"
#include "platform/ui/openers.h"

#include <QWidget>
#include <utility>

namespace common {

std::optional<PickerList> pickerList(const QString& wform, const QString& wsexob)
{
    const QString bySex = QStringLiteral("psexo = ?");
    const QString available = QStringLiteral("pestado = ?");
    if (wform == u"Macho con Hembras")
        return PickerList{bySex, {wsexob}, QStringLiteral("Listado de Palomas Machos")};
    if (wform == u"Hembra con Machos")
        return PickerList{bySex, {wsexob}, QStringLiteral("Listado de Palomas Hembras")};
    if (wform == u"Parejas" || wform == u"Palomas1")
        return PickerList{bySex, {wsexob}, {}};
    if (wform.isEmpty())
        return PickerList{{}, {}, {}, false};
    if (wform == u"Pedigri")
        return PickerList{};
    if (wform == u"DatosConcur" || wform == u"Encestar")
        return PickerList{available, {QStringLiteral("Disponible")}, {}};
    return std::nullopt;
}

namespace {

// The choice of the picker that is open; the picker is modal, so there is one at a time.
std::optional<PickedPigeon> g_picked;

}  // namespace

std::optional<PickedPigeon> pickPigeon(QWidget* callerWindow, const QString& box, const QString& sex, bool keepForm)
{
    Variables& v = vars();
    if (!keepForm)
        v.wform = callerWindow->objectName();
    v.wcontrol = box;
    if (!sex.isEmpty())
        v.wsexob = sex;
    v.wayuda = true;
    g_picked.reset();
    // The register registers the picker; opening it by name keeps the callers apart from it.
    ui::openWindow(QStringLiteral("APalo1"), ui::ShowMode::Modal, callerWindow);
    return std::exchange(g_picked, std::nullopt);
}

void pigeonPicked(const PickedPigeon& pigeon)
{
    g_picked = pigeon;
}

}  // namespace common
