#pragma once
// Object: the identity of everything in a scene (game objects, transforms, components).
// Ref<T>: a non-owning handle that reads as null once its target is destroyed.
//
// While a template is being copied, every Ref copied along with it is remembered; when the
// copy is complete, Refs that pointed into the original tree are pointed at the copy.
#include <cstdint>
#include <memory>
#include <string>

namespace hl {

class Object {
 public:
  Object();
  Object(const Object&);  // a copy is a new object with its own identity
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  uint64_t GetInstanceID() const { return id_; }
  // Shared with every Ref to this object; expires when the object is destroyed.
  const std::shared_ptr<char>& LifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_;
  uint64_t id_;
};

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Object* target) { Set(target); }
  RefBase(const RefBase& o) : target_(o.target_), life_(o.life_) { NoteCopy(); }
  RefBase& operator=(const RefBase& o) {
    target_ = o.target_;
    life_ = o.life_;
    NoteCopy();
    return *this;
  }

  Object* GetObject() const { return target_ && !life_.expired() ? target_ : nullptr; }
  void Set(Object* target) {
    target_ = target;
    life_ = target ? std::weak_ptr<char>(target->LifeToken()) : std::weak_ptr<char>();
  }
  explicit operator bool() const { return GetObject() != nullptr; }

 private:
  void NoteCopy();
  Object* target_ = nullptr;
  std::weak_ptr<char> life_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(target) {}
  Ref(T& target) : RefBase(&target) {}

  T* get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
};

// Active while a tree is copied (see Instantiate); collects the Refs copied meanwhile.
class CloneContext {
 public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  void Map(const Object* original, Object* copy);
  // Points every collected Ref whose target was copied at that copy.
  void Resolve();

  static CloneContext* Current();

 private:
  friend class RefBase;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  CloneContext* previous_;
};

}  // namespace hl
