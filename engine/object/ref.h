// Ref<T>: a weak handle to an engine object that reads empty once the object is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

namespace Engine {

class Object;

namespace detail {

// Shared between an object and every Ref to it; outlives the object while Refs remain.
struct RefCell {
    Object* object = nullptr;
    std::uint32_t count = 1;
};

inline void Retain(RefCell* cell) {
    if (cell != nullptr) ++cell->count;
}
inline void Release(RefCell* cell) {
    if (cell != nullptr && --cell->count == 0) delete cell;  // NOLINT(cppcoreguidelines-owning-memory)
}

RefCell* CellOf(const Object* object);

}  // namespace detail

// A weak reference. `if (ref)` asks whether the target still exists; `ref->` and `*ref` use it.
// T may be an engine object class or an interface implemented by one.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

    // From a live object (or null). Works for any T that the object is-a.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* object)  // NOLINT(google-explicit-constructor)
        : ptr_(object) {
        if (object != nullptr) {
            cell_ = detail::CellOf(AsObject(object));
            detail::Retain(cell_);
        }
    }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : cell_(other.cell_), ptr_(other.ptr_) {
        detail::Retain(cell_);
    }

    Ref(const Ref& other) : cell_(other.cell_), ptr_(other.ptr_) { detail::Retain(cell_); }
    Ref(Ref&& other) noexcept : cell_(other.cell_), ptr_(other.ptr_) {
        other.cell_ = nullptr;
        other.ptr_ = nullptr;
    }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            detail::Retain(other.cell_);
            detail::Release(cell_);
            cell_ = other.cell_;
            ptr_ = other.ptr_;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            detail::Release(cell_);
            cell_ = other.cell_;
            ptr_ = other.ptr_;
            other.cell_ = nullptr;
            other.ptr_ = nullptr;
        }
        return *this;
    }
    ~Ref() { detail::Release(cell_); }

    // The target, or null once it has been destroyed.
    [[nodiscard]] T* Get() const { return (cell_ != nullptr && cell_->object != nullptr) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Identity: two Refs are equal when they were made from the same object (alive or not).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return cell_ == other.cell_;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* object) const { return Get() == object; }

    // The identity key (stable while any Ref to the object exists); for maps keyed by object.
    [[nodiscard]] const void* Key() const { return cell_; }

    void Reset() {
        detail::Release(cell_);
        cell_ = nullptr;
        ptr_ = nullptr;
    }

private:
    template <class U>
    friend class Ref;

    template <class U>
    static const Object* AsObject(U* object) {
        if constexpr (std::is_base_of_v<Object, U>) {
            return object;
        } else {
            return dynamic_cast<const Object*>(object);
        }
    }

    detail::RefCell* cell_ = nullptr;
    T* ptr_ = nullptr;
};

// Ref to the same object viewed as another class, empty when it is not one.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept { return std::hash<const void*>{}(ref.Key()); }
};
