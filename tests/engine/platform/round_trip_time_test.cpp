// Round-trip date text in a zone with an offset and summer time. This program runs with
// TZ=CET-1CEST,M3.5.0,M10.5.0/3 (set by CTest for this process only): +01:00 in winter, +02:00 in summer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/platform/round_trip_time.h"

namespace hl {
namespace {
using namespace std::chrono;

LocalDateTime At(year_month_day day, hours h, minutes m, seconds s, Ticks fraction = Ticks(0)) {
  return LocalDateTime(local_days(day).time_since_epoch() + h + m + s + fraction);
}

TEST(RoundTripTimeTest, RunsInAZoneAheadOfUtc) {
  const char* tz = std::getenv("TZ");
  ASSERT_NE(tz, nullptr);
  EXPECT_EQ(std::string(tz), "CET-1CEST,M3.5.0,M10.5.0/3");
}

TEST(RoundTripTimeTest, LocalTimeWritesItsOffsetAndReadsBackExactly) {
  struct Case {
    LocalDateTime time;
    const char* text;
  };
  const Case cases[] = {
      {At(year(2026) / 1 / 15, hours(10), minutes(20), seconds(30), Ticks(1234567)), "2026-01-15T10:20:30.1234567+01:00"},
      {At(year(2026) / 7 / 1, hours(23), minutes(59), seconds(59), Ticks(9999999)), "2026-07-01T23:59:59.9999999+02:00"},
      {At(year(2024) / 2 / 29, hours(0), minutes(0), seconds(0)), "2024-02-29T00:00:00.0000000+01:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRoundTrip(c.time), c.text);
    const auto back = ParseRoundTrip(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(*back, c.time) << c.text;
  }
}

TEST(RoundTripTimeTest, TextFromAnotherZoneIsReadAsThisZonesClock) {
  const LocalDateTime tenTwenty = At(year(2026) / 1 / 15, hours(10), minutes(20), seconds(30));
  for (const char* text : {"2026-01-15T09:20:30.0000000Z", "2026-01-15T09:20:30.0000000+00:00",
                           "2026-01-15T04:20:30.0000000-05:00", "2026-01-15T14:50:30.0000000+05:30"}) {
    const auto t = ParseRoundTrip(text);
    ASSERT_TRUE(t) << text;
    EXPECT_EQ(*t, tenTwenty) << text;
  }
  // Without an offset the text is already local.
  EXPECT_EQ(ParseRoundTrip("2026-01-15T10:20:30.0000000"), tenTwenty);
  // Written in winter, read as summer time: the same moment an hour later on the clock.
  EXPECT_EQ(ParseRoundTrip("2026-07-01T10:00:00.0000000+01:00"), At(year(2026) / 7 / 1, hours(11), minutes(0), seconds(0)));
}

TEST(RoundTripTimeTest, MalformedTextReadsAsNothing) {
  for (const char* text : {"", "garbage", "2026-01-15", "2026-01-15 10:20:30.0000000+01:00", "2026-01-15T10:20:30+01:00",
                           "2026-01-15T10:20:30.000000+01:00", "2026-13-15T10:20:30.0000000+01:00",
                           "2026-02-30T10:20:30.0000000+01:00", "2026-01-15T24:00:00.0000000+01:00",
                           "2026-01-15T10:60:30.0000000+01:00", "2026-01-15T10:20:30.0000000+1:00",
                           "2026-01-15T10:20:30.0000000+15:00", "2026-01-15T10:20:30.0000000+01:00x",
                           "2026-01-15T10:20:30.00000a0+01:00", "12/24/2026 10:20:30",
                           // moments whose local date could not be written back in four digits
                           "9999-12-31T23:59:59.9999999-12:00", "0000-01-01T00:00:00.0000000+14:00"}) {
    EXPECT_FALSE(ParseRoundTrip(text)) << text;
  }
}

}  // namespace
}  // namespace hl
