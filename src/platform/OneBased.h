#pragma once
// A table indexed by the numbers the rules and the files use: player slot
// 1..75, play side 1..4, formation 1.., team slot 1..192. Element 0 is
// stored, so the table keeps the layout, the brace initialisation and the
// whole-table behaviour of an array of N + 1 elements: begin()/end(),
// size(), data(), fill() and == cover element 0 too, and a record that binds
// the table reads and writes element 0's bytes as before. Only element
// access is one-based: operator[] and at() take 1..N.
//
// operator[] checks its index only in a build without NDEBUG, so a release
// build pays nothing for it; at() always checks and throws.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace fb {

namespace one_based_detail {

// Reached only through a debug check; printing the index is all a failing
// test needs to find the faulty read.
[[noreturn]] inline void IndexFault(int index, std::size_t last) {
  std::fprintf(stderr, "one-based index %d outside 1..%zu\n", index, last);
  std::abort();
}

// Out of line and cold so that at()'s range test stays a compare and a
// branch inside its caller instead of a call at every checked read.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] inline void ThrowOutOfRange(int index, std::size_t last) {
  throw std::out_of_range("one-based index " + std::to_string(index) + " outside 1.." + std::to_string(last));
}

}  // namespace one_based_detail

template <class T, std::size_t N>
class OneBased {
  static_assert(N >= 1 && N <= static_cast<unsigned>(std::numeric_limits<int>::max()),
                "a one-based table holds elements 1..N, indexed by int");

 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;

  constexpr T& operator[](int index) {
    DebugCheck(index);
    return elements[index];
  }
  constexpr const T& operator[](int index) const {
    DebugCheck(index);
    return elements[index];
  }

  constexpr T& at(int index) {
    Check(index);
    return elements[index];
  }
  constexpr const T& at(int index) const {
    Check(index);
    return elements[index];
  }

  // For tables where 0 (or any index past the table) means "none": the entry,
  // or an empty value that reads as zeros. Never written through.
  const T& OrNone(int index) const {
    static const T none{};
    return InRange(index) ? elements[index] : none;
  }

  constexpr iterator begin() noexcept { return elements; }
  constexpr const_iterator begin() const noexcept { return elements; }
  constexpr iterator end() noexcept { return elements + N + 1; }
  constexpr const_iterator end() const noexcept { return elements + N + 1; }
  constexpr T* data() noexcept { return elements; }
  constexpr const T* data() const noexcept { return elements; }
  // N + 1, as begin() to end(): whole-table code and the record codecs take
  // element 0 along.
  static constexpr std::size_t size() noexcept { return N + 1; }

  constexpr void fill(const T& value) {
    for (T& e : elements) e = value;
  }

  // Without constexpr: a defaulted comparison is constexpr by itself where
  // its members allow it, and clang refuses the word outright for a table of
  // members whose comparison is not (paths, say).
  friend bool operator==(const OneBased&, const OneBased&) = default;

  // Public only so that a table can be brace-initialised like an array, its
  // first value being element 0; the elements are read and written through
  // operator[] and at().
  T elements[N + 1];

 private:
  static constexpr int kLast = static_cast<int>(N);
  static constexpr bool InRange(int index) { return index >= 1 && index <= kLast; }

  static constexpr void DebugCheck([[maybe_unused]] int index) {
#ifndef NDEBUG
    if (!InRange(index)) one_based_detail::IndexFault(index, N);
#endif
  }

  static constexpr void Check(int index) {
    if (!InRange(index)) [[unlikely]]
      one_based_detail::ThrowOutOfRange(index, N);
  }
};

}  // namespace fb
