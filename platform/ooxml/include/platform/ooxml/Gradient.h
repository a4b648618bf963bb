#pragma once
// Office's gradient fills as the chart's fill records describe them: the direction codes the
// records store become Office's gradient styles and variants.
#include <cstdint>

namespace ooxml {

// 1 horizontal, 2 vertical, 3 diagonal up, 4 diagonal down, 5 from a corner, 6 from the centre.
int GradientStyleFromCode(int32_t code);

// The record's variant byte as Office counts it for the style (0-based): the diagonal and corner
// styles number their first two variants the other way round, the centre style its first two.
int GradientVariant(int style, int variant);

}  // namespace ooxml
