// COM_Time: a snapshot of the clock (local date and time of day, milliseconds, processor
// time and calendar seconds) that can be reset to another date and printed in French.
#pragma once

#include "COM_Object.h"

#include <cstdint>
#include <string>

class COM_Time : public COM_Object {
public:
    // Field names.
    static constexpr std::uint8_t YEAR = 0;
    static constexpr std::uint8_t MONTH = 1;
    static constexpr std::uint8_t DAY = 2;
    static constexpr std::uint8_t WEEK = 3;
    static constexpr std::uint8_t WEEK_DAY = 4;
    static constexpr std::uint8_t HOUR = 5;
    static constexpr std::uint8_t MINUTE = 6;
    static constexpr std::uint8_t SECUND = 7;
    static constexpr std::uint8_t MILLI_SECUNDS = 8;

    /// Day names, Monday first, as ISO-8859-1 bytes.
    static constexpr const char* DAYS[7] = {"Lundi",    "Mardi",  "Mercredi", "Jeudi",
                                            "Vendredi", "Samedi", "Dimanche"};
    /// Month names, January first, as ISO-8859-1 bytes.
    static constexpr const char* MONTHS[12] = {
        "Janvier", "F\351vrier", "Mars",      "Avril",   "Mai",      "Juin",
        "Juillet", "Ao\373t",    "Septembre", "Octobre", "Novembre", "D\351cembre"};

    /// A snapshot of now; the caller holds the one reference.
    static COM_Time* New() { return new COM_Time(); }
    /// Processor time (user + system) used by the program so far, in clock ticks.
    static std::int32_t getTime();
    /// time1.sub(time2).
    static std::int32_t subTimes(const COM_Time& time1, const COM_Time& time2) {
        return time1.sub(time2);
    }

    std::uint32_t getCPUTime() const { return mCPUTime; }
    std::uint32_t getSecondsSince1900() const { return mSecondsSince1900; }
    std::uint32_t getYear() const { return mYear; }
    /// 0 for January.
    std::uint32_t getMonth() const { return mMonth; }
    std::uint32_t getDay() const { return mDay; }
    /// 0 for Sunday.
    std::uint32_t getWeekDay() const { return mWeekDay; }
    std::uint32_t getMinutes() const { return mMinutes; }
    std::uint32_t getSeconds() const { return mSeconds; }
    std::uint32_t getMilliSeconds() const { return mMilliSeconds; }

    /// Local date and time, month counted from 1. The fields keep the numbers given; the
    /// calendar seconds and the week day are those of the normalised date.
    void setDate(std::uint32_t year, std::uint32_t month, std::uint32_t day, std::uint32_t hours,
                 std::uint32_t minutes, std::uint32_t seconds);
    void setDate(std::uint32_t year, std::uint32_t month, std::uint32_t day) {
        setDate(year, month, day, 0, 0, 0);
    }
    /// Reads "year-month-day" (month from 1); the time of day becomes 00:00:00.
    void setDate(const std::string& date);
    /// Sets the time of day, keeping the date.
    void setTime(std::uint32_t hours, std::uint32_t minutes, std::uint32_t seconds);
    /// Reads "hours:minutes:seconds".
    void setTime(const std::string& date);

    /// Calendar seconds of this snapshot minus those of time2.
    std::int32_t sub(const COM_Time& time2) const;

    /// "Mardi 15 Décembre 2026 05:48:07" in ISO-8859-1 bytes; the milliseconds are not shown.
    std::string toString() const override;

protected:
    COM_Time();
    ~COM_Time() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    std::uint32_t mYear = 0;
    std::uint32_t mMonth = 0;
    std::uint32_t mWeekDay = 0;
    std::uint32_t mDay = 0;
    std::uint32_t mHours = 0;
    std::uint32_t mMinutes = 0;
    std::uint32_t mSeconds = 0;
    std::uint32_t mMilliSeconds = 0;
    std::uint32_t mCPUTime = 0;
    std::uint32_t mSecondsSince1900 = 0;
};
