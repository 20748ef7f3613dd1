/*
 * Checks the parser behind the --ads option on short texts, with no client or network started. An
 * accepted text must yield settings, and a refused one must yield nothing and explain itself
 * through the error string. The first two tests compare whole results, field by field or message
 * by message; the third varies only the fill value, to pin down which spellings count as a number.
 * Every case starts with a fresh error string, so one result can't leak into the next.
 */
#include <gtest/gtest.h>

#include "sdk/admob/test_network.h"

using namespace hl::sdk::admob;

namespace {

// Every expected field is spelled out even when the text sets only one, so a key that disturbs
// another key's default is caught.
struct GoodCase {
  const char* text;
  double fill, latencyMin, latencyMax;
  NetworkFault fault;
};

TEST(TestNetworkSettings, ParsesEveryKeyInAnyOrderAndKeepsDefaultsForTheRest) {
  // The empty text shows the defaults the other rows fall back on: fill 1, latency 0.5 to 2, no
  // fault. A single latency number sets both ends, so latency=0.5 gives 0.5 to 0.5 and not 0.5 to
  // 2.
  const GoodCase cases[] = {
      {"", 1.0, 0.5, 2.0, NetworkFault::None},
      {"fill=0", 0.0, 0.5, 2.0, NetworkFault::None},
      {"fill=0.25,latency=1-3,fault=never-answer", 0.25, 1.0, 3.0, NetworkFault::NeverAnswer},
      {"fault=late-callbacks,fill=1", 1.0, 0.5, 2.0, NetworkFault::LateCallbacks},
      {"latency=0.5", 1.0, 0.5, 0.5, NetworkFault::None},
      {"latency=0-0", 1.0, 0.0, 0.0, NetworkFault::None},
      {"fault=fail-to-show", 1.0, 0.5, 2.0, NetworkFault::FailToShow},
      {"fault=duplicate-callbacks", 1.0, 0.5, 2.0, NetworkFault::DuplicateCallbacks},
      {"fault=none", 1.0, 0.5, 2.0, NetworkFault::None},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    auto s = ParseTestNetworkSettings(c.text, error);
    ASSERT_TRUE(s) << error;
    // Exact comparison of doubles works here because the expected values, such as 0.25 and 0.5,
    // have exact binary forms.
    EXPECT_EQ(s->fill, c.fill);
    EXPECT_EQ(s->latencyMin, c.latencyMin);
    EXPECT_EQ(s->latencyMax, c.latencyMax);
    EXPECT_EQ(s->fault, c.fault);
    EXPECT_TRUE(error.empty());
  }
}

TEST(TestNetworkSettings, RefusesBadValuesWithOneLineNamingKeyAndExpectation) {
  // Messages are matched whole, so a new key or fault name means editing these rows too. A
  // trailing comma leaves an empty last pair, which is refused although a wholly empty text is
  // accepted.
  const std::pair<const char*, const char*> cases[] = {
      {"fill=x", "--ads: fill: expected a number from 0 to 1, got \"x\""},
      {"fill=1.5", "--ads: fill: expected a number from 0 to 1, got \"1.5\""},
      {"fill=-0.1", "--ads: fill: expected a number from 0 to 1, got \"-0.1\""},
      {"fill=nan", "--ads: fill: expected a number from 0 to 1, got \"nan\""},
      {"fill=", "--ads: fill: expected a number from 0 to 1, got \"\""},
      {"latency=2-1", "--ads: latency: expected seconds as A-B with 0 <= A <= B, got \"2-1\""},
      {"latency=a-b", "--ads: latency: expected seconds as A-B with 0 <= A <= B, got \"a-b\""},
      {"latency=-1-2", "--ads: latency: expected seconds as A-B with 0 <= A <= B, got \"-1-2\""},
      {"latency=1-", "--ads: latency: expected seconds as A-B with 0 <= A <= B, got \"1-\""},
      {"fault=boom",
       "--ads: fault: expected one of none, never-answer, fail-to-show, duplicate-callbacks, late-callbacks, got "
       "\"boom\""},
      {"speed=3", "--ads: speed: expected one of the keys fill, latency, fault"},
      {"fill", "--ads: expected key=value pairs separated by commas (keys fill, latency, fault), got \"fill\""},
      {"fill=1,", "--ads: expected key=value pairs separated by commas (keys fill, latency, fault), got \"\""},
      {"fill=1,fill=0", "--ads: fill: expected to be given once, got it twice"},
  };
  for (auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(ParseTestNetworkSettings(text, error));
    EXPECT_EQ(error, message);
  }
}

// The number's shape is checked by hand (not every C++ library has a float from_chars): what
// from_chars takes is taken, and strtod's extras (spaces, a plus, hex, "inf") are not.
TEST(TestNetworkSettings, ReadsNumbersInDecimalShapesOnly) {
  const std::pair<const char*, double> taken[] = {
      {"0.5", 0.5}, {".5", 0.5}, {"1.", 1.0}, {"5e-1", 0.5}, {"0.05E1", 0.5}, {"-0", 0.0}, {"0000.250", 0.25},
  };
  for (auto& [text, value] : taken) {
    SCOPED_TRACE(text);
    std::string error;
    auto s = ParseTestNetworkSettings(std::string("fill=") + text, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->fill, value);
  }
  // 1e999 and 1e-999 have a decimal shape but don't fit a double; the second must not slip in as
  // 0, which is within range. In "0,5" the comma ends the pair, leaving "5" without a key.
  for (const char* text : {"+0.5", " 0.5", "0.5 ", "0x0.8", "inf", "infinity", ".", "-", "1e", "1e+", "0.5f", "1e-999",
                           "1e999", "0,5"}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(ParseTestNetworkSettings(std::string("fill=") + text, error));
  }
}

}  // namespace
