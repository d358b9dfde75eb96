/*
 * Takes an exclusive lock named by a path, held from construction until destruction, between
 * threads, processes and workstations. The constructor first takes one level of a process-wide
 * recursive mutex and keeps it for the object's whole life. It then counts a nested hold, asks the
 * installed server store for the lock, or opens the lock file and locks its first byte with
 * LockFileEx or fcntl, polling until the deadline. heldDepth maps the normalized path to how many
 * live objects of this process hold it, and the destructor undoes exactly the one step its
 * constructor took.
 */
#include "app/core/FileLock.h"

#include "app/core/Error.h"
#include "app/core/SharedFiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <mutex>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace valdora {
namespace {
// fcntl locks belong to the process, so threads are kept apart here, and a
// lock taken again by its holder only counts up: closing a second descriptor
// of the same file would release the process's lock.
std::recursive_timed_mutex &processMutex()
{
    static std::recursive_timed_mutex m;
    return m;
}
QHash<QString, int> &heldDepth()
{
    static QHash<QString, int> h;
    return h;
}
} // namespace

struct FileLock::Impl {
#ifdef Q_OS_WIN
    HANDLE handle = INVALID_HANDLE_VALUE;
#else
    int fd = -1;
#endif
    bool haveMutex = false;
    bool nested = false;
    bool server = false; // a lock of the server's file table
    QString path;
};

FileLock::FileLock(const QString &lockPath, int timeoutMs) : impl_(std::make_unique<Impl>())
{
    const QString failure = QStringLiteral("Fisierul %1 este blocat de alt calculator. Reincercati.").arg(lockPath);
    // The deadline starts before the mutex wait, so time spent waiting for another thread shortens
    // the retry loop of the OS lock.
    QDeadlineTimer deadline(timeoutMs);
    if (!processMutex().try_lock_for(std::chrono::milliseconds(timeoutMs)))
        throw Error(failure);
    impl_->haveMutex = true;
    impl_->server = sharedfiles::isServerPath(lockPath);
    // Server paths are not file system paths and are kept as given; local paths are made absolute
    // so two spellings of one file share one depth count.
    impl_->path = impl_->server ? lockPath : QFileInfo(lockPath).absoluteFilePath();
    // Every holder keeps its mutex level until it is destroyed, so a positive depth seen after
    // taking the mutex can only belong to this thread; the lock is then only counted, never taken
    // a second time.
    if (heldDepth().value(impl_->path) > 0) {
        impl_->nested = true;
        ++heldDepth()[impl_->path];
        return;
    }
    if (impl_->server) {
        try {
            if (!sharedfiles::store().lock(lockPath, timeoutMs))
                throw Error(failure);
        } catch (...) {
            // A throwing constructor runs no destructor, so the mutex level must be given back
            // here before the exception leaves.
            processMutex().unlock();
            throw;
        }
        heldDepth()[impl_->path] = 1;
        return;
    }
#ifdef Q_OS_WIN
    // OPEN_ALWAYS creates the lock file when it is missing, and the share flags let other
    // processes open the same file so that they contend for its lock.
    impl_->handle = CreateFileW(reinterpret_cast<LPCWSTR>(lockPath.utf16()), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (impl_->handle == INVALID_HANDLE_VALUE) {
        processMutex().unlock();
        throw Error(QStringLiteral("Nu se poate crea fisierul %1").arg(lockPath));
    }
    for (;;) {
        OVERLAPPED ov{};
        // FAIL_IMMEDIATELY keeps the wait under this loop's control, polling every 2 ms until the
        // deadline.
        if (LockFileEx(impl_->handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov))
            break;
        if (deadline.hasExpired()) {
            CloseHandle(impl_->handle);
            processMutex().unlock();
            throw Error(failure);
        }
        QThread::msleep(2);
    }
#else
    impl_->fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (impl_->fd < 0) {
        processMutex().unlock();
        throw Error(QStringLiteral("Nu se poate crea fisierul %1").arg(lockPath));
    }
    for (;;) {
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0;
        fl.l_len = 1;
        if (::fcntl(impl_->fd, F_SETLK, &fl) == 0)
            break;
        // EACCES and EAGAIN mean another process holds the byte and EINTR is an interrupted call,
        // so all three are retried; any other error fails at once.
        if ((errno != EACCES && errno != EAGAIN && errno != EINTR) || deadline.hasExpired()) {
            ::close(impl_->fd);
            processMutex().unlock();
            throw Error(failure);
        }
        QThread::usleep(500);
    }
#endif
    heldDepth()[impl_->path] = 1;
}

FileLock::~FileLock()
{
    if (impl_->nested) {
        // A nested hold leaves the OS or server lock to the outer holder and gives back only its
        // count and its mutex level.
        --heldDepth()[impl_->path];
        processMutex().unlock();
        return;
    }
    // The depth entry goes before the lock is released, while this thread still holds the mutex,
    // so no other thread can see a stale count.
    heldDepth().remove(impl_->path);
    if (impl_->server) {
        try {
            sharedfiles::store().unlock(impl_->path);
        } catch (...) {
            // A connection gone takes its locks with it.
        }
        processMutex().unlock();
        return;
    }
#ifdef Q_OS_WIN
    if (impl_->handle != INVALID_HANDLE_VALUE) {
        OVERLAPPED ov{};
        UnlockFileEx(impl_->handle, 0, 1, 0, &ov);
        CloseHandle(impl_->handle);
    }
#else
    if (impl_->fd >= 0)
        ::close(impl_->fd); // releases the lock
#endif
    if (impl_->haveMutex)
        processMutex().unlock();
}

} // namespace valdora
