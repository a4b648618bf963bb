#pragma once
// The small pictures shown for an image while its download is pending and after it failed: two
// PNG resources of ImgKit's resource module.
#include <memory>

#include "platform/gdi/Bitmap.h"

namespace imgkit {

constexpr UINT kPendingId = 8024, kFailedId = 8025;
constexpr const WCHAR* kPlaceholderType = u"PNG";

// Null only when the resource cannot be read.
std::unique_ptr<Gdiplus::Bitmap> MakePlaceholder(bool failed);

}  // namespace imgkit
