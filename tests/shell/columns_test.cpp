// Every list of the program, on an 800 x 600 and a 1280 x 1024 screen, over a loft holding the
// longest values the lists show: each column shows every value whole, and its caption, but the
// columns of free text (names, colours, notes), which give up room when a list is narrow.

#include "platform/sys/sys.h"
#include "platform/ui/listview.h"
#include "platform/ui/openers.h"
#include "register/Hijosp.h"
#include "register/Vuelop.h"
#include "shell_support.h"
#include "support/rows.h"

#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyleOptionFrame>

using namespace shelltest;

namespace {

// The columns of free text, by caption.
const QStringList kFreeText = {"Nombre", "Color", "Raza", "Estirpe", "Esti/Raza", "Notas", "Nota",
                               "Concurso", "P suelta", "Provincia"};

bool freeText(const ui::ListView* list, int column)
{
    const QString caption = list->headerItem()->text(column);
    if (kFreeText.contains(caption.trimmed()))
        return true;
    // The release point's name: "Suelta" over names, "codigo" in the points' own window.
    const QString window = list->window()->objectName();
    return (caption == u"Suelta" && window != u"Concurso1")
        || (caption == u"codigo" && window == u"Psueltas");
}

// The columns of the window's lists that cut a value they show, or their caption.
QStringList cutColumnsOf(QWidget* window)
{
    QStringList cut;
    for (ui::ListView* list : window->findChildren<ui::ListView*>())
        for (const QString& column : testsupport::cutColumns(list, [list](int c) { return freeText(list, c); }))
            cut << window->objectName() + u'.' + list->objectName() + u' ' + column;
    return cut;
}

// Whether a line edit (or an editable combo box's) has room to show the text whole, as it paints.
bool showsWhole(QWidget* box, const QString& text)
{
    auto* combo = qobject_cast<QComboBox*>(box);
    QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(box);
    if (!line)
        return false;
    QStyleOptionFrame option;
    option.initFrom(line);
    option.lineWidth = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
    const QRect contents = line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line);
    const QMargins margins = line->textMargins();
    return contents.width() - margins.left() - margins.right() - 4 >= line->fontMetrics().horizontalAdvance(text);
}

class ColumnsTest : public ShellTest {
protected:
    void SetUp() override
    {
        db::Database& d = *palomar();
        using testsupport::insertRow;
        insertRow(d, "config", {{"socio", "Fulano de Tal"}, {"licencia", "123"}, {"salto", "66"},
                                {"abcisa", 440000.0}, {"ordenada", 4474000.0}, {"huso", "30"}});
        insertRow(d, "color", {{"color", "AZUL PIZARRA"}});
        // Rings of ten characters, the widest words of each closed list.
        insertRow(d, "Palomas", {{"panilla", "24-1234567"}, {"pais", "MEX"}, {"psexo", "Macho"},
                                 {"pestado", "Disponible"}, {"ptipo", "Reproductor"}, {"paño", "2024"},
                                 {"pfechanac", QDate(2024, 2, 28)}, {"pbaja", "28/12/2026"}});
        insertRow(d, "Palomas", {{"panilla", "24-7654321"}, {"pais", "MEX"}, {"psexo", "Sin Sexo"},
                                 {"pestado", "Extraviada"}, {"ptipo", "Viajera"}, {"paño", "2024"},
                                 {"pfechanac", QDate(2024, 3, 28)}});
        insertRow(d, "Palomas", {{"panilla", "25-2345678"}, {"pais", "MEX"}, {"psexo", "Hembra"},
                                 {"pestado", "Encestada"}, {"ptipo", "Reproductor"}, {"paño", "2025"},
                                 {"pfechanac", QDate(2025, 12, 28)}, {"ppadre", "24-1234567"},
                                 {"pmadre", "24-7654321"}});
        insertRow(d, "Parejas", {{"numero", "12345"}, {"inicialp", "MEX"}, {"anillap", "24-1234567"},
                                 {"inicialm", "MEX"}, {"anillam", "24-7654321"}});
        insertRow(d, "Psuelta", {{"suelta", "Valdemoro"}, {"provincia", "Madrid"}, {"coordx", 9999999.99},
                                 {"coordy", 9999999.99}, {"huso", "30"}, {"distancia", 39999999.0},
                                 {"modalidad", "Entrenamiento"}});
        insertRow(d, "concurso", {{"codigo", "26123"}, {"suelta", "Valdemoro"}, {"enceste", "28/08/2026"},
                                  {"fsuelta", QDate(2026, 8, 28)}, {"hsuelta", "08:00"}, {"dias", "1"},
                                  {"amanecer", "06:30"}, {"atardecer", "21:30"}, {"palomar", 12345}, {"club", 12345},
                                  {"feder", 12345}, {"tipo", "Entrenamiento"}, {"distancia", 39999999.0}});
        insertRow(d, "coldeta", {{"codigo", "26123"}, {"anilla", "24-1234567"}, {"comprobacion", "23:58:58"},
                                 {"dia", "28"}, {"tireal", 38888.88}, {"velocidad", 1888.88}, {"desig1", 12345},
                                 {"desig2", "12345"}, {"desig3", "12345"}});
        insertRow(d, "enceste", {{"codigo", "26123"}, {"anilla", "24-1234567"}});
    }
};

TEST_F(ColumnsTest, EveryListShowsItsValuesWholeOnBothScreens)
{
    runMain();
    common::Variables& v = common::vars();
    for (const QSize screen : {QSize(800, 600), QSize(1280, 1024)}) {
        sys::setScreenSize(screen);
        forEveryWindow(QStringLiteral("26123"), [&screen](const QString&, QWidget* window) {
            if (window) {
                const QStringList cut = cutColumnsOf(window);
                EXPECT_TRUE(cut.isEmpty()) << screen.width() << ": " << cut.join(u"; ").toStdString();
            }
        });
        // The windows the register builds itself, for its selected pigeon.
        v.wclave = QStringLiteral("24-1234567");
        v.wsexop = QStringLiteral("Macho");
        for (ui::Form* form : std::initializer_list<ui::Form*>{new Vuelop(main), new Hijosp(main)}) {
            form->show();
            runPosted();
            const QStringList cut = cutColumnsOf(form);
            EXPECT_TRUE(cut.isEmpty()) << screen.width() << ": " << cut.join(u"; ").toStdString();
            form->unload();
            runPosted();
        }
    }
}

// The boxes that show a value of a format: a country of three capitals, a country and a ring.
TEST_F(ColumnsTest, BoxesShowTheWidestValueOfTheirFormatWhole)
{
    runMain();
    struct Box {
        const char* window;
        QString name;
        QString value;
    };
    std::vector<Box> boxes;
    for (const char* combo : {"Combo1", "Combo6", "Combo7"})
        boxes.push_back({"Palomas1", combo, "WWW"});
    for (int i = 1; i <= 14; ++i)
        boxes.push_back({"Pedigri", QStringLiteral("Text1(%1)").arg(i), "ESP 22-5555555"});
    for (const QSize screen : {QSize(800, 600), QSize(1280, 1024)}) {
        sys::setScreenSize(screen);
        forEveryWindow(QStringLiteral("26123"), [&](const QString& name, QWidget* window) {
            for (const Box& box : boxes)
                if (name == QString::fromUtf8(box.window)) {
                    QWidget* shown = window->findChild<QWidget*>(box.name);
                    ASSERT_NE(shown, nullptr) << box.name.toStdString();
                    EXPECT_TRUE(showsWhole(shown, box.value))
                        << screen.width() << ": " << box.window << "." << box.name.toStdString();
                }
        });
    }
}

}  // namespace
