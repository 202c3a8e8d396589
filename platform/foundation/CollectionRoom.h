// The element storage of ns::Array and ns::Dictionary.
//
// A collection's elements live in a block of their own, or in room that a
// decoder made in one piece with the value that holds the collection (so a
// decoded array or dictionary is one allocation). Borrowed room is never
// freed here; the first time the elements outgrow it they move to a block
// of their own, and a collection moved out of borrowed room moves its
// elements out with it (the room belongs to the block it lies in).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>

namespace ns::detail {

template <class T>
class CollectionRoom {
public:
    CollectionRoom() = default;
    CollectionRoom(const CollectionRoom& o) {
        if (o.size_ == 0) return;
        growTo(o.size_);
        for (; size_ < o.size_; ++size_) new (items_ + size_) T(o.items_[size_]);
    }
    CollectionRoom(CollectionRoom&& o) noexcept {
        if (o.ownsRoom_) {
            items_ = std::exchange(o.items_, nullptr);
            size_ = std::exchange(o.size_, 0);
            capacity_ = std::exchange(o.capacity_, 0);
            return;
        }
        // The room belongs to the other collection's block: the elements
        // move out of it, and the room stays there for the other to use again.
        if (o.size_ > 0) {
            growTo(o.size_);
            for (; size_ < o.size_; ++size_) new (items_ + size_) T(std::move(o.items_[size_]));
            o.clear();
        }
    }
    CollectionRoom& operator=(CollectionRoom&& o) noexcept {
        if (this != &o) {
            CollectionRoom taken(std::move(o));  // o may live inside an element of this one
            this->~CollectionRoom();
            new (this) CollectionRoom(std::move(taken));
        }
        return *this;
    }
    CollectionRoom& operator=(const CollectionRoom& o) {
        if (this != &o) {
            CollectionRoom copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    ~CollectionRoom() {
        clear();
        if (ownsRoom_) ::operator delete(items_);
    }

    T* data() noexcept { return items_; }
    const T* data() const noexcept { return items_; }
    std::size_t size() const noexcept { return size_; }
    std::size_t capacity() const noexcept { return capacity_; }

    // Takes n elements' room that the caller keeps alive for as long as
    // this collection, moving the elements in from [from, from + n).
    void adopt(T* room, T* from, std::size_t n) {
        items_ = room;
        capacity_ = static_cast<std::uint32_t>(n);
        ownsRoom_ = false;
        for (std::size_t i = 0; i < n; ++i) new (room + i) T(std::move(from[i]));
        size_ = static_cast<std::uint32_t>(n);
    }
    void reserve(std::size_t n) {
        if (n > capacity_) growTo(n);
    }
    template <class... A>
    T& emplaceBack(A&&... a) {
        if (size_ == capacity_) {
            // The arguments may refer to an element: make the new one first.
            T made(std::forward<A>(a)...);
            growTo(grownCapacity(size_ + 1));
            new (items_ + size_) T(std::move(made));
        } else {
            new (items_ + size_) T(std::forward<A>(a)...);
        }
        return items_[size_++];
    }
    // Makes an element at position, moving the later ones up one place.
    template <class... A>
    T* emplaceAt(std::size_t position, A&&... a) {
        if (position == size_) return &emplaceBack(std::forward<A>(a)...);
        T made(std::forward<A>(a)...);
        if (size_ == capacity_) growTo(grownCapacity(size_ + 1));
        new (items_ + size_) T(std::move(items_[size_ - 1]));
        std::move_backward(items_ + position, items_ + size_ - 1, items_ + size_);
        items_[position] = std::move(made);
        ++size_;
        return items_ + position;
    }
    // Removes [first, last), moving the later elements down.
    void erase(std::size_t first, std::size_t last) {
        if (first >= last) return;
        std::move(items_ + last, items_ + size_, items_ + first);
        const std::size_t gone = last - first;
        for (std::size_t i = size_ - gone; i < size_; ++i) items_[i].~T();
        size_ -= static_cast<std::uint32_t>(gone);
    }
    void popBack() noexcept { items_[--size_].~T(); }
    void clear() noexcept {
        for (std::uint32_t i = 0; i < size_; ++i) items_[i].~T();
        size_ = 0;
    }
    void resize(std::size_t n) {
        if (n < size_) {
            erase(n, size_);
            return;
        }
        reserve(n);
        while (size_ < n) {
            new (items_ + size_) T();
            ++size_;
        }
    }

private:
    std::size_t grownCapacity(std::size_t needed) const {
        return std::max<std::size_t>({4, std::size_t{capacity_} * 2, needed});
    }
    void growTo(std::size_t capacity) {
        if (capacity > UINT32_MAX) throw std::length_error("collection too large");
        T* room = static_cast<T*>(::operator new(capacity * sizeof(T)));
        for (std::uint32_t i = 0; i < size_; ++i) {
            new (room + i) T(std::move(items_[i]));
            items_[i].~T();
        }
        if (ownsRoom_) ::operator delete(items_);
        items_ = room;
        capacity_ = static_cast<std::uint32_t>(capacity);
        ownsRoom_ = true;
    }

    T* items_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
    bool ownsRoom_ = true;
};

}  // namespace ns::detail
