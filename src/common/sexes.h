#pragma once
// A pigeon's sex as one letter, the one reading every list, listing and count of the loft makes
// of the stored word.

#include <QString>

namespace common {

// "M" for Macho, "H" for Hembra, "S" for Sin Sexo; letter case and surrounding blanks do not
// matter ("MACHO", as the clock import stores it, is "M"), and a result row's own letter reads
// as itself. An empty sex, or any other text, has no letter (a blank where it is printed).
QString sexLetter(const QString& sexo);

// Whether the stored word is a male's, as sexLetter reads it: a male's children are those whose
// father he is, any other pigeon's those whose mother it is.
bool isMale(const QString& sexo);

// Pigeons counted by sex: a pigeon counts as a male or a female only when its sex says so; every
// other one (Sin Sexo, an empty or unknown sex) counts apart, never as a hen.
struct SexCounts {
    int males = 0;
    int females = 0;
    int unsexed = 0;
    void add(const QString& sexo);
};

}  // namespace common
