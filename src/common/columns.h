#pragma once
// The widest values of the loft's formats, for the columns of the lists (ui::Column): a list
// column that shows one of them is made as wide as these, in the list's font. "0" stands for
// any digit.

#include <QString>
#include <QStringList>

namespace common::widest {

// A ring: the year, "-", a number of up to seven digits.
inline const QString kRing = QStringLiteral("00-0000000");
// A country: three capitals.
inline const QString kCountry = QStringLiteral("WWW");
// A country, a blank and a ring, as the children lists show a pigeon.
inline const QString kCountryRing = kCountry + u' ' + kRing;
// A race code: five characters, letters or digits.
inline const QStringList kRaceCodes = {QStringLiteral("00000"), QStringLiteral("WWWWW"), QStringLiteral("MMMMM")};
// A release point's name: up to thirty characters, as the club's race file carries it.
inline const QString kPointName = QString(30, u'W');
inline const QString kDate = QStringLiteral("00/00/0000");
inline const QString kShortDate = QStringLiteral("00/00/00");
inline const QString kYear = QStringLiteral("0000");
inline const QString kTime = QStringLiteral("00:00");
inline const QString kClock = QStringLiteral("00:00:00");
// A number of pigeons: of the loft, of a race, of a pigeon's children.
inline const QString kCount = QStringLiteral("00000");
// A placing over the pigeons sent: "12/345".
inline const QString kPlacing = kCount + u'/' + kCount;
// A distance in km with its metres; a zone.
inline const QString kKilometres = QStringLiteral("00000,000");
inline const QString kZone = QStringLiteral("00");
// A flight's minutes and a velocity in metres a minute, with two decimals.
inline const QString kMinutes = QStringLiteral("00000,00");
inline const QString kVelocity = QStringLiteral("00000,00");
// A plane coordinate in metres, with two decimals.
inline const QString kCoordinate = QStringLiteral("00000000,00");

// The words of the loft's closed lists, as stored and in capitals.
inline const QStringList kSexes = {QStringLiteral("Macho"), QStringLiteral("Hembra"), QStringLiteral("Sin Sexo"),
                                   QStringLiteral("MACHO"), QStringLiteral("HEMBRA"), QStringLiteral("SIN SEXO")};
inline const QStringList kStates = {QStringLiteral("Disponible"), QStringLiteral("Extraviada"),
                                    QStringLiteral("Encestada"), QStringLiteral("Muerta"), QStringLiteral("Cedida"),
                                    QStringLiteral("Comprobada")};
inline const QStringList kTypes = {QStringLiteral("Viajera"), QStringLiteral("Reproductor"), QStringLiteral("Pichon"),
                                   QStringLiteral("Otros")};
inline const QStringList kRaceTypes = {QStringLiteral("Entrenamiento"), QStringLiteral("Social"),
                                       QStringLiteral("Nac/Feder"), QStringLiteral("Nac/Fed"), QStringLiteral("Pichon")};
inline const QStringList kCategories = {QStringLiteral("Velocidad"), QStringLiteral("Medio Fondo"),
                                        QStringLiteral("Fondo"), QStringLiteral("Gran Fondo"),
                                        QStringLiteral("Especial"), QStringLiteral("Entrenamiento")};

}  // namespace common::widest
