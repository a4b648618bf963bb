#pragma once
// The chart that programs of the earliest version show in a current project file: one box that
// says the chart needs a newer version. The real project follows it as the embedded copy.
namespace ZTX {

class CWriter;

// False once a write failed.
bool WritePlaceholder(CWriter& writer);

}  // namespace ZTX
