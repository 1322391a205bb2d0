#pragma once
// The state the windows of the main program share for the whole run: database handles,
// folder paths, the password state and the markers with which one window hands a value to
// another. Windows open their own cursors with their own queries; only the handles are shared.

#include "platform/db/database.h"
#include "platform/db/value.h"

#include <QString>
#include <memory>

namespace common {

struct Variables {
    // Database handles. dbConfig is the same connection as dbPalomar (one connection per
    // file); dbOrto is unset when ortoocaso.mdb is missing.
    std::shared_ptr<db::Database> dbPalomar;
    std::shared_ptr<db::Database> dbConfig;
    std::shared_ptr<db::Database> dbOrto;

    // Paths: the program folder without a trailing separator, the same with one, its Datos
    // folder with one; and the name of column 15 of Palomas (the layout mark).
    QString wruta;
    QString wrutab;
    QString wdatos;
    QString wcampo;

    // Password state.
    QString wclaveprog;  // the stored password (a hash, or an old clear text)
    QString wclavetec;   // what was typed, in capitals
    int wintentos = 0;

    // Caller markers.
    QString wform;     // the calling window's name, or a listing mode
    QString wcontrol;  // the calling box's name, or the button that closed the password prompt
    bool wayuda = false;  // the pigeon picker is open
    QString wsexob;    // the sex the picker lists

    // Find markers.
    QString wbusca;
    bool wbusok = false;

    // Selected-record keys.
    db::Value wclave{QString()};
    QString wsexop;
    int windice = 0;
    db::Value windcon;

    // Hand-overs between two windows.
    db::Value wabcisa;
    double wordenada = 0;
    QString whuso;
    QString weo;
    double wdistancia = 0;

    // Working variables of single windows.
    db::Value wcuenta;
    QString wconcurso;
    QString wdias;
    QString wsuelta;
    QString wsueltap;
    db::Value wnuevo;
    bool walta = false;
    QString warchivo;
    QString wobserv;
};

// The one instance.
Variables& vars();
// Back to the start values (tests, and a fresh start-up).
void resetVars();

}  // namespace common
