/*
 * A pigeon picker dialog. On load, common::pickerList uses the calling form and sex from the
 * shared variables to give the list's filter, its title, and whether a choice is handed back. The
 * dialog then fills a six-column list from palomas, ordered by ring. Choosing (Aceptar, a click,
 * or Enter on the list) hands the ring and country to common::pigeonPicked when the caller takes
 * them, clears wayuda and closes. Any other key on the list, or Salir, closes without choosing.
 * Buscar shows a hidden search frame whose ring box is formatted on leaving it and searched by
 * common::buscaPanel.
 */
#include "register/APalo1.h"

#include "common/columns.h"
#include "common/keys.h"
#include "common/ring.h"
#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/kit.h"
#include "platform/ui/listview.h"
#include "platform/ui/openers.h"
#include "platform/ui/windows.h"
#include "common/picker.h"
#include "common/buscalista.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// Every caller opens the picker by this name, owned by the caller's window.
const ui::WindowRegistration registration(QStringLiteral("APalo1"), ui::formOpener<APalo1>());

}  // namespace

APalo1::APalo1(QWidget* parent) : ui::Form(QStringLiteral("APalo1"), parent)
{
    setWindowTitle(QStringLiteral("Mantenimiento de Palomas"));
    ui::setFixedDialog(this);
    setKeyPreview(true);

    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Mantenimiento General de Palomas"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont title = font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.2);
    Label1->setFont(title);

    ListView1 = ui::make<ui::ListView>(this, QStringLiteral("ListView1"));
    ListView1->setColumns({{QStringLiteral("Anilla"), {common::widest::kRing}},
                           {QStringLiteral("Pais"), {common::widest::kCountry}},
                           {QStringLiteral("Sexo"), common::widest::kSexes},
                           {QStringLiteral("Color"), {}, 14},
                           {QStringLiteral("Estado"), common::widest::kStates},
                           {QStringLiteral("Esti/Raza"), {}, 16}});
    ListView1->setMinimumSize(610, 300);

    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Aceptar"));
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Buscar"));
    Command3 = ui::make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("&Salir"));

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Buscar Anilla"));
    Label2 = ui::make<QLabel>(Frame1, QStringLiteral("Label2"), QStringLiteral("Anilla"));
    Text1 = ui::make<QLineEdit>(Frame1, QStringLiteral("Text1"));
    Command4 = ui::make<QPushButton>(Frame1, QStringLiteral("Command4"), QStringLiteral("Aceptar"));
    Command5 = ui::make<QPushButton>(Frame1, QStringLiteral("Command5"), QStringLiteral("Cancelar"));
    auto* find = new QHBoxLayout(Frame1);
    find->addWidget(Label2);
    // The box is sized to the text "00-00000000000".
    Text1->setFixedWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("00-00000000000")));
    find->addWidget(Text1);
    find->addWidget(Command4);
    find->addWidget(Command5);
    find->addStretch(1);
    Frame1->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addStretch(1);

    auto* root = new QVBoxLayout(this);
    root->addWidget(Label1);
    root->addWidget(ListView1, 1);
    root->addLayout(buttons);
    root->addWidget(Frame1);
    // A fixed-size layout makes the dialog grow when Frame1 is shown and shrink again when it is
    // hidden.
    root->setSizeConstraint(QLayout::SetFixedSize);

    ui::setTabOrder({ListView1, Command1, Command2, Command3, Text1, Command4, Command5});

    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { choose(); });
    ui::connectGuarded(ListView1, &ui::ListView::userClicked, this, [this] { choose(); });
    // On the list, Enter chooses and any other key leaves the picker. The key is then zeroed so
    // the list does not act on it too.
    onKeyPress(ListView1, [this](int& ascii) {
        if (ascii == 13)
            choose();
        else if (ascii != 0)
            leave();
        ascii = 0;
    });
    ui::connectGuarded(Command3, &QPushButton::clicked, this, [this] { leave(); });
    exitsBy(Command3);
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] {
        // Nothing to search in an empty list. Buscar stays disabled while the frame is open, until
        // Cancelar or a finished search enables it again.
        if (ListView1->count() == 0)
            return;
        Command2->setEnabled(false);
        Frame1->show();
        ui::setFocus(Text1);
    });
    onGotFocus(Text1, [this] { ui::caretToEnd(Text1); });
    // Leaving the ring box rewrites it in ring format, an empty box included.
    onLostFocus(Text1, [this] { common::formanilla(Text1, common::RingVariant::Plain, common::EmptyBox::Rewrite); });
    ui::connectGuarded(Command4, &QPushButton::clicked, this, [this] { buscap(); });
    ui::connectGuarded(Command5, &QPushButton::clicked, this, [this] {
        Frame1->hide();
        Command2->setEnabled(true);
        Text1->clear();
    });
}

void APalo1::onLoad()
{
    listp();
}

void APalo1::listp()
{
    const common::Variables& v = common::vars();
    const std::optional<common::PickerList> list = common::pickerList(v.wform, v.wsexob);
    if (!list)
        return;  // no caller this picker knows: nothing to offer, nothing to hand back
    // Kept for choose, which hands a pigeon back only when the caller takes one.
    m_handsBack = list->handsBack;
    if (!list->title.isEmpty())
        Label1->setText(list->title);
    QString sql = QStringLiteral("select panilla, pais, psexo, pcolor, pestado, pestirpe from palomas");
    if (!list->where.isEmpty())
        sql += QStringLiteral(" where ") + list->where;
    sql += QStringLiteral(" order by panilla");
    std::vector<ui::ListItem> items;
    for (db::Rows rows = v.dbPalomar->query(sql, list->params); rows.next();) {
        // The trimmed ring is both the first column and the item's tag, which choose hands back.
        const QString ring = rows.text(0).trimmed();
        items.push_back({{ring, rows.text(1).toUpper(), rows.text(2).toUpper(), rows.text(3), rows.text(4),
                          rows.text(5)},
                         ring});
    }
    // With no pigeons the list stays empty and the cursor is not reset.
    if (items.empty())
        return;
    ListView1->setItems(std::move(items));
    ui::setMousePointer(Qt::ArrowCursor);
}

void APalo1::keyPress(int& ascii)
{
    // The list keeps Enter: it chooses.
    if (ui::focusedControlName(this) == u"ListView1")
        return;
    common::intro(this, ascii);
}

void APalo1::choose()
{
    const int index = ListView1->selectedIndex();
    // An index of 0 is taken as no selection, and the picker stays open.
    if (index == 0)
        return;
    if (m_handsBack)
        common::pigeonPicked({ListView1->tag(index).trimmed(), ListView1->subItem(index, 1).trimmed()});
    // wayuda is cleared on both the choosing and the leaving path before the form unloads.
    common::vars().wayuda = false;
    unload();
}

void APalo1::leave()
{
    common::vars().wayuda = false;
    unload();
}

void APalo1::buscap()
{
    // The frame is handled by buscaPanel; Buscar is enabled again whether or not the ring was
    // found.
    common::buscaPanel(ListView1, Text1, Frame1, QStringLiteral("Anilla no Encontrada"));
    Command2->setEnabled(true);
}
