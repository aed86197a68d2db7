// Clock snapshots of COM_Time: local calendar fields, processor ticks, and the French date text.
#include "COM_Time.h"

#include "COM_Integer.h"
#include "COM_String.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <sys/times.h>

namespace {

int toTmField(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

/// Reads three integers separated by separator; a missing one reads as 0.
void readThree(const std::string& text, const char* separator, std::uint32_t values[3]) {
    COM_String* tokens = COM_String::New(text);
    tokens->tokenize(separator);
    for (int i = 0; i < 3; ++i)
        values[i] = static_cast<std::uint32_t>(COM_Integer::parseInt(tokens->nextToken()));
    tokens->Delete();
}

} // namespace

COM_Time::COM_Time() {
    const std::time_t t = std::time(nullptr);
    mSecondsSince1900 = static_cast<std::uint32_t>(t);
    std::tm local{};
    localtime_r(&t, &local);
    mYear = static_cast<std::uint32_t>(local.tm_year + 1900);
    mMonth = static_cast<std::uint32_t>(local.tm_mon);
    mWeekDay = static_cast<std::uint32_t>(local.tm_wday);
    mDay = static_cast<std::uint32_t>(local.tm_mday);
    mHours = static_cast<std::uint32_t>(local.tm_hour);
    mMinutes = static_cast<std::uint32_t>(local.tm_min);
    mSeconds = static_cast<std::uint32_t>(local.tm_sec);
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    mMilliSeconds = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
    struct tms cpu {};
    times(&cpu);
    mCPUTime = static_cast<std::uint32_t>(cpu.tms_utime + cpu.tms_stime);
}

std::int32_t COM_Time::getTime() {
    COM_Time* now = New();
    const std::uint32_t ticks = now->getCPUTime();
    now->Delete();
    return static_cast<std::int32_t>(ticks);
}

void COM_Time::setDate(std::uint32_t year, std::uint32_t month, std::uint32_t day,
                       std::uint32_t hours, std::uint32_t minutes, std::uint32_t seconds) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_year = toTmField(static_cast<long long>(year) - 1900);
    local.tm_mon = toTmField(static_cast<long long>(month) - 1);
    local.tm_mday = toTmField(day);
    local.tm_hour = toTmField(hours);
    local.tm_min = toTmField(minutes);
    local.tm_sec = toTmField(seconds);
    // Let mktime find whether daylight-saving time applies on that date; keeping today's flag
    // would put every date on the other side of a change one hour off.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    mSecondsSince1900 = static_cast<std::uint32_t>(t);
    mWeekDay = static_cast<std::uint32_t>(local.tm_wday);
    mYear = year;
    mMonth = month - 1;
    mDay = day;
    mHours = hours;
    mMinutes = minutes;
    mSeconds = seconds;
}

void COM_Time::setDate(const std::string& date) {
    std::uint32_t fields[3];
    readThree(date, "-", fields);
    setDate(fields[0], fields[1], fields[2]);
}

void COM_Time::setTime(std::uint32_t hours, std::uint32_t minutes, std::uint32_t seconds) {
    setDate(mYear, mMonth + 1, mDay, hours, minutes, seconds);
}

void COM_Time::setTime(const std::string& date) {
    std::uint32_t fields[3];
    readThree(date, ":", fields);
    setTime(fields[0], fields[1], fields[2]);
}

std::int32_t COM_Time::sub(const COM_Time& time2) const {
    // The difference of the 32-bit counts, read as signed, stays right across their wrap.
    return static_cast<std::int32_t>(mSecondsSince1900 - time2.mSecondsSince1900);
}

std::string COM_Time::toString() const {
    // A month given out of range to a setter is kept as given; it is then written as its
    // number (counted from 1) since it has no name.
    const std::string month =
        mMonth < 12 ? MONTHS[mMonth] : COM_Integer::toString(static_cast<std::int32_t>(mMonth + 1));
    return std::string(DAYS[(mWeekDay + 6) % 7]) + " " +
           COM_Integer::toString(static_cast<std::int32_t>(mDay)) + " " + month + " " +
           COM_Integer::toString(static_cast<std::int32_t>(mYear)) + " " +
           COM_Integer::toString(2, static_cast<std::int32_t>(mHours)) + ":" +
           COM_Integer::toString(2, static_cast<std::int32_t>(mMinutes)) + ":" +
           COM_Integer::toString(2, static_cast<std::int32_t>(mSeconds));
}
