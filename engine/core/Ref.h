// engine/core/Ref.h — a reference to an object or component that reads empty once its target is
// destroyed. Keep these across frames, never raw pointers.
#pragma once

#include <memory>

namespace engine {

// Every SceneObject and Component owns one token; refs watch it.
struct LifeToken {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }  // NOLINT: implicit on purpose, like a pointer
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

  void reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? target->lifeToken() : std::weak_ptr<LifeToken>();
  }
  T* get() const {
    if (!ptr_) return nullptr;
    auto t = token_.lock();
    return (t && t->alive) ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  // True for a ref that once pointed at something now destroyed.
  bool expired() const { return ptr_ && !get(); }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> token_;
};

}  // namespace engine
