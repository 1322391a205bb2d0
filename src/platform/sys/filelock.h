#pragma once
// A lock that one holder at a time takes on a file: the system's own lock on the open file,
// which ends with the process that holds it however that process ends (closed, killed,
// crashed). So a lock is never left behind for a later start to judge, by a process number or
// otherwise. The file itself holds nothing and is never removed (removing it would let two
// holders lock two different files of one name).

#include <QString>

namespace sys {

class FileLock {
public:
    explicit FileLock(QString path);
    ~FileLock();  // lets go
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Outcome {
        Held,    // this object holds the lock
        Taken,   // another holder has it (another process, or another object of this one)
        Failed,  // the file cannot be made or opened (a missing or read-only folder)
    };
    // Takes the lock, trying for up to waitMs. A shared lock may be held by several at once,
    // but never beside an exclusive one. For an exclusive lock the file is made when missing;
    // a shared one needs the file (Failed without it: nobody ever locked it).
    Outcome lock(int waitMs = 0, bool shared = false);
    void unlock();

private:
    QString m_path;
    int m_fd = -1;
};

}  // namespace sys
