#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A duration in 100 ns ticks, as .NET's TimeSpan.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : ticks_(days * TicksPerDay + TimeSpan(hours, minutes, seconds).ticks_) {}

    static TimeSpan FromDays(double v);
    static TimeSpan FromHours(double v);
    static TimeSpan FromMinutes(double v);
    static TimeSpan FromSeconds(double v);
    static TimeSpan FromMilliseconds(double v);
    static constexpr TimeSpan Zero() { return TimeSpan(); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // .NET's constant form: [-][d.]hh:mm:ss[.fffffff]
    std::string ToString() const;

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// .NET's DateTime: 62 bits of 100 ns ticks since 0001-01-01 00:00 and 2 bits
// of kind. The raw 64-bit value (dateData) round-trips exactly, including the
// local-ambiguous bit pattern .NET may write.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks =
        3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] are clamped.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime FromDateData(std::uint64_t raw);
    std::uint64_t dateData() const { return data_; }

    static DateTime Now();  // local, through the current engine's clock when there is one
    static DateTime UtcNow();
    static DateTime SystemNow();  // local, from the system clock only
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    std::int64_t Ticks() const { return static_cast<std::int64_t>(data_ & TicksMask); }
    DateTimeKind Kind() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const {
        return static_cast<int>(Ticks() / TimeSpan::TicksPerMillisecond % 1000);
    }
    int DayOfYear() const;
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(Ticks() % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const;
    DateTime AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }
    DateTime AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
    DateTime AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
    DateTime AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
    DateTime AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
    DateTime AddTicks(std::int64_t v) const { return Add(TimeSpan(v)); }

    // Through the system's time zone; a value of the target kind is returned unchanged.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // The invariant default form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Reads the form ToString writes; the kind is Unspecified.
    static std::optional<DateTime> TryParse(std::string_view text);

    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add(-s); }
    // Kinds are ignored, as in .NET.
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(Ticks() - o.Ticks()); }
    bool operator==(const DateTime& o) const { return Ticks() == o.Ticks(); }
    auto operator<=>(const DateTime& o) const { return Ticks() <=> o.Ticks(); }

private:
    static constexpr std::uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
    std::uint64_t data_ = 0;
};

}  // namespace engine
