// The device's local clock and the tick count used for screenshot names.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/platform/device_clock.h"

namespace hl {
namespace {
using namespace std::chrono;

// Checks DeviceClock against fixed calendar dates and against the system clock in several zones.
// Local times are built from a date and a time of day, then turned into ticks of 100 nanoseconds.
// An override pins the clock for exact comparisons and is cleared before real time is read.
LocalTime At(year_month_day day, hours h = hours(0), minutes m = minutes(0), seconds s = seconds(0)) {
  return LocalTime(local_days(day).time_since_epoch() + h + m + s);
}

TEST(DeviceClockTest, TicksCountFromTheFirstDayOfYearOne) {
  struct Case {
    LocalTime time;
    int64_t ticks;  // worked out by hand from day counts of the Gregorian calendar
  };
  // 1970 starts 719,162 days after the first day of year one, at 864,000,000,000 ticks a day. The
  // last case is one second, or 10,000,000 ticks, earlier, which checks times before the system
  // clock's epoch.
  const Case cases[] = {
      {At(year(1970) / 1 / 1), 621'355'968'000'000'000},
      {At(year(2001) / 1 / 1), 631'139'040'000'000'000},
      {At(year(1999) / 12 / 31, hours(23), minutes(59), seconds(59)), 630'822'815'990'000'000},
      {At(year(2024) / 2 / 29, hours(13), minutes(45), seconds(30)), 638'448'111'300'000'000},
      {At(year(1969) / 12 / 31, hours(23), minutes(59), seconds(59)), 621'355'967'990'000'000},
  };
  for (auto& c : cases) EXPECT_EQ(DeviceClock::Ticks(c.time), c.ticks) << c.ticks;
}

TEST(DeviceClockTest, TicksAreWholeHundredsOfNanosecondsRoundedDown) {
  const LocalTime base = At(year(2001) / 1 / 1);
  // 299 ns is 2.99 ticks and gives 2. One nanosecond before the base already belongs to the tick
  // before; rounding to nearest would fail both.
  EXPECT_EQ(DeviceClock::Ticks(base + nanoseconds(299)), 631'139'040'000'000'002);
  EXPECT_EQ(DeviceClock::Ticks(base + milliseconds(1500)), 631'139'040'015'000'000);
  EXPECT_EQ(DeviceClock::Ticks(base - nanoseconds(1)), 631'139'039'999'999'999);
}

TEST(DeviceClockTest, OverridePinsNowUntilCleared) {
  const LocalTime pinned = At(year(2001) / 1 / 1);
  DeviceClock::SetOverride(pinned);
  EXPECT_EQ(DeviceClock::Now(), pinned);
  EXPECT_EQ(DeviceClock::LocalTicks(), 631'139'040'000'000'000);
  DeviceClock::ClearOverride();
  EXPECT_NE(DeviceClock::Now(), pinned);
}

// The system zone decides: pinned through TZ (fixed zones without summer time).
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    // had_ tells a missing TZ from an empty one, so the destructor can restore either.
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again.
    tzset();
  }
  ~ScopedZone() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(DeviceClockTest, NowIsLocalTimeOfTheSystemZone) {
  DeviceClock::ClearOverride();
  struct Case {
    const char* zone;
    int minutesAhead;
  };
  // POSIX zone strings count hours west of UTC as positive: EST5 is 300 minutes behind, IST-5:30
  // is 330 ahead.
  for (Case c : {Case{"UTC0", 0}, Case{"EST5", -300}, Case{"IST-5:30", 330}}) {
    ScopedZone zone(c.zone);
    const auto utc = system_clock::now().time_since_epoch();
    const auto local = DeviceClock::Now().time_since_epoch();
    // The two clocks are read one after the other, so the difference is not exact. Adding 30
    // seconds before the floor rounds to the nearest minute.
    EXPECT_EQ(floor<minutes>(local - utc + seconds(30)), minutes(c.minutesAhead)) << c.zone;
  }
}

}  // namespace
}  // namespace hl
