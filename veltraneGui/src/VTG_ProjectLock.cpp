// VTG_ProjectLock: an advisory lock on the project folder's own descriptor.
#include "VTG_ProjectLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

VTG_ProjectLock::VTG_ProjectLock(const std::string& folder, int waitMilliseconds) {
    mDescriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mDescriptor < 0)
        return;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    for (;;) {
        if (::flock(mDescriptor, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            break; // no locks here: nothing to wait for
        if (std::chrono::steady_clock::now() >= deadline) {
            mHeldElsewhere = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(mDescriptor);
    mDescriptor = -1;
}

VTG_ProjectLock::~VTG_ProjectLock() {
    if (mDescriptor >= 0)
        ::close(mDescriptor); // the lock goes with the descriptor
}
