#pragma once
// A desktop of a test's own: stand-ins for xdg-open and xdg-mime first on PATH, and the XDG
// folders the desktop's lists of applications lie in, in a temporary folder; all put back when
// it ends. The file types are still told by the system's own database.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <utility>
#include <vector>

namespace testsupport {

class FakeDesktop {
public:
    FakeDesktop()
    {
        const QString mime = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                                                    QStandardPaths::LocateDirectory);
        QDir().mkpath(path("bin"));
        QDir().mkpath(path("share/applications"));
        if (!mime.isEmpty())
            QFile::link(mime, path("share/mime"));
        script("bin/xdg-mime", "echo \"$@\" >> " + path("asked").toUtf8() + "\ncat " + path("default").toUtf8()
                                   + " 2>/dev/null");
        // The real opener may stay until the application closes: so does this one.
        script("bin/xdg-open", "echo \"$1\" >> " + path("opened").toUtf8() + "\nexec sleep 5");
        set("PATH", path("bin").toUtf8() + ':' + qgetenv("PATH"));
        set("XDG_CONFIG_HOME", path("config").toUtf8());
        set("XDG_CONFIG_DIRS", path("config").toUtf8());
        set("XDG_DATA_HOME", path("share").toUtf8());
        set("XDG_DATA_DIRS", path("share").toUtf8());
    }
    ~FakeDesktop()
    {
        for (const auto& [name, value] : m_saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // A desktop entry that takes the type, and xdg-mime's answer for any type.
    void declare(const QByteArray& mimeType)
    {
        write("share/applications/visor.desktop",
              "[Desktop Entry]\nType=Application\nName=Visor\nExec=visor %f\nMimeType=text/plain;" + mimeType + ";\n");
    }
    // A default set by the user for the type, in the configuration's list only.
    void setUserDefault(const QByteArray& mimeType)
    {
        QDir().mkpath(path("config"));
        write("config/mimeapps.list", "[Default Applications]\n" + mimeType + "=visor.desktop\n");
    }
    void setDefault(const QByteArray& desktopFile) { write("default", desktopFile + "\n"); }

    bool asked() const { return QFile::exists(path("asked")); }
    // The files the opener was started with, waited for a while: it is not waited for.
    QStringList opened(int waitMs = 3000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(path("opened")) && clock.elapsed() < waitMs)
            QThread::msleep(20);
        QFile file(path("opened"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& data)
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(data);
    }
    void script(const QString& name, const QByteArray& body)
    {
        write(name, "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void set(const char* name, const QByteArray& value)
    {
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value);
    }

    QTemporaryDir m_dir;
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

}  // namespace testsupport
