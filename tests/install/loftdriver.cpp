// Runs the programs' own code on a program folder as a user would, headless, for the scripts
// that install, update, restore and kill (tests/install/*.sh). Every message box is answered
// as the command says and printed ("box: <text>"), one line each.
//
//   loftdriver old <file> <pigeons> <races> <results>  an earlier-layout loft, made quickly
//   loftdriver update <folder>        the installer's window: "Actualizar", then "Sí"
//   loftdriver start <folder> si|no   the main program's start-up, answering the update question,
//                                     then the checksum of the loft it leaves
//   loftdriver restore <folder> <backup>  the restore, the data store open as after a start
//   loftdriver edit <folder> <ring> <name>  a pigeon renamed in the loft, as the main program
//                                     saves it (one left open while an update runs)
//   loftdriver pigeon <file> <ring> <sex>  a pigeon put into a loft (country ESP, available)
//   loftdriver pair <file> <number> <male> <female>  a pair put into a loft
//   loftdriver value <file> <sql>     the first column of the first row of a query
//   loftdriver exec <file> <sql>      a statement run on a loft through the program's data store
//   loftdriver checksum <file>        each table's rows (in row-id order) and their SHA-1 ("sum: "),
//                                     then the number of indexes ("indexes: ")
//   loftdriver pdftext <file>         the lines of a printed PDF (install/pdftext.h)

#include "pdftext.h"
#include "common/variables.h"
#include "exchange/restore.h"
#include "platform/db/database.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "platform/ui/windows.h"
#include "shell/MDIPalomas.h"
#include "support/old_layout.h"
#include "support/reset.h"
#include "updater/version3.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

void answerBoxes(ui::MsgResult toQuestions)
{
    ui::testing::onMsgBox([toQuestions](const ui::MsgBoxCall& call) {
        say(QStringLiteral("box: ") + QString(call.text).replace(u'\n', QStringLiteral(" / ")));
        return call.buttons == ui::MsgButtons::YesNo ? toQuestions : ui::MsgResult::Ok;
    });
}

// An earlier-layout loft of some size, in one transaction of a few statements: pigeons whose
// parents are earlier pigeons, races on release points (one without a release date), results
// spread over the races, pairs, colours and the settings.
int makeOld(const QString& file, int pigeons, int races, int results)
{
    auto old = testsupport::makeOldLayout(file);
    db::Transaction unit(*old);
    const auto series = [](const QString& insertSelect) {
        return QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i + 1 < ?) ")
               + insertSelect;
    };
    old->exec(series("insert into Palomas (panilla, pais, psnombre, psexo, pcolor, pestado, ptipo, pfechanac, "
                     "\"paño\", ppadre, pmadre, pobserv) select printf('%02d-%d', i % 20, i), "
                     "case when i % 7 = 0 then 'BEL' else 'ESP' end, 'Paloma ' || i, "
                     "case when i % 2 = 0 then 'Macho' else 'Hembra' end, 'Azul', 'Disponible', 'Viajera', "
                     "printf('%04d-%02d-%02d', 2000 + i % 20, 1 + i % 12, 1 + i % 28), 2000 + i % 20, "
                     "case when i >= 2 then printf('%02d-%d', (i - 2) % 20, i - 2) end, "
                     "case when i >= 2 then printf('%02d-%d', (i - 1) % 20, i - 1) end, "
                     "case when i % 8 = 0 then 'Buena' end from n"),
              {pigeons});
    old->exec(series("insert into Psuelta (suelta, provincia, coordx, coordy, huso, distancia, modalidad) "
                     "select 'Suelta ' || i, 'Toledo', 400000 + i, 4400000 + i, 30, 100000 + 1000 * i, "
                     "'Velocidad' from n"),
              {std::max(1, races / 20)});
    old->exec(series("insert into Concurso (codigo, suelta, fsuelta, hsuelta, dias, huso, distancia, palomar, club, "
                     "feder, tipo) select printf('C%04d', i), 'Suelta ' || (i % max(1, ? / 20)), "
                     "case when i = 1 then null else printf('%04d-%02d-%02d', 2000 + i % 20, 4 + i % 5, 1 + i % 28) "
                     "end, '08:00', 1, 30, 150000.5, 1, 30, 200, 'Social' from n"),
              {races, races});
    old->exec(series("insert into coldeta (codigo, anilla, pais, sexo, comprobacion, dia, tireal, velocidad, desig1, "
                     "palenv, distancia) select printf('C%04d', i % ?), printf('%02d-%d', (i % ?) % 20, i % ?), "
                     "'ESP', 'M', '10:15:20', '1', 135.5, 1234.567, 1 + i % 50, 20, 150000.0 from n"),
              {results, std::max(1, races), std::max(1, pigeons), std::max(1, pigeons)});
    old->exec(series("insert into parejas (numero, anillap, anillam) select i + 1, printf('%02d-%d', i % 20, i), "
                     "printf('%02d-%d', (i + 1) % 20, i + 1) from n"),
              {std::max(1, pigeons / 10)});
    for (const char* colour : {"Azul", "Rodado", "Pinto"})
        old->exec(QStringLiteral("insert into color (color) values (?)"), {colour});
    old->exec(QStringLiteral("insert into config (licencia, socio, salto) values (?, ?, ?)"), {"123", "Socio", 66});
    unit.commit();
    return 0;
}

int checksum(const QString& file);

int update(const QString& folder)
{
    sys::setProgramFolder(folder);
    answerBoxes(ui::MsgResult::Yes);
    auto* window = ui::load<version3>();
    window->show();
    window->Command1->click();
    say(QStringLiteral("label: ") + window->Label1->text());
    return 0;
}

int start(const QString& folder, ui::MsgResult answer)
{
    sys::setProgramFolder(folder);
    answerBoxes(answer);
    auto* main = new MDIPalomas;
    const bool started = main->arranque();
    for (const QString& program : ui::testing::record().startedPrograms)
        say(QStringLiteral("started: ") + program);
    say(started ? (common::vars().dbPalomar ? QStringLiteral("opened") : QStringLiteral("no database"))
                : QStringLiteral("ended"));
    ui::closeAllForms();
    delete main;
    common::resetVars();
    const QString loft = sys::findFile(folder + QStringLiteral("/Datos"), QStringLiteral("Palomar.mdb"));
    return QFile::exists(loft) ? checksum(loft) : 0;
}

int restore(const QString& folder, const QString& backup)
{
    sys::setProgramFolder(folder);
    answerBoxes(ui::MsgResult::No);
    common::Variables& v = common::vars();
    v.wruta = folder;
    v.dbPalomar = db::Database::open(sys::findFile(folder + QStringLiteral("/Datos"), QStringLiteral("Palomar.mdb")),
                                     false, db::Database::Check::WhenAccepted);
    v.dbPalomar->acceptFile();
    v.dbConfig = v.dbPalomar;
    const exchange::RestoreOutcome outcome = exchange::restoreMainDatabase(backup, folder + QStringLiteral("/Datos"));
    const char* const results[] = {"restored", "not a backup", "in use", "failed"};
    say(QStringLiteral("restore: %1 %2").arg(QLatin1String(results[outcome.result]), outcome.error));
    return outcome.result == exchange::RestoreOutcome::Restored ? 0 : 1;
}

int edit(const QString& folder, const QString& ring, const QString& name)
{
    auto loft = db::Database::open(sys::findFile(folder + QStringLiteral("/Datos"), QStringLiteral("Palomar.mdb")));
    loft->exec(QStringLiteral("update Palomas set psnombre = ? where panilla = ?"), {name, ring});
    say(QStringLiteral("edited: ") + loft->scalar(QStringLiteral("select changes()")).toText());
    return 0;
}

int exec(const QString& file, const QString& sql)
{
    db::Database::open(file)->exec(sql);
    return 0;
}

int pigeon(const QString& file, const QString& ring, const QString& sex)
{
    db::Database::open(file)->exec(QStringLiteral("insert into Palomas (panilla, pais, psexo, pestado, ptipo) "
                                                  "values (?, 'ESP', ?, 'Disponible', 'Viajera')"),
                                   {ring, sex});
    return 0;
}

int pair(const QString& file, const QString& number, const QString& male, const QString& female)
{
    db::Database::open(file)->exec(QStringLiteral("insert into Parejas (numero, inicialp, anillap, inicialm, anillam) "
                                                  "values (?, 'ESP', ?, 'ESP', ?)"),
                                   {number, male, female});
    return 0;
}

int value(const QString& file, const QString& sql)
{
    say(db::Database::openReadOnly(file)->scalar(sql).toText());
    return 0;
}

// Each value's type and stored bytes, so that two files agree only when every row does.
int checksum(const QString& file)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        sqlite3_close(raw);
        throw db::Error(QStringLiteral("Cannot open %1").arg(file));
    }
    const auto statement = [&](const QByteArray& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(raw, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw db::Error(QString::fromUtf8(sqlite3_errmsg(raw)));
        return std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>(stmt, sqlite3_finalize);
    };
    QStringList tables;
    for (auto names = statement("select name from sqlite_master where type = 'table' order by name");
         sqlite3_step(names.get()) == SQLITE_ROW;)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(names.get(), 0)));
    for (const QString& name : tables) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        QByteArray block;
        int count = 0;
        auto rows = statement("select * from \"" + name.toUtf8() + "\" order by rowid");
        for (; sqlite3_step(rows.get()) == SQLITE_ROW; ++count) {
            for (int c = 0; c < sqlite3_column_count(rows.get()); ++c) {
                const int type = sqlite3_column_type(rows.get(), c);
                block.append(char('0' + type));
                if (type == SQLITE_INTEGER) {
                    const sqlite3_int64 n = sqlite3_column_int64(rows.get(), c);
                    block.append(reinterpret_cast<const char*>(&n), sizeof n);
                } else if (type == SQLITE_FLOAT) {
                    const double d = sqlite3_column_double(rows.get(), c);
                    block.append(reinterpret_cast<const char*>(&d), sizeof d);
                } else if (type != SQLITE_NULL) {
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(rows.get(), c));
                    const int size = sqlite3_column_bytes(rows.get(), c);
                    block.append(reinterpret_cast<const char*>(&size), sizeof size).append(bytes, size);
                }
            }
            if (block.size() > (1 << 20)) {
                hash.addData(block);
                block.clear();
            }
        }
        hash.addData(block);
        say(QStringLiteral("sum: %1 %2 %3").arg(name).arg(count).arg(QString::fromLatin1(hash.result().toHex())));
    }
    auto indexes = statement("select count(*) from sqlite_master where type = 'index' and sql is not null");
    sqlite3_step(indexes.get());
    say(QStringLiteral("indexes: %1").arg(sqlite3_column_int(indexes.get(), 0)));
    indexes.reset();
    sqlite3_close(raw);
    return 0;
}

int pdftext(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    for (const QString& line : pdfLines(file.readAll()))
        say(line);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QCoreApplication::arguments().mid(1);
    testsupport::resetAll();
    try {
        if (args.size() == 5 && args[0] == u"old")
            return makeOld(args[1], args[2].toInt(), args[3].toInt(), args[4].toInt());
        if (args.size() == 2 && args[0] == u"update")
            return update(args[1]);
        if (args.size() == 3 && args[0] == u"start")
            return start(args[1], args[2] == u"si" ? ui::MsgResult::Yes : ui::MsgResult::No);
        if (args.size() == 3 && args[0] == u"restore")
            return restore(args[1], args[2]);
        if (args.size() == 4 && args[0] == u"edit")
            return edit(args[1], args[2], args[3]);
        if (args.size() == 4 && args[0] == u"pigeon")
            return pigeon(args[1], args[2], args[3]);
        if (args.size() == 5 && args[0] == u"pair")
            return pair(args[1], args[2], args[3], args[4]);
        if (args.size() == 3 && args[0] == u"value")
            return value(args[1], args[2]);
        if (args.size() == 3 && args[0] == u"exec")
            return exec(args[1], args[2]);
        if (args.size() == 2 && args[0] == u"checksum")
            return checksum(args[1]);
        if (args.size() == 2 && args[0] == u"pdftext")
            return pdftext(args[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "loftdriver: %s\n", e.what());
        return 2;
    }
    std::fprintf(stderr, "usage: loftdriver old|update|start|restore|edit|pigeon|pair|value|exec|checksum|pdftext ...\n");
    return 2;
}
