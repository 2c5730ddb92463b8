#pragma once

#include <cstddef>
#include <vector>

// The newest `capacity` items: room taken once, so adding never allocates;
// when full, each new item replaces the oldest.
template <typename T>
class Ring {
public:
    explicit Ring(std::size_t capacity) : items_(capacity) {}

    void push(const T& item)
    {
        items_[(first_ + size_) % items_.size()] = item;
        if (size_ < items_.size())
            ++size_;
        else
            first_ = (first_ + 1) % items_.size();
    }
    void clear() { first_ = size_ = 0; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return items_.size(); }
    // 0 is the oldest.
    const T& operator[](std::size_t i) const { return items_[(first_ + i) % items_.size()]; }
    const T& back() const { return (*this)[size_ - 1]; }

    // The index of the first item for which `before` is false, the items
    // being in that order (those it holds true for first).
    template <typename Before>
    std::size_t partitionPoint(Before before) const
    {
        std::size_t low = 0, high = size_;
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (before((*this)[middle]))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

private:
    std::vector<T> items_;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
};
