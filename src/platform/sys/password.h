#pragma once
// A password as the programs keep it: a salted, slow hash of the password in capitals, marked
// by a prefix. A value without the prefix is a password kept in the clear by an older
// database; it is still accepted.

#include <QString>

namespace sys {

// The prefix that marks a hashed password.
inline constexpr char16_t kPasswordHashPrefix[] = u"pbkdf2-sha256$";

// What to store for a typed password: "" for none, else the hash of its capitals with a fresh
// random salt.
QString hashPassword(const QString& typed);

// Whether a stored value is a hash (rather than an old password in the clear).
bool isHashedPassword(const QString& stored);

// What a loft keeps of a stored value once its password is to be kept hashed: a hash as it is
// (hashing it again would lock the user out), no password as none, and a password still in
// the clear hashed. Both programs keep a clear password so: the main program once it was typed
// right, the update installer as it carries the settings.
QString keptPassword(const QString& stored);

// Whether the typed text is the stored password, letter case ignored. An empty stored value
// (no password) matches nothing; a malformed hash matches nothing.
bool passwordMatches(const QString& typed, const QString& stored);

}  // namespace sys
