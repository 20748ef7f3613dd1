#pragma once
// Local date-times as round-trip text: "2026-12-24T09:05:07.1234567+01:00" — the local date and
// time, seconds with seven fractional digits, then the UTC offset in force at that moment. Saves
// keep moments in this form so that they read back the same after a zone or summer-time change.
// Zones come from the C library (localtime_r / tm_gmtoff), which follows TZ and the system zone.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hl {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;  // 100 ns
using LocalDateTime = std::chrono::local_time<Ticks>;

// The text of `t` with the offset of the system zone at that local time.
std::string FormatRoundTrip(LocalDateTime t);
// Reads the text FormatRoundTrip writes (a trailing "Z" or no offset at all are read too) and
// gives the moment as local time of the system zone. Nothing when the text is not of that form
// or names an impossible date, time or offset.
std::optional<LocalDateTime> ParseRoundTrip(std::string_view text);

// The system zone's offset from UTC in force at local time `t` / at the UTC moment `t`.
std::chrono::seconds UtcOffsetAtLocal(LocalDateTime t);
std::chrono::seconds UtcOffsetAtUtc(std::chrono::sys_seconds t);

}  // namespace hl
