#pragma once
// The chart that programs of the earliest version show in a current project file: one box that
// says the chart needs a newer version. The real project follows it as the embedded copy.
#include "VLZtxx/CProjectFileInfo.h"

namespace ZTX {

class CWriter;

// Whether the placeholder shows the preview: a picture of a known kind and size.
bool HasPreview(const CProjectFileInfo::Preview& preview);
// With the project's preview picture, when it has one, below the box. False once a write failed.
bool WritePlaceholder(CWriter& writer, const CProjectFileInfo::Preview& preview = {});

}  // namespace ZTX
