/*
 * Checks calendar dates held as a tick count plus a kind, both packed into one 64-bit value. Tick
 * conversions are compared with known counts, then raw values are sent through arithmetic and back
 * to show that the kind bits survive. Text is compared in one fixed month-first layout. The last
 * test needs a live Engine, because running frames is what moves the current time on from the
 * value the test sets.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

TEST(DateTime, TicksMatchTheDotNetCalendar) {
    struct Case {
        DateTime date;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {DateTime(1, 1, 1), 0},
        {DateTime(1970, 1, 1), 621'355'968'000'000'000},
        {DateTime(2000, 2, 29, 12, 30, 15), 630'874'242'150'000'000},
        {DateTime(9999, 12, 31, 23, 59, 59), 3'155'378'975'990'000'000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.Ticks(), c.ticks) << c.date.ToString();
        // Rebuilding from the bare count covers the reverse conversion.
        DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.date.Year());
        EXPECT_EQ(back.Month(), c.date.Month());
        EXPECT_EQ(back.Day(), c.date.Day());
    }
    EXPECT_THROW(DateTime(2001, 2, 29), std::out_of_range);
}

TEST(DateTime, RawValueRoundTripsWithItsKind) {
    const std::uint64_t raws[] = {
        0,
        static_cast<std::uint64_t>(637'000'000'000'000'123),  // unspecified
        (1ull << 62) | 637'000'000'000'000'123ull,            // UTC
        (2ull << 62) | 637'000'000'000'000'123ull,            // local
        (3ull << 62) | 637'000'000'000'000'123ull,            // local, ambiguous hour
    };
    for (std::uint64_t raw : raws) {
        DateTime d = DateTime::FromDateData(raw);
        EXPECT_EQ(d.dateData(), raw);
        // The hour is added before it is taken away: for raw 0 the reverse order would stop at the
        // calendar's start and end up an hour late.
        EXPECT_EQ(d.AddHours(1).AddHours(-1).dateData(), raw);
    }
    EXPECT_EQ(DateTime::FromDateData((2ull << 62) | 5).Kind(), DateTimeKind::Local);
    // Top bits 2 and 3 both read as Local, so the ambiguous-hour mark shows up only in dateData().
    EXPECT_EQ(DateTime::FromDateData((3ull << 62) | 5).Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc).Kind(), DateTimeKind::Utc);
}

TEST(DateTime, ArithmeticAndText) {
    DateTime start(2024, 2, 28, 23, 0, 0, DateTimeKind::Local);
    DateTime later = start.AddHours(25).AddMinutes(30).AddSeconds(15);
    // 2024 is a leap year: 25 hours after 23:00 on 28 February is midnight on 1 March.
    EXPECT_EQ(later.ToString(), "03/01/2024 00:30:15");
    TimeSpan gap = later - start;
    EXPECT_DOUBLE_EQ(gap.TotalHours(), 25.5 + 15.0 / 3600);
    EXPECT_DOUBLE_EQ(gap.TotalMinutes(), 25.5 * 60 + 0.25);
    EXPECT_EQ(gap.ToString(), "1.01:30:15");
    EXPECT_EQ((start - later).ToString(), "-1.01:30:15");
    EXPECT_EQ(TimeSpan::FromSeconds(0.5).ToString(), "00:00:00.5000000");
    EXPECT_EQ(later.Kind(), DateTimeKind::Local);
    // The text carries no kind, so ticks are compared.
    EXPECT_EQ(DateTime::TryParse("03/01/2024 00:30:15")->Ticks(), later.Ticks());
    EXPECT_FALSE(DateTime::TryParse("13/01/2024 00:30:15"));
    EXPECT_FALSE(DateTime::TryParse("3/1/2024 0:30:15"));
    // Adding past the calendar's ends stays inside it.
    EXPECT_EQ(DateTime().AddDays(-1).Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue().AddDays(1).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime().ToString(), "01/01/0001 00:00:00");
}

TEST(DateTime, NowIsLocalAndSettableForTests) {
    Engine engine;
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    DateTime fixed(2024, 5, 1, 12, 0, 0, DateTimeKind::Local);
    Time::SetNow(fixed);
    EXPECT_EQ(DateTime::Now(), fixed);
    for (int i = 0; i < 60; ++i) {
        engine.RunFrame(0.5f);
    }
    // 60 frames of 0.5 s make 30 s.
    EXPECT_EQ(DateTime::Now(), fixed.AddSeconds(30));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
}

}  // namespace
}  // namespace engine
