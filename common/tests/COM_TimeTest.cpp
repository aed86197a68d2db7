// Clock snapshots of COM_Time, date setting across daylight-saving changes, and the French text.
#include "COM_Time.h"
#include "LeakCheckedTest.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

/// Puts the process in the time zone tz for one scope (the TZ variable and tzset).
class TimeZoneScope {
public:
    // The previous value is copied into a string because the pointer from getenv may stop being
    // valid once setenv changes the variable.
    explicit TimeZoneScope(const char* tz) {
        if (const char* previous = std::getenv("TZ"))
            mPrevious = previous;
        setenv("TZ", tz, 1);
        // The C library keeps its own zone data, so tzset makes it read the new TZ at once.
        tzset();
    }
    // An unset TZ is kept apart from an empty one: when nothing was saved the variable is removed,
    // since setting it to an empty text would not be the same state. The second tzset puts the
    // library's zone data back in step.
    ~TimeZoneScope() {
        if (mPrevious)
            setenv("TZ", mPrevious->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the variable a second time, possibly in the middle of another scope.
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    std::optional<std::string> mPrevious;
};

// Central European rules written out, so the test needs no time-zone database:
// UTC+1, and UTC+2 from the last Sunday of March 02:00 to the last Sunday of October 03:00.
constexpr const char* CENTRAL_EUROPE = "CET-1CEST,M3.5.0,M10.5.0/3";

// Days from 1970-01-01 to a civil date of the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as the last months of the year before, so that a leap day falls
    // at the end of the counted year.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted by 399 first to round down;
    // yoe then stays within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March as 0. For 1 February m + 9 is 11, and (153 * 11 + 2) /
    // 5 gives 337.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so
    // 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

class TimeTest : public LeakCheckedTest {
protected:
    // The fixture releases its time object before the base class finishes, so a test must not
    // delete it itself.
    void TearDown() override {
        time->Delete();
        LeakCheckedTest::TearDown();
    }
    // Made before the test body runs, and so before any TimeZoneScope in it; the tests call
    // setDate inside the scope before they check calendar fields.
    COM_Time* time = COM_Time::New();
};

// The offset must come from the date being set, not from the day on which the test runs. The cases
// therefore lie in winter, in summer and on both changeover days of 2026.
TEST_F(TimeTest, DatesFollowTheDaylightSavingRulesOfTheirOwnDay) {
    TimeZoneScope zone(CENTRAL_EUROPE);
    const struct {
        unsigned year, month, day, hours, minutes;
        int utcOffsetHours;
    } cases[] = {
        {2026, 1, 15, 12, 0, 1}, {2026, 7, 15, 12, 0, 2},  {2026, 3, 29, 1, 30, 1},
        {2026, 3, 29, 3, 30, 2}, {2026, 10, 25, 3, 30, 1}, {2026, 12, 31, 23, 59, 1},
        {2027, 6, 1, 0, 0, 2},   {2025, 11, 1, 8, 15, 1},
    };
    for (const auto& c : cases) {
        time->setDate(c.year, c.month, c.day, c.hours, c.minutes, 0);
        // Local time minus the offset gives UTC. On 29 March 2026, 01:30 at offset 1 is 00:30 UTC
        // and 03:30 at offset 2 is 01:30 UTC: one real hour apart, though the clock shows two.
        const long long expected = daysFromCivil(c.year, c.month, c.day) * 86400 + c.hours * 3600 +
                                   c.minutes * 60 - c.utcOffsetHours * 3600;
        // Both sides count seconds from 1970-01-01, whatever the getter's name says.
        EXPECT_EQ(time->getSecondsSince1900(), static_cast<std::uint32_t>(expected))
            << c.year << "-" << c.month << "-" << c.day << " " << c.hours << ":" << c.minutes;
    }
}

// The expected texts hold single Latin-1 bytes, \351 for e acute and \373 for u circumflex. An
// octal escape ends after three digits, whereas a hexadecimal one would swallow the c that follows
// in the December text.
TEST_F(TimeTest, FrenchDateText) {
    TimeZoneScope zone(CENTRAL_EUROPE);
    // The three-argument form sets midnight, replacing the time of day taken at construction.
    time->setDate(2026, 2, 1);
    EXPECT_EQ(time->toString(), "Dimanche 1 F\351vrier 2026 00:00:00");
    EXPECT_EQ(time->getWeekDay(), 0u);
    // setDate takes months from 1, getMonth returns them from 0, and weekdays start at 0 for
    // Sunday.
    EXPECT_EQ(time->getMonth(), 1u);
    time->setDate(2026, 2, 2);
    EXPECT_EQ(time->toString(), "Lundi 2 F\351vrier 2026 00:00:00");
    time->setDate(2026, 12, 15, 5, 48, 7);
    EXPECT_EQ(time->toString(), "Mardi 15 D\351cembre 2026 05:48:07");
    time->setDate(2026, 8, 1, 23, 9, 0);
    EXPECT_EQ(time->toString(), "Samedi 1 Ao\373t 2026 23:09:00");
}

TEST_F(TimeTest, OutOfRangeFieldsAreKeptWhileTheCountIsNormalised) {
    TimeZoneScope zone(CENTRAL_EUROPE);
    time->setDate(2026, 3, 2);
    const std::uint32_t secondOfMarch = time->getSecondsSince1900();
    // February 2026 has 28 days, so day 30 is the same instant as 2 March. The day and month
    // getters still return what was given, while the second count and the weekday follow the real
    // date.
    time->setDate(2026, 2, 30);
    EXPECT_EQ(time->getDay(), 30u);
    EXPECT_EQ(time->getMonth(), 1u);
    EXPECT_EQ(time->getSecondsSince1900(), secondOfMarch);
    EXPECT_EQ(time->getWeekDay(), 1u); // 2 March 2026 is a Monday
    // A month without a name is written as its number.
    time->setDate(2026, 13, 1);
    // Month 13 of 2026 counts as 1 January 2027, a Friday, yet the text keeps the given month and
    // year. Month 0 below likewise takes its weekday from 1 December 2025, a Monday.
    EXPECT_EQ(time->toString(), "Vendredi 1 13 2026 00:00:00");
    time->setDate(2026, 0, 1);
    EXPECT_EQ(time->toString(), "Lundi 1 0 2026 00:00:00");
}

TEST_F(TimeTest, TextSettersAndDifferences) {
    TimeZoneScope zone(CENTRAL_EUROPE);
    COM_Time* other = COM_Time::New();
    time->setDate("2026-12-15");
    other->setDate(2026, 12, 15);
    EXPECT_EQ(time->toString(), other->toString());
    EXPECT_EQ(time->sub(*other), 0);
    time->setTime("08:30:05");
    EXPECT_EQ(time->toString(), "Mardi 15 D\351cembre 2026 08:30:05");
    // sub returns this time minus its argument in seconds, here 28800 + 1800 + 5 = 30605. subTimes
    // takes its operands in the same order, hence the negative result when they are swapped.
    EXPECT_EQ(time->sub(*other), 8 * 3600 + 30 * 60 + 5);
    EXPECT_EQ(COM_Time::subTimes(*other, *time), -(8 * 3600 + 30 * 60 + 5));
    other->setTime(8, 31, 5);
    EXPECT_EQ(other->sub(*time), 60);
    EXPECT_EQ(time->sub(*time), 0);
    // A text with fewer parts reads the missing ones as 0.
    time->setTime("7");
    EXPECT_EQ(time->toString(), "Mardi 15 D\351cembre 2026 07:00:00");
    other->Delete();
}

// Reading the clock before and after New brackets the snapshot, so the test holds even if a second
// passes in between.
TEST_F(TimeTest, SnapshotIsTakenAtConstruction) {
    const std::time_t before = std::time(nullptr);
    COM_Time* now = COM_Time::New();
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(now->getSecondsSince1900(), static_cast<std::uint32_t>(before));
    EXPECT_LE(now->getSecondsSince1900(), static_cast<std::uint32_t>(after));
    std::tm local{};
    const std::time_t taken = now->getSecondsSince1900();
    // The snapshot's own second is broken down again, not the present one, so the fields agree
    // even across a minute or midnight. This runs in the process's own time zone.
    localtime_r(&taken, &local);
    EXPECT_EQ(now->getYear(), static_cast<std::uint32_t>(local.tm_year + 1900));
    EXPECT_EQ(now->getMonth(), static_cast<std::uint32_t>(local.tm_mon));
    EXPECT_EQ(now->getDay(), static_cast<std::uint32_t>(local.tm_mday));
    EXPECT_EQ(now->getWeekDay(), static_cast<std::uint32_t>(local.tm_wday));
    EXPECT_EQ(now->getMinutes(), static_cast<std::uint32_t>(local.tm_min));
    EXPECT_EQ(now->getSeconds(), static_cast<std::uint32_t>(local.tm_sec));
    EXPECT_LT(now->getMilliSeconds(), 1000u);
    EXPECT_EQ(now->getTypes(), std::vector<std::string>{"COM_Object"});
    now->Delete();
}

TEST_F(TimeTest, ProcessorTimeAdvancesWithWork) {
    const std::int32_t start = COM_Time::getTime();
    EXPECT_GE(start, 0);
    // The fixture's object was made before start was read, so its processor time cannot be
    // greater.
    EXPECT_LE(time->getCPUTime(), static_cast<std::uint32_t>(start)); // taken earlier
    // Burn processor time until the tick counter moves (bounded, in case it never does).
    volatile double sink = 0.0;
    std::int32_t later = start;
    // The volatile sink keeps the additions from being optimised away; at most 2000 * 200000 of
    // them run before the test gives up.
    for (int round = 0; round < 2000 && later == start; ++round) {
        for (int i = 0; i < 200000; ++i)
            sink = sink + i * 1e-9;
        later = COM_Time::getTime();
    }
    EXPECT_GT(later, start);
}

} // namespace
