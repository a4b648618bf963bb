#pragma once
// The base of the GDI+ brushes; the drawing devices read a brush through its type.
#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class Brush {
public:
  virtual ~Brush() = default;
  virtual Brush* Clone() const = 0;
  BrushType GetType() const { return m_type; }
  Status GetLastStatus() const { return Ok; }

protected:
  explicit Brush(BrushType type) : m_type(type) {}

private:
  BrushType m_type;
};

}  // namespace Gdiplus
