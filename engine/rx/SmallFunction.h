#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/BlockPool.h"

namespace engine {

template <class Signature>
class SmallFunction;

/// A copyable callable like std::function, with room for a callable of up to INLINE_BYTES
/// inside itself (a subscriber's usual captures: a few pointers, a handle, a payload); a
/// bigger one goes to a BlockPool block instead of its own heap allocation.
template <class R, class... A>
class SmallFunction<R(A...)> {
  public:
    static constexpr size_t INLINE_BYTES = 48;
    /// Alignment of the inline room: a pointer's, which keeps the function at 56 bytes.
    static constexpr size_t INLINE_ALIGNMENT = alignof(void*);

    /// Holds nothing.
    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}
    /// Holds f; an empty std::function or a null function pointer gives an empty one.
    template <class F>
    // Invocable is asked before copyable, which could otherwise recurse through this very
    // constructor (a tuple holding a SmallFunction).
    requires(!std::is_same_v<std::decay_t<F>, SmallFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, A...> &&
             std::is_copy_constructible_v<std::decay_t<F>>) SmallFunction(F&& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || IsStdFunction<D>::value) {
            if (!f) return;
        }
        if constexpr (FitsInline<D>()) {
            new (room) D(std::forward<F>(f));
        } else {
            void* block = PoolAllocator<D>().allocate(1);
            new (block) D(std::forward<F>(f));
            new (room) void*(block);
        }
        ops = &OPS<D>;
    }
    SmallFunction(const SmallFunction& other) : ops(other.ops) {
        if (ops) ops->copy(other, *this);
    }
    SmallFunction(SmallFunction&& other) noexcept : ops(std::exchange(other.ops, nullptr)) {
        if (ops) ops->move(other, *this);
    }
    SmallFunction& operator=(const SmallFunction& other) {
        if (this != &other) *this = SmallFunction(other);
        return *this;
    }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            ops = std::exchange(other.ops, nullptr);
            if (ops) ops->move(other, *this);
        }
        return *this;
    }
    ~SmallFunction() { Reset(); }

    /// Whether it holds a callable.
    explicit operator bool() const noexcept { return ops != nullptr; }

    /// Calls the held callable, which must exist.
    R operator()(A... args) const {
        return ops->call(const_cast<SmallFunction&>(*this), std::forward<A>(args)...);
    }

    /// Exchanges the callables of the two.
    void swap(SmallFunction& other) noexcept { std::swap(*this, other); }

  private:
    template <class D>
    static constexpr bool FitsInline() {
        return sizeof(D) <= INLINE_BYTES && alignof(D) <= INLINE_ALIGNMENT &&
               std::is_nothrow_move_constructible_v<D>;
    }

    template <class D>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    struct Ops {
        R (*call)(SmallFunction&, A&&...);
        void (*copy)(const SmallFunction& from, SmallFunction& to);
        // `from`'s ops are already cleared; leaves `from` holding nothing.
        void (*move)(SmallFunction& from, SmallFunction& to) noexcept;
        void (*destroy)(SmallFunction&) noexcept;
    };

    template <class D>
    static D& Target(SmallFunction& f) {
        if constexpr (FitsInline<D>()) {
            return *std::launder(reinterpret_cast<D*>(f.room));
        } else {
            return *static_cast<D*>(f.Heap());
        }
    }

    template <class D>
    static constexpr Ops OPS = {
        [](SmallFunction& f, A&&... args) -> R {
            return std::invoke(Target<D>(f), std::forward<A>(args)...);
        },
        [](const SmallFunction& from, SmallFunction& to) {
            const D& source = Target<D>(const_cast<SmallFunction&>(from));
            if constexpr (FitsInline<D>()) {
                new (to.room) D(source);
            } else {
                void* block = PoolAllocator<D>().allocate(1);
                new (block) D(source);
                new (to.room) void*(block);
            }
        },
        [](SmallFunction& from, SmallFunction& to) noexcept {
            if constexpr (FitsInline<D>()) {
                D& source = Target<D>(from);
                new (to.room) D(std::move(source));
                source.~D();
            } else {
                new (to.room) void*(from.Heap());
            }
        },
        [](SmallFunction& f) noexcept {
            Target<D>(f).~D();
            if constexpr (!FitsInline<D>())
                PoolAllocator<D>().deallocate(static_cast<D*>(f.Heap()), 1);
        },
    };

    void* Heap() { return *std::launder(reinterpret_cast<void**>(room)); }

    void Reset() noexcept {
        if (const Ops* held = std::exchange(ops, nullptr)) held->destroy(*this);
    }

    alignas(INLINE_ALIGNMENT) unsigned char room[INLINE_BYTES];
    const Ops* ops = nullptr;
};

}  // namespace engine
