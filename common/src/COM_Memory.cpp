// The machine's memory and the limits set on the process, read from the system.
#include "COM_Memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace {
constexpr double UNLIMITED = std::numeric_limits<double>::infinity();

double limitOf(int resource) {
    struct rlimit limit {};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return UNLIMITED;
    return static_cast<double>(limit.rlim_cur);
}
} // namespace

double COM_Memory::mBudgetBytes = 0.0;

double COM_Memory::budgetBytes() {
    if (mBudgetBytes > 0.0)
        return mBudgetBytes;
    // A quarter is left to the program itself, its windows and the rest of the machine.
    return 0.75 * std::min({physicalBytes(), controlGroupLimitBytes(), processLimitBytes()});
}

double COM_Memory::physicalBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<double>(pages) * static_cast<double>(pageSize)
                                     : UNLIMITED;
}

double COM_Memory::processLimitBytes() {
    return std::min(limitOf(RLIMIT_AS), limitOf(RLIMIT_DATA));
}

double COM_Memory::controlGroupLimitBytes() {
    for (const char* name :
         {"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory/memory.limit_in_bytes"}) {
        std::ifstream file(name);
        std::string text;
        if (file >> text && !text.empty() && text.find_first_not_of("0123456789") == text.npos)
            return std::stod(text);
    }
    return UNLIMITED;
}
