#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/scene/scene.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

// A plain object, not a component, so its lifetime is the test's concern. event is needed by
// RemoveSelf alone and stays null for the other listeners.
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  Event<int>* event = nullptr;
  void OnValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
  void Other(int v) { log->push_back(name + "/other:" + std::to_string(v)); }
  // Unsubscribes before it logs, so the log entry shows that a handler runs to its end after
  // removing itself.
  void RemoveSelf(int) { event->Remove(this, &Listener::RemoveSelf); log->push_back(name + ":removed"); }
};

TEST(EventTest, CallsInSubscriptionOrderAndRemovesByObjectAndMethod) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  Event<int> e;
  e.Invoke(1);  // no subscribers: nothing happens
  e.Add(&a, &Listener::OnValue);
  e.Add(&b, &Listener::OnValue);
  e.Add(&a, &Listener::Other);
  e.Invoke(2);
  e.Remove(&a, &Listener::OnValue);
  e.Remove(&b, &Listener::Other);  // not subscribed: no effect
  e.Invoke(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2", "a/other:2", "b:3", "a/other:3"}));
  EXPECT_EQ(e.Count(), 2u);
}

TEST(EventTest, ChangesDuringARaiseTakeEffectAfterIt) {
  std::vector<std::string> log;
  Event<int> e;
  Listener a{&log, "a", &e}, late{&log, "late"};
  e.Add(&a, &Listener::RemoveSelf);
  e.Add([&](int v) {
    log.push_back("lambda:" + std::to_string(v));
    // Runs on both raises, so late is subscribed twice by the end. The second raise still logs it
    // once, because the copy added during that raise has to wait for the next one.
    e.Add(&late, &Listener::OnValue);
  });
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:removed", "lambda:1"}));
  log.clear();
  e.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"lambda:2", "late:2"}));
}

TEST(EventTest, CopyStartsEmptyAndScopedSubscriptionUnsubscribes) {
  Event<> e;
  int hits = 0;
  {
    ScopedSubscription s(e, [&] { ++hits; });
    Event<> copy = e;
    EXPECT_FALSE(copy.HasSubscribers());
    e.Invoke();
  }
  e.Invoke();
  EXPECT_EQ(hits, 1);
}

// The scoped subscription holds its event's anchor, not the event: an event that dies first
// leaves it expired (its reset touches nothing), and a moved event takes its subscriptions along.
TEST(EventTest, AScopedSubscriptionOutlivesItsEventAndFollowsItsMoves) {
  int hits = 0;
  auto dying = std::make_unique<Event<int>>();
  ScopedSubscription orphan(*dying, [&](int) { ++hits; });
  EXPECT_TRUE(orphan.active());
  dying.reset();
  EXPECT_FALSE(orphan.active());
  orphan.Reset();  // the event is gone: nothing to remove, nothing touched

  Event<int> first;
  ScopedSubscription moved(first, [&](int) { ++hits; });
  Event<int> second = std::move(first);
  second.Invoke(1);
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(moved.active());
  moved.Reset();
  second.Invoke(2);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(second.HasSubscribers());

  // Assigning over an event drops its own subscriptions: their scoped ends expire with them,
  // and cannot remove a handler of the event that took their place.
  Event<int> target;
  ScopedSubscription replaced(target, [&](int) { hits += 100; });
  Event<int> incoming;
  ScopedSubscription kept(incoming, [&](int) { ++hits; });
  target = std::move(incoming);
  EXPECT_FALSE(replaced.active());
  replaced.Reset();
  target.Invoke(3);
  EXPECT_EQ(hits, 2);
}

// Subscribes in Awake and never removes itself, as a careless component would.
class Subscriber : public Behaviour<Subscriber> {
 public:
  static inline Event<int> heard;  // static, like the game's app-wide events
  std::vector<std::string>* log = nullptr;
  std::function<void()> onHear;
  void Hear(int v) {
    log->push_back(gameObject().name() + ":" + std::to_string(v));
    if (auto act = onHear) act();  // a copy: the call may destroy this component
  }

 protected:
  // Runs as the component is added, before the test has set log, so log must be set before the
  // event is raised.
  void Awake() override { heard.Add(this, &Subscriber::Hear); }
};

TEST(EventTest, ADestroyedComponentIsNeverCalledEvenWithoutItsRemove) {
  test::FrameDriver frames;
  std::vector<std::string> log;
  Subscriber* subs[3];
  for (int i = 0; i < 3; ++i) {
    subs[i] = GameObject::Create(std::string(1, char('a' + i)))->AddComponent<Subscriber>();
    subs[i]->log = &log;
  }
  Subscriber::heard.Invoke(1);
  Destroy(&subs[1]->gameObject());
  frames.Frame();
  Subscriber::heard.Invoke(2);
  EXPECT_EQ(Subscriber::heard.Count(), 2u);
  // The first handler destroys every object while the raise is under way.
  subs[0]->onHear = [] { SceneManager::Reset(); };
  // The first handler logs a:3 and then destroys all three objects, so c, though still subscribed
  // when the raise began, must be skipped.
  Subscriber::heard.Invoke(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "c:1", "a:2", "c:2", "a:3"}));
  EXPECT_FALSE(Subscriber::heard.HasSubscribers());
}

TEST(EventTest, ALambdaAddedWithItsOwnerDiesWithIt) {
  test::FrameDriver frames;
  Event<int> e;
  std::vector<std::string> log;
  Subscriber* owner = GameObject::Create("owner")->AddComponent<Subscriber>();
  owner->log = &log;
  // Passing the owner ties the handler's life to the component; the captured pointer would
  // otherwise dangle at the second raise. The handler without an owner stays, hence free:2.
  e.Add(owner, [owner](int v) { owner->Hear(v); });
  e.Add([&log](int v) { log.push_back("free:" + std::to_string(v)); });
  e.Invoke(1);
  Destroy(&owner->gameObject());
  frames.Frame();
  e.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"owner:1", "free:1", "free:2"}));
}

}  // namespace
