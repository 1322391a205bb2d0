/*
 * Tests the application's failure reporting. Exceptions thrown inside ui::runReported, or escaping
 * an object's event handling, are caught and shown in a message box titled "Aviso". The box text
 * is a fixed prefix followed by the exception's message. For a db::Error, the text depends on its
 * cause, with its own wording at start-up and at work. Message boxes are checked through
 * ui::testing::record() rather than shown.
 */
#include "platform/ui/application.h"
#include "platform/ui/testing.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(Application, AFailingHandlerIsToldAndGoesNoFurther)
{
    bool after = false;
    // runReported returns false when the callable throws, and the statement after the throw never
    // runs.
    EXPECT_FALSE(ui::runReported([&] {
        throw std::runtime_error("disco lleno");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    const auto& box = ui::testing::record().msgBoxes.front();
    EXPECT_EQ(box.text, QStringLiteral("No se ha podido completar la operación: disco lleno"));
    EXPECT_EQ(box.title, QStringLiteral("Aviso"));

    // A callable that returns normally gives true and adds no box.
    EXPECT_TRUE(ui::runReported([] {}));
    EXPECT_EQ(ui::testing::record().msgBoxes.size(), 1);
}

// A file that cannot be written tells its cause in the same words at start-up and at any save;
// what the user can put right while the program runs asks to try again.
TEST(Application, ADataFailureTellsTheCauseTheUserCanActOn)
{
    using Cause = db::Error::Cause;
    // The messages for ReadOnly and FolderReadOnly name the file Palomar.mdb and the folder Datos,
    // both taken from this path.
    const QString file = QStringLiteral("/loft/Datos/Palomar.mdb");
    const struct {
        Cause cause;
        const char* atStart;  // nullptr: no words of its own
        const char* atWork;
    } cases[] = {
        {Cause::Locked, "La Base de Datos Palomar está en uso por otro programa. Cierre ese programa y vuelva a abrir este.",
         "la Base de Datos Palomar está en uso por otro programa. Cierre ese programa y vuelva a intentarlo."},
        {Cause::ReadOnly,
         "La Base de Datos Palomar no se puede modificar: el archivo Palomar.mdb es de solo lectura. Dé permiso de "
         "escritura y vuelva a abrir el programa.",
         "la Base de Datos Palomar no se puede modificar: el archivo Palomar.mdb es de solo lectura. Dé permiso de "
         "escritura y vuelva a abrir el programa."},
        {Cause::FolderReadOnly,
         "La Base de Datos Palomar no se puede modificar: la carpeta Datos es de solo lectura. Dé permiso de "
         "escritura a la carpeta Datos y vuelva a abrir el programa.",
         "la Base de Datos Palomar no se puede modificar: la carpeta Datos es de solo lectura. Dé permiso de "
         "escritura a la carpeta Datos y vuelva a intentarlo."},
        {Cause::DiskFull,
         "No queda espacio en el disco para la Base de Datos Palomar. Libere espacio y vuelva a abrir el programa.",
         "no queda espacio en el disco para la Base de Datos Palomar. Libere espacio y vuelva a intentarlo."},
        {Cause::Replaced,
         "La Base de Datos Palomar ha sido sustituida por otra (una actualización o una copia restaurada) mientras "
         "el programa la tenía abierta, y no se ha grabado nada en ella. Cierre el programa y vuelva a abrirlo.",
         "la Base de Datos Palomar ha sido sustituida por otra (una actualización o una copia restaurada) mientras "
         "el programa la tenía abierta, y no se ha grabado nada en ella. Cierre el programa y vuelva a abrirlo."},
        {Cause::Damaged, nullptr, "no se han podido leer o grabar los datos."},
        {Cause::Other, nullptr, "no se han podido leer o grabar los datos."},
    };
    for (const auto& c : cases) {
        // A null atStart becomes an empty string, which is what dataFailureCause must return for
        // Damaged and Other.
        EXPECT_EQ(ui::dataFailureCause(c.cause, file, ui::DataMoment::Opening), QString::fromUtf8(c.atStart));
        // Cleared on each round, so that front() is this case's box.
        ui::testing::clearRecord();
        // The error's own text "disk I/O error" never reaches the user. The message comes from the
        // cause, lower-cased to follow the prefix.
        ui::runReported([&] { throw db::Error(QStringLiteral("disk I/O error"), c.cause, file); });
        ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
        EXPECT_EQ(ui::testing::record().msgBoxes.front().text,
                  QStringLiteral("No se ha podido completar la operación: ") + QString::fromUtf8(c.atWork));
    }
}

}  // namespace

namespace {

// An object whose events fail, as an unguarded handler would.
class Failing : public QObject {
    // Every event throws. After sendEvent, a recorded box and the test carrying on show that event
    // delivery catches and reports the failure.
    bool event(QEvent*) override { throw std::runtime_error("evento"); }
};

TEST(Application, AFailureThatEscapesAnEventIsToldAndTheProgramGoesOn)
{
    Failing failing;
    QEvent event(QEvent::User);
    // sendEvent delivers synchronously, so the box is recorded before the assertion below.
    QCoreApplication::sendEvent(&failing, &event);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    EXPECT_EQ(ui::testing::record().msgBoxes.front().text, QStringLiteral("No se ha podido completar la operación: evento"));
}

}  // namespace
