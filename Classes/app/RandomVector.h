// A list of integers drawn from without replacement, through the 48-bit generator Util::randSeed seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class RandomVector {
  public:
    RandomVector() = default;
    explicit RandomVector(std::vector<int32_t> values) : values_(std::move(values)) {}

    void add(int32_t value) { values_.push_back(value); }
    // Removes and returns a uniformly chosen element; later elements move down. An empty list
    // answers 0 (callers never draw from one).
    int32_t getNext();

    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    const std::vector<int32_t>& values() const { return values_; }

  private:
    std::vector<int32_t> values_;
};
