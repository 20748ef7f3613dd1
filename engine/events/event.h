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

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) = default;
  Event& operator=(Event&&) = default;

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
};

// Removes a free handler when it goes out of scope (for engine code).
template <class... Args>
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(Event<Args...>& e, typename Event<Args...>::Handler h) : event_(&e), token_(e.Add(std::move(h))) {}
  ScopedSubscription(const ScopedSubscription&) = delete;
  ScopedSubscription& operator=(const ScopedSubscription&) = delete;
  ScopedSubscription(ScopedSubscription&& o) noexcept { *this = std::move(o); }
  ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
    Reset();
    event_ = std::exchange(o.event_, nullptr);
    token_ = o.token_;
    return *this;
  }
  ~ScopedSubscription() { Reset(); }
  void Reset() {
    if (event_) event_->Remove(token_);
    event_ = nullptr;
  }

 private:
  Event<Args...>* event_ = nullptr;
  uint64_t token_ = 0;
};

}  // namespace hl
