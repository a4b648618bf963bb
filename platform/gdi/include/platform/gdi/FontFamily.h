#pragma once
// A font family of the system's font database. Arial, Times New Roman and Courier New resolve
// through fontconfig to their metric-compatible Liberation faces.
#include <string>

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class FontFamily {
public:
  FontFamily() = default;
  explicit FontFamily(const WCHAR* name, const void* fontCollection = nullptr);
  FontFamily* Clone() const { return new FontFamily(*this); }
  static const FontFamily* GenericSansSerif();
  static const FontFamily* GenericSerif();
  static const FontFamily* GenericMonospace();

  BOOL IsAvailable() const { return m_available; }
  BOOL IsStyleAvailable(int32_t style) const;
  Status GetFamilyName(WCHAR* name, uint16_t language = 0) const;  // LF_FACESIZE units
  // Design metrics in font units of the given style.
  uint16_t GetEmHeight(int32_t style) const;
  uint16_t GetCellAscent(int32_t style) const;
  uint16_t GetCellDescent(int32_t style) const;
  uint16_t GetLineSpacing(int32_t style) const;
  Status GetLastStatus() const { return m_available ? Ok : FontFamilyNotFound; }

  const std::u16string& Name() const { return m_name; }
  // The family of the font database that draws this one.
  const std::u16string& ResolvedName() const { return m_resolved; }

private:
  std::u16string m_name, m_resolved;
  bool m_available = false;
};

}  // namespace Gdiplus
