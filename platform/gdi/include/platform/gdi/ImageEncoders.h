#pragma once
// The image encoders: BMP, JPEG, GIF, TIFF and PNG, in the order GDI+ lists them.
#include <vector>

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

Status GetImageEncodersSize(UINT* count, UINT* size);
// The table of encoders (`count` entries).
Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);
const std::vector<ImageCodecInfo>& ImageEncoderList();

}  // namespace Gdiplus
