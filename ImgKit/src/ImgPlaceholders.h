#pragma once
// The small pictures shown for an image while its download is pending and after it failed.
#include <memory>

#include "platform/gdi/Bitmap.h"

namespace imgkit {

std::unique_ptr<Gdiplus::Bitmap> MakePlaceholder(bool failed);

}  // namespace imgkit
