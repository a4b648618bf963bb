#pragma once
// The paper that a stored paper-size code (a printer's device-mode paper number) stands for.
#include <utility>

namespace ZTX {

// Width and height in inches, in the orientation of the code; US letter for unknown codes.
std::pair<double, double> PaperSize(int code);

}  // namespace ZTX
