#pragma once
// The values that cross the Java bridge: JavaObject (a reference to a runtime object), JavaValue
// and JavaArgs. Calls through them are declared in java_object.h; the classes they reach are
// registered with JavaBridge (java_bridge.h). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace hl {

class JavaInstance;

class JavaObject {
 public:
  // The null reference.
  JavaObject() = default;
  // new className(args...); null (with one log line) when there is no such class or constructor.
  template <class... A>
  explicit JavaObject(std::string_view className, A&&... args);
  // A reference to an instance a stand-in made.
  static JavaObject Wrap(std::string className, std::shared_ptr<JavaInstance> instance);

  bool IsNull() const { return instance_ == nullptr; }
  explicit operator bool() const { return !IsNull(); }
  const std::string& className() const { return className_; }
  JavaInstance* instance() const { return instance_.get(); }
  bool operator==(const JavaObject& o) const { return instance_ == o.instance_; }

  // R is void, bool, int32_t, int64_t, float, double, std::string, std::vector<int64_t> or JavaObject.
  template <class R = void, class... A>
  R Call(std::string_view method, A&&... args) const;
  template <class R>
  R Get(std::string_view field) const;
  // Statics of this object's class.
  template <class R = void, class... A>
  R CallStatic(std::string_view method, A&&... args) const;
  template <class R>
  R GetStatic(std::string_view field) const;

 private:
  std::string className_;
  std::shared_ptr<JavaInstance> instance_;
};

// A Java value crossing the bridge; monostate is null, or no result from a void method.
using JavaValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, std::vector<int64_t>, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

// The Java name of a value's type ("long", "long[]", "String", or an object's class).
std::string JavaTypeName(const JavaValue& value);

// Does `args` hold exactly these types, in order? For stand-ins choosing an overload:
//   if (method == "vibrate" && JavaArgsAre<std::vector<int64_t>, int32_t>(args)) ...
template <class... T>
bool JavaArgsAre(const JavaArgs& args) {
  if (args.size() != sizeof...(T)) return false;
  if constexpr (sizeof...(T) == 0) {
    return true;
  } else {
    size_t i = 0;
    return (std::holds_alternative<T>(args[i++]) && ...);
  }
}

}  // namespace hl
