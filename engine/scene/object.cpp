/*
 * Gives objects their identity and redirects handles after a tree copy. While a CloneContext is
 * current on this thread, copied handles register with it; Map pairs originals with copies, and
 * Resolve then retargets the handles whose targets have a pair.
 */
#include "engine/scene/object.h"

#include <unordered_map>
#include <vector>

namespace hl {
namespace {
uint64_t NextId() {
  static uint64_t next = 0;
  return ++next;
}
thread_local CloneContext* currentClone = nullptr;
}  // namespace

Object::Object() : life_(std::make_shared<char>(0)), id_(NextId()) {}
Object::Object(const Object&) : Object() {}
Object::~Object() = default;

struct CloneContext::Impl {
  std::unordered_map<const Object*, Object*> map;
  std::vector<RefBase*> refs;
};

CloneContext::CloneContext() : impl_(std::make_unique<Impl>()), previous_(currentClone) { currentClone = this; }
CloneContext::~CloneContext() { currentClone = previous_; }
CloneContext* CloneContext::Current() { return currentClone; }

void CloneContext::Map(const Object* original, Object* copy) { impl_->map[original] = copy; }

void CloneContext::Resolve() {
  for (RefBase* ref : impl_->refs) {
    Object* target = ref->GetObject();
    if (!target) continue;
    auto it = impl_->map.find(target);
    if (it != impl_->map.end()) ref->Set(it->second);
  }
  impl_->refs.clear();
}

void RefBase::NoteCopy() {
  // Stores the handle's own address, so it must stay alive and in place until Resolve.
  if (currentClone && target_) currentClone->impl_->refs.push_back(this);
}

}  // namespace hl
