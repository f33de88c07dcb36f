#pragma once

#include <ostream>

#include "bench/Results.h"

namespace velkotvar {

// One Markdown table row per figure: what was measured, its target, the measured value (ratios
// set against figures of the same run) and whether the target was met.
void PrintTargetRows(const Results& results, std::ostream& out);

}  // namespace velkotvar
