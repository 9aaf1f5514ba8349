/*
 * Takes an exclusive flock on a file and ties it to a descriptor that stays open until the
 * destructor.
 */
#include "platform/store/ProfileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace edgeball {

ProfileLock::~ProfileLock() {
    if (fd >= 0) close(fd);  // closing the file releases the lock
}

ProfileLock::State ProfileLock::Acquire(const std::string& lockPath) {
    // A second call keeps the first lock, whatever path it names.
    if (fd >= 0) return State::Held;
    const int file = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return State::Unavailable;
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may overwrite errno.
        const bool busy = errno == EWOULDBLOCK;
        close(file);
        return busy ? State::InUse : State::Unavailable;
    }
    fd = file;
    return State::Held;
}

}  // namespace edgeball
