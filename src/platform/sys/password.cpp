/*
 * Hashes passwords with PBKDF2 over SHA-256 of the UTF-8 of the text in capitals, and checks typed
 * text against a stored value. A stored hash is the prefix, the iteration count, the base64 salt
 * and the base64 key, joined by '$'. hashPassword always writes a fresh salt and kIterations.
 * passwordMatches re-derives with the count and salt read from the stored value, so hashes made
 * with another count still match.
 */
#include "platform/sys/password.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

// Written into each hash, so a change affects only hashes made afterwards.
constexpr int kIterations = 120000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A stored hash asking for more work than this is not ours; refuse it rather than hang.
constexpr int kMaxIterations = 10000000;

QByteArray derive(const QString& typed, const QByteArray& salt, int iterations)
{
    // Capitalising before hashing is what makes both hashing and matching ignore letter case.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, typed.toUpper().toUtf8(),
                                              salt, iterations, kKeyBytes);
}

// Compares without stopping at the first difference, so the time taken tells nothing.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Every byte pair is XORed and ORed in; diff stays 0 only when all bytes are equal.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

namespace sys {

QString hashPassword(const QString& typed)
{
    if (typed.isEmpty())
        return QString();
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray key = derive(typed, salt, kIterations);
    // For example "pbkdf2-sha256$120000$" then 24 base64 characters for the 16-byte salt, '$', and
    // 44 for the 32-byte key.
    return QString::fromUtf16(kPasswordHashPrefix) + QString::number(kIterations) + u'$'
        + QString::fromLatin1(salt.toBase64()) + u'$' + QString::fromLatin1(key.toBase64());
}

bool isHashedPassword(const QString& stored)
{
    return stored.startsWith(QString::fromUtf16(kPasswordHashPrefix));
}

QString keptPassword(const QString& stored)
{
    return isHashedPassword(stored) ? stored : hashPassword(stored);
}

bool passwordMatches(const QString& typed, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    if (!isHashedPassword(stored))
        return typed.toUpper() == stored.toUpper();

    // After the prefix there must be exactly iterations, salt and key; a '$' inside any of them
    // makes a different count and fails.
    const QStringList parts = stored.mid(QStringView(kPasswordHashPrefix).size()).split(u'$');
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int iterations = parts[0].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[2].toLatin1());
    // A key that is not 32 bytes could never equal a derived one.
    if (salt.isEmpty() || key.size() != kKeyBytes)
        return false;
    return sameBytes(derive(typed, salt, iterations), key);
}

}  // namespace sys
