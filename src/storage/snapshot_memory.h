#pragma once
// Memory for the navaid snapshot. Loading a large database puts some 50 MB into fresh
// memory, and a page fault for every 4 KiB of it costs more than the reading. So the
// records and positions of every letter file read at load share one block, asked for in
// whole 2 MiB pages where the system offers them. A vector that later outgrows its part
// moves to ordinary memory; the block goes when the last vector using it goes.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace korvelin {

class SnapshotArena {
public:
    explicit SnapshotArena(std::size_t bytes);
    ~SnapshotArena();
    SnapshotArena(const SnapshotArena&) = delete;
    SnapshotArena& operator=(const SnapshotArena&) = delete;

    // `bytes` of the block, 16-byte aligned, or nullptr when it has no room left.
    void* take(std::size_t bytes);
    bool holds(const void* p) const;

    // What take() uses of the block for `bytes`.
    static std::size_t footprint(std::size_t bytes) { return (bytes + 15) / 16 * 16; }

private:
    char* base_ = nullptr;
    std::size_t size_ = 0;
    std::size_t used_ = 0;
};

// Takes memory from an arena while it has room, else from the heap. Elements are
// default-initialised (records are not zeroed before a read fills them).
template <typename T>
class SnapshotAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    SnapshotAllocator() = default;
    explicit SnapshotAllocator(std::shared_ptr<SnapshotArena> arena) : arena_(std::move(arena)) {}
    template <typename U>
    SnapshotAllocator(const SnapshotAllocator<U>& other) noexcept : arena_(other.arena_) {}

    T* allocate(std::size_t n) {
        if (arena_)
            if (void* block = arena_->take(n * sizeof(T))) return static_cast<T*>(block);
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t) noexcept {
        if (!arena_ || !arena_->holds(block)) ::operator delete(block);
    }
    template <typename U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    bool operator==(const SnapshotAllocator<U>& other) const noexcept {
        return arena_ == other.arena_;
    }

private:
    template <typename>
    friend class SnapshotAllocator;
    std::shared_ptr<SnapshotArena> arena_;
};

}  // namespace korvelin
