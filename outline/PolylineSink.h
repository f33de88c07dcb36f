#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "outline/VisibleOutline.h"

namespace velkotvar {

// Hands points to the visitor in batches and drops a point equal to the one before.
class PolylineSink {
 public:
  explicit PolylineSink(const PolylineVisitor& visit) : visit_(visit) {}

  void Start(VertexPoint point) {
    Flush();
    continues_ = false;
    buffer_[size_++] = point;
    last_ = point;
  }
  void Add(VertexPoint point) {
    if (point == last_) return;
    if (size_ == buffer_.size()) Flush();
    buffer_[size_++] = point;
    last_ = point;
  }
  // Points that rarely repeat, handed on as they are.
  void Pass(std::span<const VertexPoint> points) {
    Flush();
    visit_(points, continues_);
    continues_ = true;
    last_ = points.back();
  }
  void Flush() {
    if (size_ == 0) return;
    visit_(std::span<const VertexPoint>(buffer_.data(), size_), continues_);
    continues_ = true;
    size_ = 0;
  }

 private:
  const PolylineVisitor& visit_;
  std::array<VertexPoint, 1024> buffer_;
  std::size_t size_ = 0;
  bool continues_ = false;
  VertexPoint last_{};
};

}  // namespace velkotvar
