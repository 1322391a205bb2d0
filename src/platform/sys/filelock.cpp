#include "platform/sys/filelock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sys {

FileLock::FileLock(QString path) : m_path(std::move(path)) {}

FileLock::~FileLock()
{
    unlock();
}

FileLock::Outcome FileLock::lock(int waitMs, bool shared)
{
    if (m_fd >= 0)
        return Outcome::Held;
    // Not handed to a program this one starts: the lock ends with this process alone.
    const int fd = ::open(QFile::encodeName(m_path).constData(), (shared ? O_RDONLY : O_RDWR | O_CREAT) | O_CLOEXEC,
                          0644);
    if (fd < 0)
        return Outcome::Failed;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) {
            m_fd = fd;
            return Outcome::Held;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return Outcome::Failed;
        }
        if (waited.elapsed() >= waitMs) {
            ::close(fd);
            return Outcome::Taken;
        }
        QThread::msleep(20);
    }
}

void FileLock::unlock()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);  // closing the file lets go of its lock
    m_fd = -1;
}

}  // namespace sys
