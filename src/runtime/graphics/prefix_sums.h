#pragma once
// Running totals over a sequence of counts that change one at a time (a Fenwick tree): the sum
// of the first n values, a change of one value, and the search for where a running total is
// reached all take logarithmic time. Long texts keep their paragraphs' line counts and heights
// in these, so that line numbers and positions are found without walking the whole text.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lectern::rt {

class PrefixSums {
 public:
  PrefixSums() = default;
  explicit PrefixSums(const std::vector<std::int64_t>& values) { assign(values); }

  void assign(const std::vector<std::int64_t>& values) {
    tree_.assign(values.size() + 1, 0);
    for (std::size_t i = 1; i < tree_.size(); ++i) {
      tree_[i] += values[i - 1];
      std::size_t parent = i + (i & (~i + 1));
      if (parent < tree_.size()) tree_[parent] += tree_[i];
    }
  }

  std::size_t size() const { return tree_.empty() ? 0 : tree_.size() - 1; }

  // Adds `delta` to value `index`.
  void add(std::size_t index, std::int64_t delta) {
    for (std::size_t i = index + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
  }

  // The sum of the first `count` values.
  std::int64_t sumBefore(std::size_t count) const {
    std::int64_t sum = 0;
    for (std::size_t i = count; i > 0; i -= i & (~i + 1)) sum += tree_[i];
    return sum;
  }
  std::int64_t total() const { return sumBefore(size()); }

  // With no negative values: the largest index whose sumBefore is at most `target` (0 when
  // target is below every sum; size() - 1 at most).
  std::size_t lastStartingBy(std::int64_t target) const {
    std::size_t pos = 0;
    std::size_t step = 1;
    while (step * 2 < tree_.size()) step *= 2;
    for (; step > 0; step /= 2) {
      if (pos + step < tree_.size() && tree_[pos + step] <= target) {
        pos += step;
        target -= tree_[pos];
      }
    }
    // pos values sum to at most target: value `pos` is the one that starts by it.
    return pos < size() ? pos : (size() == 0 ? 0 : size() - 1);
  }

 private:
  std::vector<std::int64_t> tree_;  // 1-based
};

}  // namespace lectern::rt
