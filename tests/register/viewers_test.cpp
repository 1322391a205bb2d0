#include "register/Hijosp.h"
#include "register/Vuelop.h"
#include "register/viewers.h"

#include "common/variables.h"
#include "platform/ui/bars.h"
#include "platform/ui/listview.h"
#include "platform/ui/testing.h"
#include "registerdb.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

void runPosted()
{
    for (int n = 0; n < 3; ++n)
        QCoreApplication::processEvents();
}

// A register window with its toolbar, for the buttons the viewers hand back.
class StandInRegister : public ui::Form {
public:
    StandInRegister()
        : ui::Form(QStringLiteral("Palomas1"))
    {
        toolbar = new ui::ToolBar(this);
        toolbar->setObjectName(QStringLiteral("Toolbar1"));
        for (int n = 1; n <= 12; ++n)
            toolbar->addButton(QStringLiteral("p%1").arg(n), {});
    }
    ui::ToolBar* toolbar;
};

QStringList texts(const std::array<QLineEdit*, 6>& boxes)
{
    QStringList t;
    for (QLineEdit* b : boxes)
        t << b->text();
    return t;
}

class Viewers : public regtest::RegisterDb {
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        register_ = new StandInRegister;
        for (const QString& key : register_->toolbar->keys())
            register_->toolbar->setEnabled(key, false);
    }

    QStringList enabledButtons() const
    {
        QStringList on;
        for (const QString& key : register_->toolbar->keys())
            if (register_->toolbar->isEnabled(key))
                on << key;
        return on;
    }

    StandInRegister* register_ = nullptr;
};

class Flights : public Viewers {
protected:
    void SetUp() override
    {
        Viewers::SetUp();
        insert("Psuelta", {{"suelta", "Cáceres"}, {"distancia", 350000}});
        insert("Psuelta", {{"suelta", "Ávila"}, {"distancia", 350500}});
        insert("Psuelta", {{"suelta", "Tarifa"}, {"distancia", 456}});
        insert("concurso", {{"codigo", "1"}, {"suelta", "Cáceres"}, {"tipo", "Entrenamiento"}, {"fsuelta", QDate(2026, 4, 5)}});
        insert("concurso", {{"codigo", "2"}, {"suelta", "ÁVILA"}, {"tipo", "Social"}});
        insert("concurso", {{"codigo", "3"}, {"suelta", "Tarifa"}, {"tipo", "Nac/Feder"}});
        insert("concurso", {{"codigo", "4"}, {"suelta", "Nada"}, {"tipo", "Nac/Fed"}});
        insert("concurso", {{"codigo", "5"}, {"suelta", "Tarifa"}, {"tipo", "entrenamiento"}});
        result("1", "25-7", {{"comprobacion", "10:11:12"}, {"desig1", 3}, {"desig2", "3"}, {"desig3", "0"}});
        result("2", "25-7", {{"comprobacion", "00:00:00"}, {"desig2", "0"}, {"desig3", "12"}});
        result("3", "25-7", {{"comprobacion", ""}, {"desig2", ""}});
        result("4", "25-7", {{"desig2", " "}});
        result("5", "25-7", {{"comprobacion", "08:00:00"}});
        result("9", "25-7", {{"comprobacion", "08:00:00"}});
        result("1", "25-8", {{"comprobacion", "08:00:00"}});
    }
};

TEST_F(Flights, ListsEveryRaceWithItsCounts)
{
    vars().wclave = QStringLiteral("25-7");
    auto* w = new Vuelop;
    w->show();
    ASSERT_TRUE(ui::testing::waitActive(w));
    EXPECT_EQ(w->windowTitle(), "Vuelos Realizados por la Paloma 25-7");

    const QStringList rows[] = {
        {"1", "Cáceres", "05/04/2026", "350", "Entrenamiento", "3", "3", "0", "Comprobada"},
        {"2", "ÁVILA", "", "350,5", "Social", "", "0", "12", "Extraviada"},
        {"3", "Tarifa", "", "0,456", "Nac/Feder", "", "", "", "Extraviada"},
        {"4", "Nada", "", "", "Nac/Fed", "", " ", "", "Comprobada"},
        {"5", "Tarifa", "", "0,456", "entrenamiento", "", "", "", "Comprobada"},
        {"9", "", "", "", "", "", "", "", "Comprobada"},
    };
    ASSERT_EQ(w->ListView1->count(), 6);
    for (int r = 0; r < 6; ++r) {
        QStringList shown{w->ListView1->text(r + 1)};
        for (int s = 1; s <= 8; ++s)
            shown << w->ListView1->subItem(r + 1, s);
        EXPECT_EQ(shown, rows[r]) << "row " << r + 1;
        EXPECT_EQ(w->ListView1->tag(r + 1), rows[r][0]);
    }
    // Flights, training, social, federation (both spellings), club and federation placings.
    EXPECT_EQ(texts(w->Text1), QStringList({"6", "1", "1", "2", "1", "1"}));
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_FALSE(w->Frame1->isEnabled());

    QTest::mouseClick(w->Command1, Qt::LeftButton);
    runPosted();
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_EQ(enabledButtons(), reg::viewerButtons());
}

TEST_F(Flights, ARingWithoutRacesShowsAnEmptyWindow)
{
    vars().wclave = QStringLiteral("26-1");
    auto* w = new Vuelop;
    w->show();
    ASSERT_TRUE(ui::testing::waitActive(w));
    EXPECT_EQ(w->windowTitle(), "Vuelos Realizados por la Paloma 26-1");
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_EQ(texts(w->Text1), QStringList(6, QString()));
    EXPECT_FALSE(w->Command2->isEnabled());

    // The close box hands the same buttons back; Escape does nothing.
    QTest::keyClick(w->ListView1, Qt::Key_Escape);
    runPosted();
    EXPECT_FALSE(w->isUnloaded());
    w->close();
    runPosted();
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_EQ(enabledButtons(), reg::viewerButtons());
}

class Children : public Viewers {
protected:
    void SetUp() override
    {
        Viewers::SetUp();
        pigeon("24-1", {{"psexo", "Macho"}});
        pigeon("25-1", {{"psexo", "Macho"}, {"ppadre", "24-1"}, {"pmadre", "23-9"}, {"psnombre", "Rayo"},
                        {"pfechanac", QDate(2025, 3, 4)}, {"pcolor", "AZUL"}, {"pestirpe", "Janssen"}});
        pigeon("25-2", {{"psexo", "Hembra"}, {"ppadre", "24-1"}, {"pmadre", "23-8"}, {"pcolor", "ROJA"}});
        pigeon("25-3", {{"psexo", "Sin Sexo"}, {"ppadre", "24-1"}, {"pestado", "Muerta"}});
        pigeon("25-4", {{"psexo", "Hembra"}, {"ppadre", "22-2"}, {"pmadre", "24-1"}});
        result("1", "25-1", {{"distancia", 700}});
        result("2", "25-1", {{"distancia", 800}, {"comprobacion", ""}});
        result("3", "25-1");
    }

    Hijosp* open(const char* ring, const char* sex)
    {
        vars().wclave = QString::fromUtf8(ring);
        vars().wsexop = QString::fromUtf8(sex);
        auto* w = new Hijosp;
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        return w;
    }

    static QStringList detail(const Hijosp* w)
    {
        return {w->Label3->text(), w->Text1[0]->text(), w->Text1[1]->text(), w->Text1[5]->text(), w->Text1[6]->text()};
    }
};

TEST_F(Children, AMalesChildrenWithCountsAndTheFirstChildsDetail)
{
    Hijosp* w = open("24-1", "Macho");
    EXPECT_EQ(w->windowTitle(), "Hijos de la Paloma nº: 24-1");
    ASSERT_EQ(w->ListView1->count(), 3);
    EXPECT_EQ(QStringList({w->ListView1->text(1), w->ListView1->subItem(1, 1), w->ListView1->subItem(1, 2),
                           w->ListView1->subItem(1, 3), w->ListView1->subItem(1, 4), w->ListView1->subItem(1, 5)}),
              QStringList({"25-1", "Rayo", "04/03/25", "Macho", "Janssen", "Disponible"}));
    EXPECT_EQ(QStringList({w->Text1[2]->text(), w->Text1[3]->text(), w->Text1[4]->text()}),
              QStringList({"3", "1", "2"}));
    EXPECT_EQ(detail(w), QStringList({"Madre", "AZUL", "Janssen", "1,5", "23-9"}));

    // The detail follows the selection; the arrows stop at the ends.
    QTest::keyClick(w->ListView1, Qt::Key_Up);
    EXPECT_EQ(detail(w)[4], "23-9");
    QTest::keyClick(w->ListView1, Qt::Key_Down);
    EXPECT_EQ(detail(w), QStringList({"Madre", "ROJA", "", "0", "23-8"}));
    QTest::keyClick(w->ListView1, Qt::Key_End);
    EXPECT_EQ(w->ListView1->selectedIndex(), 3);
    EXPECT_EQ(detail(w), QStringList({"Madre", "", "", "0", ""}));
    QTest::keyClick(w->ListView1, Qt::Key_Down);
    EXPECT_EQ(detail(w), QStringList({"Madre", "", "", "0", ""}));

    QTest::mouseClick(w->Command1, Qt::LeftButton);
    runPosted();
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_EQ(enabledButtons(), reg::viewerButtons());
}

TEST_F(Children, AnyOtherSexListsByTheMother)
{
    for (const char* sex : {"Hembra", "Sin Sexo"}) {
        Hijosp* w = open("24-1", sex);
        ASSERT_EQ(w->ListView1->count(), 1) << sex;
        EXPECT_EQ(w->ListView1->text(1), "25-4");
        EXPECT_EQ(detail(w), QStringList({"Padre", "", "", "0", "22-2"}));
        EXPECT_EQ(w->Text1[4]->text(), "1");
        w->close();
        runPosted();
    }
}

TEST_F(Children, APigeonWithoutChildren)
{
    Hijosp* w = open("25-2", "Macho");
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_EQ(w->Label3->text(), "Padre/Madre");
    for (QLineEdit* box : w->Text1)
        EXPECT_EQ(box->text(), "");
    EXPECT_FALSE(w->Command2->isEnabled());
    QTest::keyClick(w->ListView1, Qt::Key_Down);
    EXPECT_EQ(w->Label3->text(), "Padre/Madre");
    w->close();
    runPosted();
    EXPECT_EQ(enabledButtons(), reg::viewerButtons());
}

}  // namespace
