// Object lifetime and references that read as null once their object is destroyed.
#pragma once

#include <memory>

namespace pp {

// Base of everything a scene owns that game code may hold a reference to.
class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  virtual ~Object() { *alive_ = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::shared_ptr<const bool> aliveToken() const { return alive_; }  // shared with every Ref
  bool alive() const { return *alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

// A non-owning reference; get() is null once the object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), alive_(p ? p->aliveToken() : nullptr) {}  // NOLINT: implicit by design

  T* get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }  // NOLINT: reads like a pointer
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

}  // namespace pp
