#pragma once
// Printed listings and exchange files are compared with golden files in tests/golden.

#include <QString>
#include <QStringList>

namespace testsupport {

// Compares lines with the golden file tests/golden/<name>, line by line; with UPDATE_GOLDEN
// set in the environment, writes the file instead.
void expectGolden(const QStringList& lines, const QString& name);

}  // namespace testsupport
