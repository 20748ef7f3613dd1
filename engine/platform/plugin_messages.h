#pragma once
// Messages from platform plug-ins to the game. A phone's Java plug-ins answer the game by naming
// a receiving scene object, a method and one string ("ZozoVurazoMopub", "OnNativeSplashLoaded",
// unit id). Here a receiver listens under an object name; messages wait in a queue and are
// handed out on the main thread by Deliver, once per frame, in the order they were sent. A
// message for a name nobody listens under is dropped with one development line.
//
// Threads: Send may be called from any thread (a phone's plug-ins answer from their own); the
// queue is the only thing it touches, under a lock. Listening, Deliver and Reset are for the
// main thread, and receivers always run there.
#include <functional>
#include <string>
#include <string_view>

namespace hl {

class PluginMessages {
 public:
  using Receiver = std::function<void(std::string_view method, const std::string& message)>;

  // A listener that stops listening when it goes out of scope. A copy listens to nothing (a
  // component copied from a template listens once it is enabled itself).
  class Listener {
   public:
    Listener() = default;
    Listener(Listener&& other) noexcept;
    Listener& operator=(Listener&& other) noexcept;
    Listener(const Listener&) {}
    Listener& operator=(const Listener&) { return *this; }
    ~Listener() { Stop(); }
    void Stop();
    bool listening() const { return id_ != 0; }

   private:
    friend class PluginMessages;
    explicit Listener(unsigned long id) : id_(id) {}
    unsigned long id_ = 0;
  };

  // The last listener under a name receives its messages.
  [[nodiscard]] static Listener Listen(std::string objectName, Receiver receiver);
  static void Send(std::string objectName, std::string method, std::string message);  // any thread
  // Hands every queued message to its receiver (messages sent meanwhile wait for the next call).
  static void Deliver();
  static size_t PendingCount();
  static void Reset();
};

}  // namespace hl
