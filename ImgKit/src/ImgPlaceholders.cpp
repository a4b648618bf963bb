#include "ImgPlaceholders.h"

#include "CXResBmp.h"

namespace imgkit {

std::unique_ptr<Gdiplus::Bitmap> MakePlaceholder(bool failed) {
  CXResBmp picture;
  if (!picture.load(failed ? kFailedId : kPendingId, kPlaceholderType, nullptr)) return nullptr;
  picture.setNotDelete();
  return std::unique_ptr<Gdiplus::Bitmap>(picture.GetBitmap());
}

}  // namespace imgkit
