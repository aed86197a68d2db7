// VTG_ProjectLock: the lock that keeps two copies of the program from saving one project folder
// at once, taken on the folder itself for the time of a save or a load, so that no file of its
// own is left in the project.
#pragma once

#include <string>

class VTG_ProjectLock {
public:
    /// Locks folder, waiting at most waitMilliseconds while another program holds it.
    explicit VTG_ProjectLock(const std::string& folder, int waitMilliseconds = 0);
    ~VTG_ProjectLock();
    VTG_ProjectLock(const VTG_ProjectLock&) = delete;
    VTG_ProjectLock& operator=(const VTG_ProjectLock&) = delete;

    /// Whether another program (or another lock of this one) held the folder all the time
    /// allowed. A folder that cannot be opened or locked (missing, or on a file system without
    /// locks) is held by no one: what is wrong with it is told by the save's own writes.
    bool isHeldElsewhere() const { return mHeldElsewhere; }

private:
    int mDescriptor = -1;
    bool mHeldElsewhere = false;
};
