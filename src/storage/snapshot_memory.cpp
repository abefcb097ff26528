#include "storage/snapshot_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <functional>

namespace korvelin {

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
}

SnapshotArena::SnapshotArena(std::size_t bytes) {
    // Less than one large page gains nothing from a block of its own (a small letter file
    // read alone, as the database update reads them): ordinary memory serves it.
    if (bytes < kLargePage) return;
    size_ = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    base_ = static_cast<char*>(std::aligned_alloc(kLargePage, size_));
    if (base_ == nullptr) throw std::bad_alloc();
    ::madvise(base_, size_, MADV_HUGEPAGE);  // advice only: without it, small pages
}

SnapshotArena::~SnapshotArena() { std::free(base_); }

void* SnapshotArena::take(std::size_t bytes) {
    const std::size_t need = footprint(bytes);
    if (base_ == nullptr || need > size_ - used_) return nullptr;
    void* block = base_ + used_;
    used_ += need;
    return block;
}

bool SnapshotArena::holds(const void* p) const {
    // Compared as addresses: p may point anywhere.
    const std::less_equal<const void*> notAfter;
    const std::less<const void*> before;
    return base_ != nullptr && notAfter(base_, p) && before(p, base_ + size_);
}

}  // namespace korvelin
