/*
 * Converts between local date-times and text that carries a UTC offset. Formatting asks the C
 * library for the offset at that local time and prints it after the fields. Parsing checks each
 * fixed position, subtracts the written offset to get a UTC moment, then adds the offset the
 * system zone has at that moment, so the result may show another hour or date than the text.
 */
#include "engine/platform/round_trip_time.h"

#include <cstdio>
#include <ctime>

namespace hl {
namespace {
using namespace std::chrono;

// Reads exactly `count` ASCII digits starting at `at`, with no sign or spaces: "07" gives 7. On
// failure `out` may hold a partial number, so callers use it only after true.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
  if (at + count > text.size()) return false;
  out = 0;
  for (size_t i = at; i < at + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}
}  // namespace

seconds UtcOffsetAtUtc(sys_seconds t) {
  const std::time_t when = static_cast<std::time_t>(t.time_since_epoch().count());
  std::tm local{};
  if (!localtime_r(&when, &local)) return seconds(0);
  return seconds(local.tm_gmtoff);
}

seconds UtcOffsetAtLocal(LocalDateTime t) {
  // The local fields, handed to mktime to find the moment they name in the system zone.
  const std::time_t fields = static_cast<std::time_t>(floor<seconds>(t).time_since_epoch().count());
  // gmtime_r only splits the count into calendar fields here; localtime_r would shift them by the
  // zone before mktime reads them.
  std::tm tm{};
  if (!gmtime_r(&fields, &tm)) return seconds(0);
  // Minus one lets mktime decide whether summer time applies to these fields.
  tm.tm_isdst = -1;
  const std::time_t moment = std::mktime(&tm);
  if (moment == static_cast<std::time_t>(-1)) return seconds(0);
  return UtcOffsetAtUtc(sys_seconds(seconds(moment)));
}

std::string FormatRoundTrip(LocalDateTime t) {
  // floor rounds down even before 1970, which keeps the time of day below from going negative.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<Ticks> clock{t - day};
  // The sign is printed apart from the digits: -12600 s is -210 minutes, written as "-03:30".
  const long offsetMinutes = static_cast<long>(UtcOffsetAtLocal(t).count() / 60);
  const long absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld%c%02ld:%02ld", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()), static_cast<long long>(clock.subseconds().count()),
                offsetMinutes < 0 ? '-' : '+', absMinutes / 60, absMinutes % 60);
  return text;
}

std::optional<LocalDateTime> ParseRoundTrip(std::string_view text) {
  // yyyy-MM-ddTHH:mm:ss.fffffff then +hh:mm, -hh:mm, Z or nothing
  constexpr size_t kBase = 27;
  int y, mo, d, h, mi, s, fraction;
  if (text.size() < kBase || !Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
      !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) || text[13] != ':' ||
      !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s) || text[19] != '.' ||
      !Digits(text, 20, 7, fraction))
    return std::nullopt;
  const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  // ok() refuses dates such as February 30; a leap second written as 60 is refused too.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const Ticks sinceMidnight = hours(h) + minutes(mi) + seconds(s) + Ticks(fraction);
  const LocalDateTime fields = LocalDateTime(local_days(ymd).time_since_epoch() + sinceMidnight);

  const std::string_view zone = text.substr(kBase);
  if (zone.empty()) return fields;  // already local
  seconds offset(0);
  if (zone != "Z") {
    int oh, om;
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !Digits(zone, 1, 2, oh) || zone[3] != ':' ||
        !Digits(zone, 4, 2, om) || oh > 14 || om > 59)
      return std::nullopt;
    offset = hours(oh) + minutes(om);
    if (zone[0] == '-') offset = -offset;
  }
  // The moment the text names, then that moment on the clock of the system zone.
  const sys_time<Ticks> utc(fields.time_since_epoch() - offset);
  // "2026-12-24T09:05:07.0000000+01:00" is 08:05:07 UTC, which reads 03:05:07 where the zone is
  // five hours behind.
  const LocalDateTime local(utc.time_since_epoch() + UtcOffsetAtUtc(floor<seconds>(utc)));
  // A moment whose local date leaves years 0000..9999 ("9999-12-31T23:59:59.9999999-12:00" is
  // in year 10000 here) could not be written back as four-digit text: refused like bad text.
  const int localYear = static_cast<int>(year_month_day{floor<days>(local)}.year());
  if (localYear < 0 || localYear > 9999) return std::nullopt;
  return local;
}

}  // namespace hl
