#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

/// A vector that holds its first N elements inside itself, so a short list costs no heap
/// allocation; past N it moves them to the heap like std::vector. Only what the engine's lists
/// use: iteration, indexing, insert, erase, clear and moves.
template <class T, size_t N>
class SmallVector {
  public:
    SmallVector() = default;
    SmallVector(const SmallVector&) = delete;
    SmallVector& operator=(const SmallVector&) = delete;
    SmallVector(SmallVector&& other) noexcept { TakeFrom(other); }
    SmallVector& operator=(SmallVector&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    ~SmallVector() { Release(); }

    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    /// Elements it can hold before it must allocate.
    size_t capacity() const { return room; }
    T& operator[](size_t i) { return items[i]; }
    const T& operator[](size_t i) const { return items[i]; }

    /// Destroys the elements, keeping the memory.
    void clear() {
        std::destroy(begin(), end());
        count = 0;
    }
    void push_back(T value) { insert(end(), std::move(value)); }
    /// Removes the element at `at`, moving the later ones down.
    void erase(const T* at) {
        T* place = items + (at - items);
        std::move(place + 1, end(), place);
        --count;
        std::destroy_at(items + count);
    }
    /// Puts `value` before `at` (an iterator into this vector) and returns where it went.
    T* insert(const T* at, T&& value) {
        const size_t index = static_cast<size_t>(at - items);
        if (count == room) Grow(room * 2);
        T* place = items + index;
        if (index == count) {
            new (place) T(std::move(value));
        } else {
            new (items + count) T(std::move(items[count - 1]));
            std::move_backward(place, items + count - 1, items + count);
            *place = std::move(value);
        }
        ++count;
        return place;
    }

  private:
    T* Inline() { return std::launder(reinterpret_cast<T*>(storage)); }
    bool OnHeap() const { return room > N; }

    void Grow(size_t newRoom) {
        T* moved = std::allocator<T>().allocate(newRoom);
        std::uninitialized_move(begin(), end(), moved);
        std::destroy(begin(), end());
        if (OnHeap()) std::allocator<T>().deallocate(items, room);
        items = moved;
        room = newRoom;
    }
    void Release() {
        clear();
        if (OnHeap()) std::allocator<T>().deallocate(items, room);
        items = Inline();
        room = N;
    }
    // Expects this one empty and inline.
    void TakeFrom(SmallVector& other) {
        if (other.OnHeap()) {
            items = other.items;
            room = other.room;
            count = other.count;
            other.items = other.Inline();
            other.room = N;
            other.count = 0;
        } else {
            std::uninitialized_move(other.begin(), other.end(), Inline());
            count = other.count;
            other.clear();
        }
    }

    alignas(T) std::byte storage[N * sizeof(T)];
    T* items = Inline();
    size_t count = 0;
    size_t room = N;
};

}  // namespace engine
