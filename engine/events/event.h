#pragma once
// Event<Args...>: an ordered multicast notification.
//  - handlers are called in subscription order;
//  - a member handler is removed by (object, method) identity;
//  - raising with no handlers does nothing;
//  - subscribing or unsubscribing inside a handler takes effect after the raise in progress
//    (the raise calls exactly the handlers that were subscribed when it began);
//  - a member handler of an object with a life token (every scene Object: components, game
//    objects) dies with it: once the object is destroyed it is never called again, whether or
//    not it was removed, even when it dies during a raise. Static events rely on this too. A
//    lambda is tied to its owner the same way when added with it: Add(this, [this] { ... }).
// Copying an event gives an empty one: subscriptions belong to the object that made them.
// ScopedSubscription (below) ends a subscription with its own life, and is safe whichever of the
// two dies first.
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace hl {

// An object whose destruction expires a token it hands out (hl::Object).
template <class C>
concept HasLifeToken = requires(const C& c) {
  { c.LifeToken() } -> std::convertible_to<std::weak_ptr<char>>;
};

// Identity of a subscription: the bound object and the bytes of the member pointer.
struct HandlerKey {
  const void* object = nullptr;
  unsigned char method[2 * sizeof(void*)] = {};
  size_t methodSize = 0;
  uint64_t token = 0;  // for lambda subscriptions

  bool operator==(const HandlerKey& o) const {
    return object == o.object && methodSize == o.methodSize && token == o.token &&
           std::memcmp(method, o.method, methodSize) == 0;
  }
};

// What a scoped subscription holds of its event: owned by the event alone, so it expires when
// the event dies, and it follows the event when the event is moved.
struct EventAnchor {
  virtual ~EventAnchor() = default;
  virtual void RemoveToken(uint64_t token) = 0;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&& o) noexcept { TakeFrom(o); }
  Event& operator=(Event&& o) noexcept {
    if (this != &o) TakeFrom(o);
    return *this;
  }

  // obj->method(args...) on every raise.
  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  void Add(C* obj, M method) {
    HandlerKey key = MakeKey(obj, method);
    Entry e{key, [obj, method](Args... args) { (obj->*method)(args...); }, {}, false};
    if constexpr (HasLifeToken<C>) {
      e.life = obj->LifeToken();
      e.mortal = true;
    }
    Insert(std::move(e));
  }
  template <class C, class M>
  void Remove(C* obj, M method) {
    Erase(MakeKey(obj, method));
  }

  // A free handler; the returned token removes it.
  uint64_t Add(Handler handler) {
    HandlerKey key;
    key.token = ++nextToken_;
    Insert({key, std::move(handler), {}, false});
    return key.token;
  }
  // A free handler that dies with `owner` (a lambda capturing a component, say).
  template <HasLifeToken O>
  uint64_t Add(const O* owner, Handler handler) {
    HandlerKey key;
    key.token = ++nextToken_;
    Insert({key, std::move(handler), owner->LifeToken(), true});
    return key.token;
  }
  void Remove(uint64_t token) {
    HandlerKey key;
    key.token = token;
    Erase(key);
  }

  // The anchor scoped subscriptions hold (made on first use).
  std::weak_ptr<EventAnchor> Anchor() {
    if (!anchor_) anchor_ = std::make_shared<AnchorOf>(this);
    return anchor_;
  }

  bool HasSubscribers() const { return Count() > 0; }
  size_t Count() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.Alive();
    return n;
  }
  void Clear() {
    if (raising_ > 0) {
      for (auto& e : entries_) pendingRemovals_.push_back(e.key);
      pendingAdds_.clear();
    } else {
      entries_.clear();
    }
  }

  void Invoke(Args... args) {
    if (entries_.empty()) return;
    ++raising_;
    // Index loop: entries_ is not changed while raising_ > 0.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i)
      if (entries_[i].Alive()) entries_[i].handler(args...);
    if (--raising_ == 0) ApplyPending();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct AnchorOf final : EventAnchor {
    explicit AnchorOf(Event* e) : event(e) {}
    void RemoveToken(uint64_t token) override { event->Remove(token); }
    Event* event;
  };

  // A move carries the subscriptions, their tokens and the anchor; what this event had is
  // dropped, and the scoped subscriptions to it expire.
  void TakeFrom(Event& o) {
    entries_ = std::move(o.entries_);
    pendingAdds_ = std::move(o.pendingAdds_);
    pendingRemovals_ = std::move(o.pendingRemovals_);
    raising_ = std::exchange(o.raising_, 0);
    nextToken_ = o.nextToken_;
    anchor_ = std::move(o.anchor_);
    if (anchor_) anchor_->event = this;
    o.entries_.clear();
    o.pendingAdds_.clear();
    o.pendingRemovals_.clear();
  }

  struct Entry {
    HandlerKey key;
    Handler handler;
    std::weak_ptr<char> life;
    bool mortal = false;  // bound to `life`
    bool Alive() const { return !mortal || !life.expired(); }
  };

  template <class C, class M>
  static HandlerKey MakeKey(C* obj, M method) {
    static_assert(sizeof(M) <= sizeof(HandlerKey::method), "member pointer too large");
    HandlerKey key;
    key.object = obj;
    std::memcpy(key.method, &method, sizeof(M));
    key.methodSize = sizeof(M);
    return key;
  }

  void Insert(Entry e) {
    if (raising_ > 0) {
      pendingAdds_.push_back(std::move(e));
    } else {
      DropDead();
      entries_.push_back(std::move(e));
    }
  }
  // Forgets handlers whose object is gone (never while raising: the raise indexes entries_).
  void DropDead() { std::erase_if(entries_, [](const Entry& e) { return !e.Alive(); }); }

  void Erase(const HandlerKey& key) {
    if (raising_ > 0) {
      // A handler added during this raise and removed again never lands.
      for (auto it = pendingAdds_.begin(); it != pendingAdds_.end(); ++it)
        if (it->key == key) {
          pendingAdds_.erase(it);
          return;
        }
      pendingRemovals_.push_back(key);
      return;
    }
    // Removes the last matching entry, as a delegate removal does. The dead go first, so a
    // new object at a dead one's address removes its own handler.
    DropDead();
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (it->key == key) {
        entries_.erase(std::next(it).base());
        return;
      }
  }

  void ApplyPending() {
    auto removals = std::move(pendingRemovals_);
    auto adds = std::move(pendingAdds_);
    pendingRemovals_.clear();
    pendingAdds_.clear();
    for (auto& key : removals) Erase(key);
    DropDead();
    for (auto& e : adds) entries_.push_back(std::move(e));
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pendingAdds_;
  std::vector<HandlerKey> pendingRemovals_;
  int raising_ = 0;
  uint64_t nextToken_ = 0;
  std::shared_ptr<AnchorOf> anchor_;
};

// A subscription that ends when this object is destroyed or reset, for a component that keeps
// one for a stretch of its life (from Awake until it is destroyed, from OnEnable to OnDisable):
//
//   rewardSub_ = ScopedSubscription(GameAd::EventUserRewardReceived, this, &SkinPanel::GetReward);
//   ...
//   rewardSub_.Reset();  // or nothing: the member's destruction ends it
//
// It holds the event's anchor, never the event itself, so an event that dies first (a button
// destroyed before the screen that listened to it) leaves it expired, not dangling.
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  // A free handler.
  template <class... Args>
  ScopedSubscription(Event<Args...>& e, typename Event<Args...>::Handler h) : anchor_(e.Anchor()), token_(e.Add(std::move(h))) {}
  // A free handler that dies with `owner`, as Event::Add(owner, handler).
  template <class... Args, HasLifeToken O>
  ScopedSubscription(Event<Args...>& e, const O* owner, typename Event<Args...>::Handler h)
      : anchor_(e.Anchor()), token_(e.Add(owner, std::move(h))) {}
  // obj->method(args...); like Event::Add(obj, method), never called once obj is destroyed.
  template <class... Args, class C, class M>
    requires std::is_member_function_pointer_v<M>
  ScopedSubscription(Event<Args...>& e, C* obj, M method) : anchor_(e.Anchor()) {
    auto call = [obj, method](Args... args) { (obj->*method)(args...); };
    if constexpr (HasLifeToken<C>) token_ = e.Add(obj, std::move(call));
    else token_ = e.Add(std::move(call));
  }
  // As with an event, a copy is empty: the subscription stays with the object that made it (a
  // template copy of a component subscribes for itself when it wakes).
  ScopedSubscription(const ScopedSubscription&) {}
  ScopedSubscription& operator=(const ScopedSubscription&) { return *this; }
  ScopedSubscription(ScopedSubscription&& o) noexcept { *this = std::move(o); }
  ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
    if (this == &o) return *this;
    Reset();
    anchor_ = std::exchange(o.anchor_, {});
    token_ = o.token_;
    return *this;
  }
  ~ScopedSubscription() { Reset(); }

  void Reset() {
    if (auto anchor = anchor_.lock()) anchor->RemoveToken(token_);
    anchor_.reset();
  }
  // Subscribed, to an event that is still alive.
  bool active() const { return !anchor_.expired(); }

 private:
  std::weak_ptr<EventAnchor> anchor_;
  uint64_t token_ = 0;
};

}  // namespace hl
