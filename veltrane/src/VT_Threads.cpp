// The engine's thread count: the fixed one (OMP_NUM_THREADS or the program's), or the one each
// run chooses from the machine's idle cores and lowers when its steps slow down.
#include "VT_Threads.h"

#include "VT_Team.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {
// 0 when not set.
std::atomic<int> fixedCount{0};
std::atomic<int> runCount{0};
// The most threads a loop takes while a core is left to a copy of the process; 0: no core left.
std::atomic<int> coresLeftOver{0};
std::atomic<VT_Threads::IdleReader> idleReader{nullptr};

// How long the default reader watches the machine at the start of a run.
constexpr auto IDLE_SAMPLE = std::chrono::milliseconds(50);
// Idle time of a core short of a whole one still counts as a core: an idle machine's sample
// shows each core a little short of fully idle.
constexpr double IDLE_ROUNDING = 0.25;

struct CpuTimes {
    unsigned long long idle = 0;
    unsigned long long total = 0;
};

// The first line of /proc/stat: "cpu  user nice system idle iowait irq softirq steal ...", in
// ticks summed over the machine's cores; idle counts idle and iowait.
bool readCpuTimes(CpuTimes& times, int& online) {
    std::ifstream file("/proc/stat");
    std::string line;
    if (!std::getline(file, line) || line.rfind("cpu ", 0) != 0)
        return false;
    times = {};
    const char* p = line.data() + 4;
    const char* end = line.data() + line.size();
    for (int field = 0; p < end; ++field) {
        while (p < end && *p == ' ')
            ++p;
        unsigned long long value = 0;
        const auto result = std::from_chars(p, end, value);
        if (result.ec != std::errc())
            break;
        p = result.ptr;
        times.total += value;
        if (field == 3 || field == 4)
            times.idle += value;
    }
    online = 0;
    while (std::getline(file, line) && line.rfind("cpu", 0) == 0)
        ++online;
    return times.total > 0;
}

double defaultIdleCores(int cores) {
    CpuTimes before;
    CpuTimes after;
    int online = 0;
    if (readCpuTimes(before, online)) {
        std::this_thread::sleep_for(IDLE_SAMPLE);
        if (readCpuTimes(after, online) && after.total > before.total && online > 0) {
            const double idle = static_cast<double>(after.idle - before.idle) /
                                static_cast<double>(after.total - before.total);
            return std::clamp(idle * online, 0.0, static_cast<double>(cores));
        }
    }
    double load = 0.0;
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    if (getloadavg(&load, 1) == 1 && processors > 0)
        return std::clamp(static_cast<double>(processors) - load, 0.0, static_cast<double>(cores));
    return cores;
}
} // namespace

namespace {
int countInForce() {
    if (const int fixed = fixedCount.load(std::memory_order_relaxed); fixed > 0)
        return fixed;
    if (const int environment = VT_Threads::environmentCount(); environment > 0)
        return environment;
    if (const int chosen = runCount.load(std::memory_order_relaxed); chosen > 0)
        return chosen;
    return VT_Threads::cores();
}
} // namespace

int VT_Threads::count() {
    const int threads = countInForce();
    const int most = coresLeftOver.load(std::memory_order_relaxed);
    return most > 0 ? std::min(threads, most) : threads;
}

void VT_Threads::setCount(int threads) {
    fixedCount.store(std::max(1, threads));
}

void VT_Threads::useDefault() {
    fixedCount.store(0);
    runCount.store(0);
}

bool VT_Threads::isFixed() {
    return environmentCount() > 0 || fixedCount.load() > 0;
}

int VT_Threads::cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void VT_Threads::setIdleReader(IdleReader reader) {
    idleReader.store(reader);
}

int VT_Threads::environmentCount() {
    // OpenMP's form: a list of counts, one per nesting level; the first is the engine's.
    const char* text = std::getenv("OMP_NUM_THREADS");
    if (text == nullptr)
        return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    int value = 0;
    const auto result = std::from_chars(text, text + std::strlen(text), value);
    return result.ec == std::errc() && value > 0 ? value : 0;
}

int VT_Threads::chooseForRun(unsigned long vertices) {
    if (const int fixed = fixedCount.load(); fixed > 0)
        return fixed;
    if (const int environment = environmentCount(); environment > 0)
        return environment;
    const int all = cores();
    const unsigned long byGrid = std::max(1ul, vertices / MIN_VERTICES_PER_THREAD);
    if (byGrid <= 1 || all <= 1)
        return 1;
    const IdleReader reader = idleReader.load();
    const double idle = (reader != nullptr ? reader : &defaultIdleCores)(all);
    const double usable = std::isfinite(idle) ? std::floor(idle + IDLE_ROUNDING) : 1.0;
    const auto byMachine = static_cast<unsigned long>(std::clamp(usable, 1.0, double(all)));
    return static_cast<int>(std::min(byGrid, byMachine));
}

int VT_Threads::startRun(unsigned long vertices) {
    const int threads = chooseForRun(vertices);
    if (!isFixed())
        runCount.store(threads);
    return threads;
}

void VT_Threads::lowerTo(int threads) {
    if (isFixed())
        return;
    const int now = count();
    runCount.store(std::clamp(threads, 1, now));
}

void VT_Threads::leaveCore(bool leave) {
    // A machine of one core has none to leave.
    coresLeftOver.store(leave ? std::max(0, cores() - 1) : 0);
}

double VT_Threads::loopSeconds() {
    return VT_Team::loopSeconds();
}
