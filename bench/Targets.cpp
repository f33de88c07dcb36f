#include "bench/Targets.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace velkotvar {
namespace {

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// With thousands separators: 1,000,000.
std::string Count(std::int64_t n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

class Table {
 public:
  explicit Table(std::ostream& out) : out_(out) {}

  void Row(const std::string& figure, const std::string& target, const std::string& measured,
           const char* verdict) {
    out_ << "| " << figure << " | " << target << " | " << measured << " | " << verdict << " |\n";
  }
  // A row whose value must not exceed `limit`; a missing (negative) measurement misses.
  void AtMost(const std::string& figure, const std::string& target, double value, double limit,
              const std::string& measured) {
    Judge(figure, target, value, value <= limit, measured);
  }
  void Judge(const std::string& figure, const std::string& target, double value, bool met,
             const std::string& measured) {
    Row(figure, target, value < 0 ? "not measured" : measured,
        value >= 0 && met ? "met" : "missed");
  }

 private:
  std::ostream& out_;
};

std::string TickName(std::int64_t sides, std::int64_t radius, int pen) {
  return "Tick, N = " + Count(sides) + ", radius " + Count(radius) + ", pen " + std::to_string(pen);
}

}  // namespace

void PrintTargetRows(const Results& results, std::ostream& out) {
  Table table(out);
  const double floor = results.CpuNanoseconds("Floor");
  table.Row("Floor: fill the 489 x 481 canvas once", "reference",
            floor < 0 ? "not measured" : Format("%.1f us", floor / 1000), "-");

  struct Case {
    std::int64_t sides;
    int pen;
  };
  constexpr Case kCases[] = {{3, 1},       {3, 6},       {1000, 1},      {1000, 6},     {100000, 1},
                             {1000000, 1}, {1000000, 6}, {268435455, 1}, {268435455, 6}};
  for (const char* radius : {"near", "far"}) {
    const bool far = radius[0] == 'f';
    for (const Case& c : kCases) {
      const std::string args = "N:" + std::to_string(c.sides) + "/pen:" + std::to_string(c.pen);
      const auto counter = [&](const std::string& name) {
        return results.Counter("Ticks", args, std::string(radius) + name);
      };
      const std::string name = TickName(c.sides, far ? 2000000000 : 200, c.pen);
      const double perVertex = counter("_ns_per_vertex");
      const std::string perVertexText = Format("%.1f ns per vertex", perVertex);
      if (c.sides <= 1000) {
        const double ratio = counter("_vs_floor");
        table.AtMost(name, "<= 0.5 x floor", ratio, 0.5,
                     Format("%.2f x floor", ratio) +
                         Format(" (%.1f us)", perVertex * static_cast<double>(c.sides) / 1000));
      } else if (c.sides == 1000000) {
        table.AtMost(name, "<= 25 ns per vertex", perVertex, 25, perVertexText);
      } else if (c.sides == 268435455) {
        // The most sides there can be: the cost must follow the picture, not N.
        const double ratio = counter("_vs_floor");
        table.AtMost(name, "<= 10 x floor", ratio, 10,
                     Format("%.2f x floor", ratio) +
                         Format(" (%.1f us)", perVertex * static_cast<double>(c.sides) / 1000));
      } else {
        table.Row(name, "-", perVertex < 0 ? "not measured" : perVertexText, "-");
      }
      if (far) {
        const double ratio = results.Counter("Ticks", args, "far_vs_near");
        table.AtMost(name + " against radius 200", "<= 1.2 x", ratio, 1.2, Format("%.2f x", ratio));
      }
    }
  }

  const double screenFloor = results.Counter("ScreenTick", "N:3", "screen_floor_vs_floor");
  table.Row("Screen floor: fill the canvas, repaint Image1 at once", "reference",
            screenFloor < 0 ? "not measured" : Format("%.2f x floor", screenFloor), "-");
  const double tileRepaint = results.Counter("ScreenTick", "N:3", "tile_repaint_vs_floor");
  table.Row("Repaint one 16 x 16 tile of Image1 at once", "reference",
            tileRepaint < 0 ? "not measured" : Format("%.2f x floor", tileRepaint), "-");
  for (const std::int64_t sides : {3LL, 1000LL}) {
    const std::string args = "N:" + std::to_string(sides);
    const double ratio = results.Counter("ScreenTick", args, "tick_vs_floor");
    const double limit = sides == 3 ? 2 : 1;
    table.AtMost("Full tick with the screen, N = " + Count(sides) + ", radius 200",
                 Format("<= %.0f x floor", limit), ratio, limit,
                 Format("%.2f x floor", ratio) +
                     Format(", %.2f x screen floor",
                            results.Counter("ScreenTick", args, "tick_vs_screen_floor")) +
                     Format(" (%.1f us)", results.Counter("ScreenTick", args, "tick_ns") / 1000));
  }
  // The copy into the window's buffer rests on an internal of Qt's (QWidget::redirected()): it
  // stays only while it saves a tenth of the tick.
  for (const std::int64_t sides : {3LL, 1000LL}) {
    const double ratio =
        results.Counter("ScreenTick", "N:" + std::to_string(sides), "painter_tick_vs_tick");
    table.Judge("Full tick with the screen, N = " + Count(sides) +
                    ", radius 200, Image1 through a painter against its copy into the window's "
                    "buffer",
                ">= 1.1 x", ratio, ratio >= 1.1, Format("%.2f x", ratio));
  }

  const double median = results.Counter("TimerPeriod", "", "median_ms");
  const double p99 = results.Counter("TimerPeriod", "", "p99_ms");
  const double mean = results.Counter("TimerPeriod", "", "mean_ms");
  table.Judge("Tick period at speed 10, median", "10 +- 0.5 ms", median,
              std::abs(median - 10) <= 0.5,
              Format("%.2f ms", median) + Format(" (mean %.3f ms)", mean));
  table.Judge("Tick period at speed 10, 99th percentile", "< 12 ms", p99, p99 < 12,
              Format("%.2f ms", p99));
}

}  // namespace velkotvar
