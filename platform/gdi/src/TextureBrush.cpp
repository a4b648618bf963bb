#include "platform/gdi/TextureBrush.h"

namespace Gdiplus {

TextureBrush::TextureBrush(const Image* image, WrapMode wrap)
    : Brush(BrushTypeTextureFill), m_image(image ? image->Clone() : nullptr), m_wrap(wrap) {}

TextureBrush::TextureBrush(const TextureBrush& other)
    : Brush(BrushTypeTextureFill), m_image(other.m_image ? other.m_image->Clone() : nullptr), m_wrap(other.m_wrap),
      m_transform(other.m_transform) {}

}  // namespace Gdiplus
