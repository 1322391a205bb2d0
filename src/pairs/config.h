#pragma once
// What the breeding reports read of the configuration record.

#include <QString>

namespace pairs {

struct Config {
    QString socio;  // the fancier's name
    QString salto;  // lines per printed page, as stored
};

// The configuration record's values; empty texts when there is no record.
Config readConfig();

}  // namespace pairs
