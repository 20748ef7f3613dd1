// Every write PreferenceStore acknowledged survives the process being killed with SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <variant>

#include "engine/store/preference_store.h"
#include "tests/engine/store/store_test_support.h"

namespace hl {
namespace {

constexpr int kSteps = 200000;    // far more than the child gets through before the kill
constexpr int kKillAfter = 400;   // acknowledgements seen before the parent kills the child

std::string Key(int i) { return "k" + std::to_string(i % 97); }

// Step i of the child's script: mostly overwrites of a small set of keys (ints and strings),
// every seventh step a deletion, so the last acknowledged state depends on the exact order.
void RunStep(int i) {
  if (i % 7 == 6)
    PreferenceStore::DeleteKey(Key(i));
  else if (i % 3 == 0)
    PreferenceStore::SetString(Key(i), "s" + std::to_string(i));
  else
    PreferenceStore::SetInt(Key(i), i);
}

using Value = std::variant<int, std::string>;
std::map<std::string, Value> ExpectedAfter(int lastAcknowledged) {
  std::map<std::string, Value> m;
  for (int i = 0; i <= lastAcknowledged; ++i) {
    if (i % 7 == 6)
      m.erase(Key(i));
    else if (i % 3 == 0)
      m[Key(i)] = "s" + std::to_string(i);
    else
      m[Key(i)] = i;
  }
  return m;
}

TEST(PreferenceStoreDurability, EveryAcknowledgedWriteSurvivesSigkill) {
  test::ScratchDir dir;
  const auto file = dir / "prefs.db";
  PreferenceStore::Close();  // no connection may cross the fork

  int acks[2];
  ASSERT_EQ(pipe(acks), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(acks[0]);
    if (!PreferenceStore::Open(file)) _exit(2);
    for (int i = 0; i < kSteps; ++i) {
      RunStep(i);  // returned: acknowledged
      if (write(acks[1], &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(0);
  }
  close(acks[1]);

  int last = -1, seen = 0;
  bool killed = false;
  int value;
  // 4-byte writes to a pipe are atomic, so every read returns whole acknowledgements.
  while (read(acks[0], &value, sizeof value) == sizeof value) {
    EXPECT_EQ(value, last + 1);
    last = value;
    if (++seen == kKillAfter && !killed) {
      kill(child, SIGKILL);
      killed = true;
    }
  }
  close(acks[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed mid-way";
  ASSERT_GE(last, kKillAfter - 1);
  ASSERT_LT(last, kSteps - 1);

  ASSERT_TRUE(PreferenceStore::Open(file));
  std::map<std::string, Value> stored;
  for (const auto& e : PreferenceStore::All()) {
    if (e.isInt)
      stored[e.key] = e.intValue;
    else
      stored[e.key] = e.stringValue;
  }
  // The step in flight at the kill may or may not have committed; nothing before it may be lost.
  EXPECT_TRUE(stored == ExpectedAfter(last) || stored == ExpectedAfter(last + 1))
      << "stored " << stored.size() << " keys, expected " << ExpectedAfter(last).size() << " after step " << last;
}

}  // namespace
}  // namespace hl
