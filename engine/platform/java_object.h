#pragma once
// JavaObject and JavaClass: calls into the Android runtime by class and method name, the way the
// Java bridge on the phone offers them:
//
//   JavaClass player(kAndroidPlayerClass);
//   JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
//   JavaObject vibrator = activity.Call<JavaObject>("getSystemService", "vibrator");
//   if (vibrator.Call<bool>("hasVibrator")) vibrator.Call("vibrate", int64_t{30});
//
// Arguments keep their Java types, and the method is chosen by them as Java would: int64_t is a
// long, int32_t (and smaller integers) an int, std::vector<int64_t> a long[]. On the desktop the
// calls reach in-process stand-ins registered with JavaBridge (java_bridge.h). A call that finds
// no class, method or field, or gets a result of another type, returns null / false / 0 and logs
// one development line; nothing throws. Main thread only.
#include "engine/platform/java_value.h"

namespace hl {

// A class reached by name, for its statics.
class JavaClass {
 public:
  explicit JavaClass(std::string className) : name_(std::move(className)) {}
  const std::string& name() const { return name_; }
  // Whether this platform knows the class.
  bool Exists() const;

  template <class R = void, class... A>
  R CallStatic(std::string_view method, A&&... args) const;
  template <class R>
  R GetStatic(std::string_view field) const;

 private:
  std::string name_;
};

namespace java_detail {

template <class R>
inline constexpr bool kIsResult =
    std::is_void_v<R> || std::is_same_v<R, bool> || std::is_same_v<R, int32_t> || std::is_same_v<R, int64_t> ||
    std::is_same_v<R, float> || std::is_same_v<R, double> || std::is_same_v<R, std::string> ||
    std::is_same_v<R, std::vector<int64_t>> || std::is_same_v<R, JavaObject>;

template <class R>
constexpr std::string_view ResultName() {
  if constexpr (std::is_same_v<R, bool>) return "boolean";
  else if constexpr (std::is_same_v<R, int32_t>) return "int";
  else if constexpr (std::is_same_v<R, int64_t>) return "long";
  else if constexpr (std::is_same_v<R, float>) return "float";
  else if constexpr (std::is_same_v<R, double>) return "double";
  else if constexpr (std::is_same_v<R, std::string>) return "String";
  else if constexpr (std::is_same_v<R, std::vector<int64_t>>) return "long[]";
  else return "Object";
}

template <class T>
JavaValue ToJava(T&& value) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, JavaValue> || std::is_same_v<D, JavaObject> || std::is_same_v<D, bool> ||
                std::is_same_v<D, float> || std::is_same_v<D, double> || std::is_same_v<D, std::string> ||
                std::is_same_v<D, std::vector<int64_t>>) {
    return JavaValue(std::forward<T>(value));
  } else if constexpr (std::is_integral_v<D> && sizeof(D) <= 4) {
    return JavaValue(static_cast<int32_t>(value));
  } else if constexpr (std::is_integral_v<D>) {
    return JavaValue(static_cast<int64_t>(value));
  } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
    return JavaValue(std::string(std::string_view(value)));
  } else {
    // Any other range of 64-bit integers is a long[].
    std::vector<int64_t> longs;
    for (auto v : value) {
      static_assert(std::is_integral_v<decltype(v)> && sizeof(v) == 8, "this type cannot cross the Java bridge");
      longs.push_back(static_cast<int64_t>(v));
    }
    return JavaValue(std::move(longs));
  }
}

JavaObject Construct(std::string_view className, JavaArgs args);
JavaValue CallMethod(const JavaObject& self, std::string_view method, JavaArgs args);
JavaValue GetField(const JavaObject& self, std::string_view field);
JavaValue CallStaticMethod(std::string_view className, std::string_view method, JavaArgs args);
JavaValue GetStaticField(std::string_view className, std::string_view field);
void ResultMismatch(std::string_view className, std::string_view member, const JavaValue& got, std::string_view wanted);

template <class R>
R As(JavaValue&& value, std::string_view className, std::string_view member) {
  static_assert(kIsResult<R>, "a bridge call returns void, bool, int32_t, int64_t, float, double, std::string, "
                              "std::vector<int64_t> or JavaObject");
  if constexpr (std::is_void_v<R>) {
    return;
  } else {
    if (auto* r = std::get_if<R>(&value)) return std::move(*r);
    // Null is a fine answer for an object and already explained for a missing method.
    if (!std::holds_alternative<std::monostate>(value)) ResultMismatch(className, member, value, ResultName<R>());
    return R{};
  }
}

template <class... A>
JavaArgs Pack(A&&... args) {
  JavaArgs packed;
  packed.reserve(sizeof...(A));
  (packed.push_back(ToJava(std::forward<A>(args))), ...);
  return packed;
}

}  // namespace java_detail

template <class... A>
JavaObject::JavaObject(std::string_view className, A&&... args)
    : JavaObject(java_detail::Construct(className, java_detail::Pack(std::forward<A>(args)...))) {}

template <class R, class... A>
R JavaObject::Call(std::string_view method, A&&... args) const {
  return java_detail::As<R>(java_detail::CallMethod(*this, method, java_detail::Pack(std::forward<A>(args)...)),
                            className_, method);
}
template <class R>
R JavaObject::Get(std::string_view field) const {
  return java_detail::As<R>(java_detail::GetField(*this, field), className_, field);
}
template <class R, class... A>
R JavaObject::CallStatic(std::string_view method, A&&... args) const {
  return java_detail::As<R>(
      java_detail::CallStaticMethod(className_, method, java_detail::Pack(std::forward<A>(args)...)), className_,
      method);
}
template <class R>
R JavaObject::GetStatic(std::string_view field) const {
  return java_detail::As<R>(java_detail::GetStaticField(className_, field), className_, field);
}

template <class R, class... A>
R JavaClass::CallStatic(std::string_view method, A&&... args) const {
  return java_detail::As<R>(
      java_detail::CallStaticMethod(name_, method, java_detail::Pack(std::forward<A>(args)...)), name_, method);
}
template <class R>
R JavaClass::GetStatic(std::string_view field) const {
  return java_detail::As<R>(java_detail::GetStaticField(name_, field), name_, field);
}

}  // namespace hl
