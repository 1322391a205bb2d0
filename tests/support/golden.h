#pragma once
// Printed listings and exchange files are compared with golden files in tests/golden.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

// Compares lines with the golden file tests/golden/<name>, line by line; with UPDATE_GOLDEN
// set in the environment, writes the file instead.
void expectGolden(const QStringList& lines, const QString& name);

}  // namespace testsupport

namespace testsupport {

// Compares bytes with the golden file tests/golden/<name> exactly (an exchange file); with
// UPDATE_GOLDEN set, writes the file instead.
void expectGoldenBytes(const QByteArray& bytes, const QString& name);

}  // namespace testsupport
