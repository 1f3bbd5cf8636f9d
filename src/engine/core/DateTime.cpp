/*
 * Turns counts of 100 ns ticks into calendar fields, text and time-zone conversions, and back.
 * CivilFromTicks and TicksFromDate are the two directions of the calendar arithmetic, and the
 * field getters, ToString and the date constructor rest on them. A DateTime packs its ticks and
 * kind into one 64-bit word; the constructors, FromDateData and Add keep the tick part within 0 to
 * MaxTicks, so the calendar code never sees a negative count. Conversions between local and UTC
 * get their offset from UtcOffsetAt.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Gregorian cycle lengths: 400 years hold 97 leap days (400 x 365 + 97 = 146097), a plain century
// 24, and four years one.
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kDaysPer100Years = 36524;
constexpr std::int64_t kDaysPer4Years = 1461;
// Ticks from 0001-01-01 to 1970-01-01: 719162 days x 864,000,000,000.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// Entry m - 1 is the number of days before month m. The thirteenth entry, the year's length, stops
// the month search in CivilFromTicks and gives December its length.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// .NET's Add(double, scale): rounded to whole milliseconds.
std::int64_t MillisecondTicks(double value, double millisecondsPerUnit) {
    // Half a millisecond is added away from zero because the cast below truncates: 1.5 becomes 2
    // and -1.5 becomes -2.
    double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double kLimit = 9.2e14;  // keeps the tick product inside 64 bits
    // Written as a negated comparison so that NaN fails it too; NaN then takes the positive limit.
    if (!(std::fabs(millis) < kLimit)) {
        millis = millis < 0 ? -kLimit : kLimit;
    }
    return static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond;
}

struct Civil {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year cycles from the day number; what is left in n is the
// zero-based day of the year.
Civil CivilFromTicks(std::int64_t ticks) {
    std::int64_t n = ticks / TimeSpan::TicksPerDay;
    std::int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    std::int64_t y100 = n / kDaysPer100Years;
    // The last day of a 400-year cycle would count as a fifth century: day 146096 / 36524 is 4.
    // Held at 3, it resolves to 31 December of year 400.
    if (y100 == 4) {
        y100 = 3;
    }
    n -= y100 * kDaysPer100Years;
    std::int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    std::int64_t y1 = n / 365;
    // Likewise for the 366th day of a leap year, where 1460 / 365 gives 4.
    if (y1 == 4) {
        y1 = 3;
    }
    n -= y1 * 365;
    int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    // The fourth year of a group is leap, except in a century's last group (y4 == 24), where only
    // the fourth century's is: 2000 is leap, 1900 is not.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    int month = 1;
    while (n >= days[month]) {
        ++month;
    }
    return {year, month, static_cast<int>(n - days[month - 1] + 1), static_cast<int>(n + 1)};
}

std::int64_t TicksFromDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month)) {
        throw std::out_of_range("date out of range");
    }
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    std::int64_t y = year - 1;
    // Whole years before this one, their leap days, then the days within the year. For 1970-01-01,
    // y is 1969 and 718685 + 492 - 19 + 4 gives 719162.
    std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

std::int64_t ClampTicks(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

// Seconds east of UTC in effect at the given UTC instant.
long UtcOffsetAt(std::int64_t utcTicks) {
    std::time_t t =
        static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        // Without a local time the instant is treated as UTC.
        return 0;
    }
    return local.tm_gmtoff;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double v) {
    return TimeSpan(MillisecondTicks(v, 86'400'000.0));
}
TimeSpan TimeSpan::FromHours(double v) {
    return TimeSpan(MillisecondTicks(v, 3'600'000.0));
}
TimeSpan TimeSpan::FromMinutes(double v) {
    return TimeSpan(MillisecondTicks(v, 60'000.0));
}
TimeSpan TimeSpan::FromSeconds(double v) {
    return TimeSpan(MillisecondTicks(v, 1'000.0));
}
TimeSpan TimeSpan::FromMilliseconds(double v) {
    return TimeSpan(MillisecondTicks(v, 1.0));
}

std::string TimeSpan::ToString() const {
    // Magnitude as unsigned: the most negative span has no positive twin.
    std::uint64_t t =
        ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    std::uint64_t days = t / TicksPerDay;
    std::uint64_t rest = t % TicksPerDay;
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%s", ticks_ < 0 ? "-" : "");
    // The day part appears only when it is not zero, so minus one and a half days reads
    // "-1.12:00:00". n carries the length written so far, so each piece lands behind the last.
    if (days != 0) {
        n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.",
                           static_cast<unsigned long long>(days));
    }
    n += std::snprintf(
        buffer + n, sizeof buffer - n, "%02d:%02d:%02d", static_cast<int>(rest / TicksPerHour),
        static_cast<int>(rest / TicksPerMinute % 60), static_cast<int>(rest / TicksPerSecond % 60));
    if (rest % TicksPerSecond != 0) {
        std::snprintf(buffer + n, sizeof buffer - n, ".%07d",
                      static_cast<int>(rest % TicksPerSecond));
    }
    return buffer;
}

// MaxTicks is below 2^62, so clamped ticks cannot spill into the kind bits.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : data_(static_cast<std::uint64_t>(ClampTicks(ticks)) |
            (static_cast<std::uint64_t>(kind) << 62)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(0, kind) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw std::out_of_range("time of day out of range");
    }
    // Both parts have been range-checked by now, so the sum needs no clamping.
    std::int64_t ticks = TicksFromDate(year, month, day) + TimeSpan(hour, minute, second).Ticks();
    data_ = static_cast<std::uint64_t>(ticks) | (static_cast<std::uint64_t>(kind) << 62);
}

DateTime DateTime::FromDateData(std::uint64_t raw) {
    DateTime d;
    // Ticks beyond the calendar cannot come from a real clock; keep the kind bits, clamp the rest.
    std::uint64_t ticks = raw & TicksMask;
    if (ticks > static_cast<std::uint64_t>(MaxTicks)) {
        ticks = static_cast<std::uint64_t>(MaxTicks);
    }
    d.data_ = (raw & ~TicksMask) | ticks;
    return d;
}

DateTime DateTime::SystemNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds / 100 are ticks.
    std::int64_t utc =
        kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(utc + UtcOffsetAt(utc) * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

DateTime DateTime::Now() {
    return Engine::CurrentOrNull() != nullptr ? Time::Now() : SystemNow();
}

DateTime DateTime::UtcNow() {
    // Going through Now() makes UTC follow the engine's clock as well.
    return Now().ToUniversalTime();
}

DateTimeKind DateTime::Kind() const {
    // Bit patterns 2 and 3 both read as Local; 3 stays intact in data_.
    switch (data_ >> 62) {
        case 0:
            return DateTimeKind::Unspecified;
        case 1:
            return DateTimeKind::Utc;
        default:
            return DateTimeKind::Local;
    }
}

int DateTime::Year() const {
    return CivilFromTicks(Ticks()).year;
}
int DateTime::Month() const {
    return CivilFromTicks(Ticks()).month;
}
int DateTime::Day() const {
    return CivilFromTicks(Ticks()).day;
}
int DateTime::DayOfYear() const {
    return CivilFromTicks(Ticks()).dayOfYear;
}
// 1 January of year 1 was a Monday.
int DateTime::DayOfWeek() const {
    return static_cast<int>((Ticks() / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(Ticks() - Ticks() % TimeSpan::TicksPerDay, Kind());
}

DateTime DateTime::Add(TimeSpan span) const {
    DateTime d;
    std::int64_t ticks = Ticks();
    std::int64_t delta = span.Ticks();
    // Both limits are tested before adding, so a huge span cannot overflow: the result stops at 0
    // or MaxTicks. The kind bits are carried over as they are.
    std::int64_t sum = delta > MaxTicks - ticks ? MaxTicks : (delta < -ticks ? 0 : ticks + delta);
    d.data_ = (data_ & ~TicksMask) | static_cast<std::uint64_t>(sum);
    return d;
}

// An Unspecified value is taken as local here, whereas ToLocalTime takes it as UTC.
DateTime DateTime::ToUniversalTime() const {
    if (Kind() == DateTimeKind::Utc) {
        return *this;
    }
    // Guess with the offset at the local value read as UTC, then correct once (DST edges).
    long offset = UtcOffsetAt(Ticks());
    offset = UtcOffsetAt(Ticks() - offset * TimeSpan::TicksPerSecond);
    return DateTime(Ticks() - offset * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (Kind() == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(Ticks() + UtcOffsetAt(Ticks()) * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // A month outside 1 to 12 gives 0 instead of reading past the table.
    return month >= 1 && month <= 12 ? days[month] - days[month - 1] : 0;
}

std::string DateTime::ToString() const {
    Civil c = CivilFromTicks(Ticks());
    char buffer[32];
    // The kind and the fraction of a second are not written, so TryParse cannot bring them back.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year,
                  Hour(), Minute(), Second());
    return buffer;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    // Exactly "MM/dd/yyyy HH:mm:ss".
    constexpr std::string_view kPattern = "00/00/0000 00:00:00";
    if (text.size() != kPattern.size()) {
        return std::nullopt;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        // A '0' in the pattern accepts any digit; every other character must match exactly.
        if (kPattern[i] == '0' ? !digit : text[i] != kPattern[i]) {
            return std::nullopt;
        }
    }
    auto number = [&](size_t at, size_t length) {
        int v = 0;
        for (size_t i = at; i < at + length; ++i) {
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    // The pattern check lets through dates such as "02/30/2024 00:00:00"; the constructor throws
    // on them, and that becomes an empty result.
    try {
        return DateTime(number(6, 4), number(0, 2), number(3, 2), number(11, 2), number(14, 2),
                        number(17, 2));
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace engine
