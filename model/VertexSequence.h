/*
 * Presents an outline as a random-access range whose elements are calculated on demand. The
 * sequence holds just a count and the vertex maths; an iterator holds the sequence's address and
 * an index, and dereferencing it goes through operator[] to FastVertices::At. Reading a vertex
 * twice therefore computes it twice, and an iterator must not outlive its sequence.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "model/FastVertices.h"
#include "model/VertexPoint.h"

namespace velkotvar {

// The vertices of one outline, each computed when it is read: no array, whatever the number of
// sides. Vertex i of a sequence never changes; a new computation makes a new sequence.
class VertexSequence {
 public:
  // Dereferencing yields a value, since there is no stored vertex to refer to; hence reference is
  // a plain VertexPoint and pointer is void.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = VertexPoint;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = VertexPoint;

    const_iterator() = default;
    const_iterator(const VertexSequence* sequence, std::ptrdiff_t index)
        : sequence_(sequence), index_(index) {}

    VertexPoint operator*() const { return (*sequence_)[static_cast<std::size_t>(index_)]; }
    VertexPoint operator[](difference_type n) const { return *(*this + n); }
    const_iterator& operator++() { return ++index_, *this; }
    // The braces copy the old index before the increment takes effect on this iterator.
    const_iterator operator++(int) { return {sequence_, index_++}; }
    const_iterator& operator--() { return --index_, *this; }
    const_iterator operator--(int) { return {sequence_, index_--}; }
    const_iterator& operator+=(difference_type n) { return index_ += n, *this; }
    const_iterator& operator-=(difference_type n) { return index_ -= n, *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return a.index_ - b.index_;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      // Only the indices are compared, so both iterators must come from the same sequence.
      return a.index_ == b.index_;
    }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.index_ <=> b.index_;
    }

   private:
    const VertexSequence* sequence_ = nullptr;
    std::ptrdiff_t index_ = 0;
  };
  using iterator = const_iterator;
  using value_type = VertexPoint;
  using size_type = std::size_t;

  VertexSequence() = default;
  // Vertex i at angle fl64(fl64(i x angleStep) + offset) around (centerX, centerRow).
  VertexSequence(std::int32_t count, double angleStep, double offset, std::int32_t radius,
                 std::int32_t centerX, std::int32_t centerRow)
      : count_(count < 0 ? 0 : count), maths_(angleStep, offset, radius, centerX, centerRow) {}

  std::size_t size() const { return static_cast<std::size_t>(count_); }
  bool empty() const { return count_ == 0; }
  // The index is not checked against the count; callers keep it below size(), which also makes the
  // narrowing lossless.
  VertexPoint operator[](std::size_t i) const { return maths_.At(static_cast<std::int32_t>(i)); }
  VertexPoint front() const { return (*this)[0]; }
  // Needs a non-empty sequence: at size 0 the unsigned subtraction wraps around.
  VertexPoint back() const { return (*this)[size() - 1]; }
  // Assigning a new sequence to this object makes existing iterators read the new vertices.
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }

  const FastVertices& Maths() const { return maths_; }

 private:
  // Never negative, as the constructor turns negative counts into 0, so size() can cast it
  // directly.
  std::int32_t count_ = 0;
  FastVertices maths_{0, 0, 0, 0, 0};
};

}  // namespace velkotvar
