/*
 * Queues messages from plug-ins and hands them to receivers by object name. Send only appends to
 * the queue under the lock; Deliver takes the whole queue and runs receivers on its own thread. A
 * Listener holds just an id, and stopping it erases the entry with that id.
 */
#include "engine/platform/plugin_messages.h"

#include <deque>
#include <mutex>
#include <vector>

#include "engine/base/log.h"

namespace hl {
namespace {

struct Entry {
  unsigned long id;
  std::string name;
  PluginMessages::Receiver receiver;
};
struct Message {
  std::string name, method, message;
};
struct State {
  std::vector<Entry> listeners;  // main thread only
  std::mutex queueLock;          // guards `queue`: senders may be on any thread
  std::deque<Message> queue;
  // Starts at 1 because id 0 marks a Listener that listens to nothing.
  unsigned long nextId = 1;
};
State& S() {
  // Never deleted, so a Listener destroyed during static destruction can still reach the list.
  static auto* state = new State;
  return *state;
}

}  // namespace

// Zeroing the source keeps its destructor from removing the entry that now belongs to this one.
PluginMessages::Listener::Listener(Listener&& other) noexcept : id_(other.id_) { other.id_ = 0; }

PluginMessages::Listener& PluginMessages::Listener::operator=(Listener&& other) noexcept {
  if (this != &other) {
    // Drops the old entry first; once its id is overwritten, nothing could remove it by handle.
    Stop();
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void PluginMessages::Listener::Stop() {
  if (!id_) return;
  std::erase_if(S().listeners, [id = id_](const Entry& e) { return e.id == id; });
  id_ = 0;
}

PluginMessages::Listener PluginMessages::Listen(std::string objectName, Receiver receiver) {
  const unsigned long id = S().nextId++;
  S().listeners.push_back({id, std::move(objectName), std::move(receiver)});
  return Listener(id);
}

void PluginMessages::Send(std::string objectName, std::string method, std::string message) {
  auto& s = S();
  std::lock_guard lock(s.queueLock);
  s.queue.push_back({std::move(objectName), std::move(method), std::move(message)});
}

void PluginMessages::Deliver() {
  auto& s = S();
  // What is queued now is delivered now; the lock is not held while receivers run (they may send).
  std::deque<Message> due;
  {
    std::lock_guard lock(s.queueLock);
    due.swap(s.queue);
  }
  for (Message& m : due) {
    const Entry* to = nullptr;
    // No break, so the latest match wins. If ids 1 and 2 share a name, 2 receives; once 2 stops, 1
    // receives again.
    for (const Entry& e : s.listeners)
      if (e.name == m.name) to = &e;
    if (!to) {
      Log::Info("plug-in message " + m.method + " for '" + m.name + "': nobody listens under that name");
      continue;
    }
    // `to` must not be used after the call, since a receiver that calls Listen may reallocate the
    // list.
    Receiver receiver = to->receiver;  // a receiver may stop listening while it runs
    receiver(m.method, m.message);
  }
}

size_t PluginMessages::PendingCount() {
  std::lock_guard lock(S().queueLock);
  return S().queue.size();
}

void PluginMessages::Reset() {
  {
    std::lock_guard lock(S().queueLock);
    S().queue.clear();
  }
  // nextId is not reset, so a Listener left from before cannot erase a newer entry when it stops.
  S().listeners.clear();
}

}  // namespace hl
