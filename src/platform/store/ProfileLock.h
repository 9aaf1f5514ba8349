#pragma once
// One game per profile: an exclusive lock on a file beside the profile, held for the whole
// session. The system drops it when the process ends, however it ends, so a crashed game
// never leaves its profile locked.
#include <string>

namespace edgeball {

class ProfileLock {
public:
    enum class State { Held, InUse, Unavailable };

    ProfileLock() = default;
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Takes the lock on lockPath (created if missing). InUse: another running game holds it;
    // Unavailable: the lock file cannot be opened (no access, disk full).
    State Acquire(const std::string& lockPath);
    bool Held() const { return fd >= 0; }

private:
    int fd = -1;
};

}  // namespace edgeball
