/*
 * Tests the Configuracion settings window against the single config row of the Palomar database.
 * Each test inserts its own config row and opens the window, which starts in consult mode. Most
 * tests then press confModificar, edit boxes and press ConfAceptar, and check three things: the
 * recorded message boxes, the focused control and the values read back with stored(). The window
 * is kept in a QPointer, and every unload is followed by runPosted before the next open, so a
 * fresh window always reads the table anew. The tests pin the text rules, the number and zone
 * checks, the wording of failed saves and the clock-make licence boxes.
 */
#include "platform/db/recordset.h"
#include "shell/Configuracion.h"
#include "shell_support.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <sqlite3.h>

using namespace shelltest;

namespace {

class ConfiguracionTest : public ShellTest {
protected:
    // The fixture's folder is opened before every test, so each test body can use palomar() to
    // insert the one config row it needs.
    void SetUp() override { folder.open(); }

    // The shown form is kept in window, which the control helpers below search by object name.
    Configuracion* open()
    {
        window = showForm<Configuracion>();
        return window;
    }
    // Unloading, then running posted events, lets the old window finish closing before a new one
    // is shown; the new window fills its boxes from the stored row, which is how tests check what
    // was saved.
    void reopen()
    {
        window->unload();
        runPosted();
        open();
    }
    QLineEdit* box(const char* name) { return control<QLineEdit>(window, name); }
    QPushButton* button(const char* name) { return control<QPushButton>(window, name); }
    QGroupBox* frame(const char* name) { return control<QGroupBox>(window, name); }
    // The click lands 8 pixels in from the left, at half height, not at the centre; runPosted lets
    // the work posted by the click finish before the test checks its effects.
    void click(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        runPosted();
    }
    void click(const char* name) { click(button(name)); }
    // The box is emptied with Select All and a Delete key press rather than setText, then the new
    // text is typed into it.
    void retype(const char* name, const QString& text)
    {
        box(name)->selectAll();
        QTest::keyClick(box(name), Qt::Key_Delete);
        typeText(box(name), text);
    }
    // The column name is pasted into the query text, not bound, so only field names from these
    // tests may be passed; with the single config row the scalar is that row's value.
    db::Value stored(const char* field)
    {
        return palomar()->scalar(QStringLiteral("select %1 from config").arg(field));
    }

    // A QPointer turns null if the form is deleted, which lets SalirAfterChangesStoresNothing
    // accept either a deleted or an unloaded window.
    QPointer<Configuracion> window;
};

TEST_F(ConfiguracionTest, ShowsTheRecordInConsultMode)
{
    // salto is inserted as null, and the numeric and licence columns are left unset, to check what
    // a null shows in each kind of box.
    palomar()->exec("insert into config (socio, licencia, salto) values ('PEPE', '12345', null)");
    open();
    EXPECT_EQ(window->windowTitle(), "Configuración de la Aplicación ");
    EXPECT_EQ(window->objectName(), "Configuración");
    EXPECT_FALSE(frame("Frame1")->isEnabled());
    EXPECT_FALSE(button("ConfAceptar")->isEnabled());
    EXPECT_TRUE(button("confModificar")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(window, "Check3")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), button("confModificar"));
    EXPECT_EQ(box("Text2")->text(), "PEPE");
    EXPECT_EQ(box("Text1")->text(), "12345");
    // Null numbers and licences show "0"; Null texts show nothing.
    for (const char* zero : {"Text11", "Text12", "Text13", "Text23", "Text24", "Text25"})
        EXPECT_EQ(box(zero)->text(), "0") << zero;
    for (const char* empty : {"Text19", "Text20", "Text18", "Text21", "Text3", "Text17"})
        EXPECT_EQ(box(empty)->text(), "") << empty;
    // No clock make: the licences frame is hidden.
    EXPECT_FALSE(frame("Frame4")->isVisible());
    // The row sets none of the clock-make flags (unicon, tipe, bencin, bricon), so none of the
    // four options starts checked.
    for (const char* option : {"Option1", "Option2", "Option3", "Option4"})
        EXPECT_FALSE(control<QRadioButton>(window, option)->isChecked()) << option;
}

TEST_F(ConfiguracionTest, StoresEveryFieldAsItsRuleSaysAndShowsItBack)
{
    // An empty socio gives the one row every field is saved into.
    palomar()->exec("insert into config (socio) values ('')");
    open();
    click("confModificar");
    EXPECT_TRUE(frame("Frame1")->isEnabled());
    EXPECT_TRUE(button("ConfAceptar")->isEnabled());
    // Modificar enables Frame1 and ConfAceptar and moves the focus to the first box, Text1.
    EXPECT_EQ(QApplication::focusWidget(), box("Text1"));

    // Option3 is the make saved as unicon (checked below); choosing it shows and enables Frame4,
    // the licence boxes.
    click(control<QRadioButton>(window, "Option3"));
    EXPECT_TRUE(frame("Frame4")->isVisible());
    EXPECT_TRUE(frame("Frame4")->isEnabled());

    // Each case gives the box, the text typed into it, the config column and the value expected
    // there. Some boxes store capitals (Text2, Text22, Text3 to Text7), while others keep the case
    // as typed (Text15, Text10, Text16, Text18). "4500000,5" is read with a decimal comma as
    // 4500000.5, an empty Text12 is stored as 0.0, and a "0" in Text21 or Text24 is stored as
    // empty text.
    const struct {
        const char* box;
        const char* typed;
        const char* field;
        db::Value stored;
    } cases[] = {
        {"Text1", "123", "licencia", QString("123")},
        {"Text2", "juan pérez", "socio", QString("JUAN PÉREZ")},
        {"Text14", "77", "licencia2", QString("77")},
        {"Text15", "ana pérez", "socio2", QString("ana pérez")},
        {"Text22", "es-12ab", "registro", QString("ES-12AB")},
        {"Text3", "calle mayor 1", "calle", QString("CALLE MAYOR 1")},
        {"Text4", "ávila", "poblacion", QString("ÁVILA")},
        {"Text5", "05001", "codpostal", QString("05001")},
        {"Text6", "ávila", "provincia", QString("ÁVILA")},
        {"Text7", "club de ávila", "nclub", QString("CLUB DE ÁVILA")},
        {"Text8", "0501", "cclub", QString("0501")},
        {"Text9", "920 000 000", "telefono", QString("920 000 000")},
        {"Text10", "12345678z", "dni", QString("12345678z")},
        {"Text16", "87654321x", "dni2", QString("87654321x")},
        {"Text18", "pepe@correo.es", "correo", QString("pepe@correo.es")},
        {"Text11", "4500000,5", "ordenada", 4500000.5},
        {"Text12", "", "abcisa", 0.0},
        {"Text13", "30", "huso", QString("30")},
        {"Text21", "0", "licreg", QString("")},
        {"Text23", "R2", "licreg2", QString("R2")},
        {"Text24", "0", "licnac1", QString("")},
        {"Text25", "N2", "licnac2", QString("N2")},
        {"Text17", "t1", "licreloj", QString("t1")},
        {"Text19", "60", "salto", QString("60")},
        {"Text20", "A4", "papel", QString("A4")},
    };
    // Every box is retyped before a single Aceptar, so all the fields go through one save and one
    // round of checks.
    for (const auto& c : cases)
        retype(c.box, QString::fromUtf8(c.typed));
    // Check3 is saved as coma and Copia as copia, as the checks after the save show.
    click(control<QCheckBox>(window, "Check3"));
    click(control<QCheckBox>(window, "Copia"));
    click("ConfAceptar");

    // No message box means every typed value passed the checks.
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
    for (const auto& c : cases)
        EXPECT_EQ(stored(c.field), c.stored) << c.field;
    EXPECT_TRUE(stored("coma").toBool());
    EXPECT_TRUE(stored("copia").toBool());
    EXPECT_TRUE(stored("unicon").toBool());
    // Only Option3 was chosen, so the other three make flags must be stored false.
    for (const char* other : {"tipe", "bencin", "bricon"})
        EXPECT_FALSE(stored(other).toBool()) << other;
    // Back in consult mode, showing what was stored.
    EXPECT_FALSE(frame("Frame1")->isEnabled());
    EXPECT_FALSE(button("ConfAceptar")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), button("confModificar"));

    // After reopening, the boxes show the stored values: Text11 shows the decimal comma again,
    // Text12 shows the stored 0 as "0", and Text17 keeps the lower case as typed.
    reopen();
    EXPECT_EQ(box("Text2")->text(), "JUAN PÉREZ");
    EXPECT_EQ(box("Text11")->text(), "4500000,5");
    EXPECT_EQ(box("Text12")->text(), "0");
    EXPECT_EQ(box("Text17")->text(), "t1");
    EXPECT_TRUE(frame("Frame4")->isVisible());
    EXPECT_TRUE(control<QRadioButton>(window, "Option3")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(window, "Check3")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(window, "Copia")->isChecked());
}

TEST_F(ConfiguracionTest, RefusesCoordinatesNoPlaceHasAndPageLengthsThatAreNotNumbers)
{
    // socio starts as 'A' and every case retypes Text2 to "b", so finding "A" still stored proves
    // a refused Aceptar saved nothing at all.
    palomar()->exec("insert into config (socio, ordenada, huso, salto) values ('A', 1, '30', '66')");
    // The zone message either ends here, when the text gives no number (nan, inf), or has the
    // number as read appended, formatted with dots for thousands and a comma for decimals.
    const QString zoneRange = "El Huso del Palomar tiene que ser un número entero entre 1 y 60";
    const struct {
        const char* box;
        const char* typed;
        QString message;
    } cases[] = {
        {"Text11", "cuatro", "La Ordenada del Palomar tiene que ser un número"},
        {"Text12", "12a", "La Abcisa del Palomar tiene que ser un número"},
        {"Text11", "4.481.375.7,3", "La Ordenada del Palomar tiene que ser un número"},
        // The number as it was read, so that the user sees how the text was taken.
        {"Text11", "1e20", "La Ordenada del Palomar tiene que estar entre -10.000.000 y 10.000.000 metros (se ha "
                           "leído 1E+20)"},
        {"Text11", "44813757.3", "La Ordenada del Palomar tiene que estar entre -10.000.000 y 10.000.000 metros (se "
                                 "ha leído 44.813.757,3)"},
        {"Text12", "-20000000,01", "La Abcisa del Palomar tiene que estar entre -20.000.000 y 20.000.000 metros (se "
                                   "ha leído -20.000.000,01)"},
        {"Text19", "6o", "El Salto de Pag tiene que ser un número de líneas"},
        // A zone is a whole number from 1 to 60.
        {"Text13", "1e20", zoneRange + " (se ha leído 1E+20)"},
        {"Text13", "-1e20", zoneRange + " (se ha leído -1E+20)"},
        {"Text13", "99999999999", zoneRange + " (se ha leído 99.999.999.999)"},
        {"Text13", "nan", zoneRange},
        {"Text13", "inf", zoneRange},
        {"Text13", "30,5", zoneRange + " (se ha leído 30,5)"},
        {"Text13", "61", zoneRange + " (se ha leído 61)"},
    };
    // Each case clears the record and opens a fresh window, so the record holds only that case's
    // message; the window is unloaded at the end of the loop.
    for (const auto& c : cases) {
        ui::testing::clearRecord();
        open();
        click("confModificar");
        retype("Text2", "b");
        retype(c.box, c.typed);
        click("ConfAceptar");
        // Exactly one message box is expected, titled Aviso, and the focus goes back to the
        // refused box so the user can correct it.
        ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1) << c.box;
        EXPECT_EQ(ui::testing::record().msgBoxes[0].text, c.message);
        EXPECT_EQ(ui::testing::record().msgBoxes[0].title, "Aviso");
        EXPECT_EQ(QApplication::focusWidget(), box(c.box));
        EXPECT_EQ(stored("socio").toText(), "A") << c.box;  // nothing stored
        window->unload();
        runPosted();
    }
}

// The loft's zone is required once the loft has coordinates: every distance is measured on it.
// The coordinates are read as the user means them: a point that cannot group thousands is the
// decimal sign, one that can stays a thousands separator.
TEST_F(ConfiguracionTest, ALoftWithCoordinatesAndNoZoneIsRefusedAtAceptar)
{
    // The row has no coordinates and no zone; the test then gives it coordinates.
    palomar()->exec("insert into config (socio) values ('A')");
    open();
    click("confModificar");
    // "469113.2" and "4481375.73" have one and two digits after the point, so the point cannot
    // group thousands and is read as the decimal sign.
    retype("Text12", "469113.2");
    retype("Text11", "4481375.73");
    const QString zoneRange = "El Huso del Palomar tiene que ser un número entero entre 1 y 60";
    // With coordinates set, a zone of "0" is refused and the message shows the 0 as read; an empty
    // zone gives the message with nothing appended.
    const std::pair<const char*, QString> refused[] = {{"0", zoneRange + " (se ha leído 0)"}, {"", zoneRange}};
    for (const auto& [zone, message] : refused) {
        ui::testing::clearRecord();
        retype("Text13", zone);
        click("ConfAceptar");
        EXPECT_EQ(boxTexts(), QStringList({message})) << zone;
        EXPECT_EQ(QApplication::focusWidget(), box("Text13"));
        // abcisa stays null while the zone is refused, so the coordinates were not stored without
        // a zone.
        EXPECT_TRUE(stored("abcisa").isNull()) << zone;  // nothing stored
    }
    ui::testing::clearRecord();
    retype("Text13", "30");
    click("ConfAceptar");
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(stored("abcisa").toNumber(), 469113.2);
    EXPECT_EQ(stored("ordenada").toNumber(), 4481375.73);
    EXPECT_EQ(stored("huso").toText(), "30");

    // A point where a thousands separator can stand is one, as always.
    click("confModificar");
    // Three digits follow the point, so it can group thousands and "469.113" is read as 469113.
    retype("Text12", "469.113");
    click("ConfAceptar");
    EXPECT_EQ(stored("abcisa").toNumber(), 469113);

    // Without coordinates the zone may stay "0".
    click("confModificar");
    // A zero abscissa and an empty ordinate count as no coordinates, so the zone "0" passes and is
    // stored as the text "0".
    retype("Text12", "0");
    retype("Text11", "");
    retype("Text13", "0");
    click("ConfAceptar");
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(stored("abcisa").toNumber(), 0);
    EXPECT_EQ(stored("huso").toText(), "0");
}

// A save the file refuses says why, in the words the start-up uses for the same causes.
TEST_F(ConfiguracionTest, ASaveTheFileRefusesTellsWhy)
{
    palomar()->exec("insert into config (socio) values ('A')");
    db::Database& database = *palomar();
    // A second SQLite connection to the same file, opened by the test itself, plays the other
    // program.
    sqlite3* holder = nullptr;
    // In each case, refuse sets up the failure before Aceptar and allow undoes it afterwards;
    // cause is the expected text after the fixed prefix "No se ha podido guardar la Configuración:
    // ".
    const struct {
        std::function<void()> refuse, allow;
        const char* cause;
    } cases[] = {
        {[&] {
             // Another program holds the file; the wait for it is cut short.
             sqlite3_busy_timeout(database.handle(), 20);
             // The connection opens the same file and begins an immediate transaction, which takes
             // the write lock; the window's save waits only the 20 ms busy timeout before it gives
             // up.
             ASSERT_EQ(sqlite3_open(QFile::encodeName(database.path()).constData(), &holder), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(holder, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         [&] {
             // Rolling back and closing the connection releases the lock, and the window's
             // connection gets a 2000 ms busy timeout back for the later cases.
             sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
             sqlite3_close(holder);
             sqlite3_busy_timeout(database.handle(), 2000);
         },
         "la Base de Datos Palomar está en uso por otro programa. Cierre ese programa y vuelva a intentarlo."},
        {[&] { database.exec("pragma query_only = 1"); }, [&] { database.exec("pragma query_only = 0"); },
         "la Base de Datos Palomar no se puede modificar: el archivo Palomar.mdb es de solo lectura. Dé permiso "
         "de escritura y vuelva a abrir el programa."},
        {[&] {
             // Capping max_page_count at the current page count makes any write that needs a new
             // page fail; the 20000-character street below is what makes the save need new pages.
             const double pages = database.scalar("pragma page_count").toNumber();
             database.exec(QStringLiteral("pragma max_page_count = %1").arg(pages));
         },
         [&] { database.exec("pragma max_page_count = 1073741823"); },
         "no queda espacio en el disco para la Base de Datos Palomar. Libere espacio y vuelva a intentarlo."},
    };
    // Each case opens its own window and unloads it at the end, so the next case starts in consult
    // mode.
    for (const auto& c : cases) {
        ui::testing::clearRecord();
        open();
        click("confModificar");
        // A street long enough to need pages of its own.
        box("Text3")->setText(QString(20000, u'X'));
        c.refuse();
        click("ConfAceptar");
        // allow runs before the assertions, so a failed ASSERT cannot leave the file locked,
        // read-only or capped for the cases after it.
        c.allow();
        ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1) << c.cause;
        EXPECT_EQ(ui::testing::record().msgBoxes[0].text,
                  QStringLiteral("No se ha podido guardar la Configuración: ") + QString::fromUtf8(c.cause));
        // calle stays null, so the refused save left nothing behind.
        EXPECT_TRUE(stored("calle").isNull());
        window->unload();
        runPosted();
    }
}

TEST_F(ConfiguracionTest, SalirAfterChangesStoresNothing)
{
    palomar()->exec("insert into config (socio, coma) values ('A', 0)");
    open();
    // Check3 can be clicked in consult mode, but Salir below must throw that change away along
    // with the retyped socio.
    click(control<QCheckBox>(window, "Check3"));  // usable in consult mode
    EXPECT_TRUE(control<QCheckBox>(window, "Check3")->isChecked());
    click("confModificar");
    retype("Text2", "otro");
    click("confSalir");
    // Salir either deletes the window, nulling the QPointer, or leaves it unloaded; both are
    // accepted.
    EXPECT_TRUE(!window || window->isUnloaded());
    EXPECT_EQ(stored("socio").toText(), "A");
    EXPECT_FALSE(stored("coma").toBool());
}

TEST_F(ConfiguracionTest, LicenceBoxesLeftHoldingZeroAreEmptied)
{
    // tipe = 1 is a clock make, so Frame4 shows its licence boxes; licreg2 holds '0', which Text23
    // shows as "0".
    palomar()->exec("insert into config (socio, tipe, licreg2) values ('A', 1, '0')");
    open();
    click("confModificar");
    EXPECT_TRUE(frame("Frame4")->isVisible());
    EXPECT_TRUE(frame("Frame4")->isEnabled());
    // A click into Text23 keeps the "0"; only leaving the box with Tab empties it and moves the
    // focus on to Text24.
    QTest::mouseClick(box("Text23"), Qt::LeftButton);
    runPosted();
    EXPECT_EQ(box("Text23")->text(), "0");
    QTest::keyClick(box("Text23"), Qt::Key_Tab);
    runPosted();
    EXPECT_EQ(box("Text23")->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), box("Text24"));
    // Enter moves on as Tab does.
    QTest::keyClick(box("Text24"), Qt::Key_Return);
    runPosted();
    EXPECT_EQ(box("Text24")->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), box("Text25"));
}

TEST_F(ConfiguracionTest, TheClockLicenceIsShownAndKeptOnlyWithAClockMake)
{
    // Without a make the hidden box stays empty, so storing writes the empty text.
    const struct {
        const char* insert;
        const char* shownAndStored;
    } cases[] = {
        {"insert into config (socio, licreloj) values ('A', 'L9')", ""},
        {"insert into config (socio, licreloj, bricon) values ('A', 'L9', 1)", "L9"},
    };
    for (const auto& c : cases) {
        // The table is emptied first, so each case's insert is the only config row.
        palomar()->exec("delete from config");
        palomar()->exec(c.insert);
        open();
        // Without bricon the box stays empty and an Aceptar stores that empty text, so 'L9' is
        // lost; with bricon = 1 the 'L9' is shown and stored back.
        EXPECT_EQ(box("Text17")->text(), c.shownAndStored) << c.insert;
        click("confModificar");
        click("ConfAceptar");
        EXPECT_EQ(stored("licreloj").toText(), c.shownAndStored) << c.insert;
        window->unload();
        runPosted();
    }
}

TEST_F(ConfiguracionTest, WritesItsStatusTextWhenActive)
{
    palomar()->exec("insert into config (socio) values ('A')");
    // runMain makes the main window whose status text the opened window writes.
    runMain();
    open();
    EXPECT_EQ(main->statusText(), "Configuración del Programa");
}

TEST_F(NoDatabaseTest, SettingsRefuseToOpen)
{
    // With no database to read, opening Configuracion must be refused.
    expectRefusal<Configuracion>();
}

}  // namespace
