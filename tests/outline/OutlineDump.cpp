// Prints the outlines of a fixed set of polygons, one line each: the parameters, AngleStep and a
// 64-bit FNV-1a digest of the vertex list, and the vertices themselves for small polygons. Two
// builds, say for x86-64 and arm64, must print the same text.

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "Configurations.h"
#include "NearTies.h"
#include "VertexOracle.h"
#include "model/ExactVertex.h"
#include "model/PolygonState.h"
#include "model/Vertices.h"
#include "tests/support/Polygons.h"

namespace velkotvar {
namespace {

using support::kAreaHeight;
constexpr std::int32_t kListedSides = 64;

std::uint64_t Digest(const VertexSequence& vertices) {
  std::uint64_t hash = 0xcbf29ce484222325;
  const auto add = [&hash](std::int32_t value) {
    for (int byte = 0; byte < 4; ++byte) {
      hash = (hash ^ ((static_cast<std::uint32_t>(value) >> (8 * byte)) & 0xFF)) * 0x100000001b3;
    }
  };
  for (const VertexPoint& v : vertices) {
    add(v.X);
    add(v.Y);
  }
  return hash;
}

void Print(const Configuration& c, bool rotated) {
  PolygonState state = StateOf(c);
  if (rotated) {
    ComputeRotatedVertices(state, kAreaHeight);
  } else {
    ComputeVertices(state, kAreaHeight);
  }
  std::printf("%s %" PRId32 " sides, radius %" PRId32 ", %" PRId32 " x %" PRId64
              " degrees, centre (%" PRId32 ", %" PRId32 "): step %a, digest %016" PRIx64,
              rotated ? "rotated" : "unrotated", c.sides, c.radius, c.angle, c.count, c.centerX,
              c.centerY, state.AngleStep, Digest(state.Vertices));
  if (c.sides <= kListedSides) {
    for (const VertexPoint& v : state.Vertices) std::printf(" (%" PRId32 ",%" PRId32 ")", v.X, v.Y);
  }
  std::printf("\n");
}

// Random sides up to 200,000, radii of either sign up to 2^31 - 1, counts in four ranges up to
// any 64-bit number.
std::vector<Configuration> RandomConfigurations(int count) {
  std::mt19937_64 random(20261215);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  std::vector<Configuration> configurations;
  for (int k = 0; k < count; ++k) {
    Configuration c;
    c.sides = static_cast<std::int32_t>(std::exp(uniform(std::log(3.0), std::log(2e5))));
    c.radius = static_cast<std::int32_t>(std::exp(uniform(0, 21.487)));  // below ln(2^31 - 1)
    if (k % 5 == 0) c.radius = -c.radius;
    c.angle = static_cast<std::int32_t>(random() % 721) - 360;
    const std::int64_t counts[] = {
        static_cast<std::int64_t>(random() % 100), static_cast<std::int64_t>(uniform(0, 1e12)),
        static_cast<std::int64_t>(uniform(0, 4e15)), static_cast<std::int64_t>(random())};
    c.count = counts[k % 4];
    c.centerX = static_cast<std::int32_t>(random() % 1000) - 250;
    c.centerY = static_cast<std::int32_t>(random() % 1000) - 250;
    configurations.push_back(c);
  }
  return configurations;
}

// Polygons with a vertex whose radius x sin or radius x cos lies within 2^-widthBits of a
// half-integer; at 38 bits the 64-bit product is the half-integer itself.
std::vector<Configuration> NearTieConfigurations(int count, int widthBits, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<Configuration> configurations;
  while (static_cast<int>(configurations.size()) < count) {
    Configuration c;
    c.sides = static_cast<std::int32_t>(3 + random() % 5000);
    const auto vertex = static_cast<std::int32_t>(random() % static_cast<std::uint64_t>(c.sides));
    c.angle = static_cast<std::int32_t>(1 + random() % 360);
    c.count = static_cast<std::int64_t>(random() % 4000000000000);
    const auto value =
        oracle::SineOrCosine(vertex, ExactAngleStep(c.sides), ExactRotationOffset(c.angle, c.count),
                             configurations.size() % 2 != 0);
    if (widthBits > 31 && value.units >> 63 == 0) continue;
    const auto radius = NearTieRadius(value.units, widthBits);
    if (!radius) continue;
    c.radius = *radius;
    configurations.push_back(c);
  }
  return configurations;
}

}  // namespace
}  // namespace velkotvar

int main() {
  using namespace velkotvar;
  std::vector<Configuration> configurations = FixedConfigurations();
  for (const auto& c : RandomConfigurations(800)) configurations.push_back(c);
  for (const auto& c : NearTieConfigurations(100, 31, 7)) configurations.push_back(c);
  for (const auto& c : NearTieConfigurations(20, 38, 8)) configurations.push_back(c);
  for (const auto& c : configurations) {
    Print(c, true);
    Print(c, false);
  }
  std::fprintf(stderr, "%zu configurations, rotated and unrotated\n", configurations.size());
  return 0;
}
