/*
 * Names the Java type of a bridge value for log lines and builds object references from instances.
 */
#include "engine/platform/java_value.h"

namespace hl {

std::string JavaTypeName(const JavaValue& value) {
  // Visiting picks the overload by the type held, so a type added to JavaValue needs its own
  // overload here.
  struct Namer {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool) const { return "boolean"; }
    std::string operator()(int32_t) const { return "int"; }
    std::string operator()(int64_t) const { return "long"; }
    std::string operator()(float) const { return "float"; }
    std::string operator()(double) const { return "double"; }
    std::string operator()(const std::string&) const { return "String"; }
    std::string operator()(const std::vector<int64_t>&) const { return "long[]"; }
    std::string operator()(const JavaObject& o) const { return o.IsNull() ? "null" : o.className(); }
  };
  return std::visit(Namer{}, value);
}

JavaObject JavaObject::Wrap(std::string className, std::shared_ptr<JavaInstance> instance) {
  JavaObject o;
  // Tested before the move below empties `instance`; a null reference therefore keeps an empty
  // class name.
  if (instance) o.className_ = std::move(className);
  o.instance_ = std::move(instance);
  return o;
}

}  // namespace hl
