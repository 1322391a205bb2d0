#pragma once
// The home folder (the "C:" of typed paths) pointed at a folder of the test's own.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// For the lifetime of the object.
class FakeHome {
public:
    FakeHome() : m_old(qgetenv("HOME")) { qputenv("HOME", m_dir.path().toLocal8Bit()); }
    ~FakeHome() { qputenv("HOME", m_old); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

}  // namespace testsupport
