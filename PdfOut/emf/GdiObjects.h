#pragma once
// The GDI objects a page's records create, select and delete, and the stock objects they select
// by number. Colours are COLORREF values (0x00BBGGRR).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/LogFont.h"

class CImg;

class CGO {
public:
  enum Kind { Pen = 0, Brush = 1, Font = 2, Palette = 4 };
  explicit CGO(int32_t handle) : m_handle(handle) {}
  virtual ~CGO() = default;
  virtual Kind GetKind() const = 0;
  int32_t Handle() const { return m_handle; }

protected:
  void SetHandle(int32_t handle) { m_handle = handle; }

private:
  int32_t m_handle;
};

class CPenObj : public CGO {
public:
  CPenObj(int32_t handle, uint32_t style, int32_t width, uint32_t color)
      : CGO(handle), style(style), width(width), color(color) {}
  Kind GetKind() const override { return Pen; }
  virtual int GetLineCap() const { return 1; }
  virtual int GetLineJoin() const { return 1; }
  virtual bool IsGeometric() const { return false; }
  virtual bool IsExtended() const { return false; }

  uint32_t style;  // the line style (low 4 bits)
  int32_t width;
  uint32_t color;
};

class CExtPenObject : public CPenObj {
public:
  CExtPenObject(int32_t handle, uint32_t fullStyle, int32_t width, uint32_t brushStyle, uint32_t color,
                std::vector<uint32_t> entries)
      : CPenObj(handle, fullStyle & 0xF, width, color),
        fullStyle(fullStyle),
        brushStyle(brushStyle),
        entries(std::move(entries)) {}
  int GetLineCap() const override;
  int GetLineJoin() const override;
  bool IsGeometric() const override { return (fullStyle & 0x10000) != 0; }
  bool IsExtended() const override { return true; }

  uint32_t fullStyle;
  uint32_t brushStyle;
  std::vector<uint32_t> entries;
};

class CBrushObject : public CGO {
public:
  enum Style { Solid = 0, Null = 1, Hatched = 2, Pattern = 3, DibPattern = 5, DibPatternPt = 6, MonoPattern = 9 };
  CBrushObject(int32_t handle, uint32_t style, uint32_t color, uint32_t hatch)
      : CGO(handle), style(style), color(color), hatch(hatch) {}
  Kind GetKind() const override { return Brush; }
  uint32_t style, color, hatch;
  CImg* pattern = nullptr;  // a bitmap brush's bitmap, held by the document's image cache
};

class CPaletteObject : public CGO {
public:
  CPaletteObject(int32_t handle, std::vector<std::array<uint8_t, 4>> entries)
      : CGO(handle), m_entries(std::move(entries)) {}
  Kind GetKind() const override { return Palette; }
  // red + green * 256 + blue * 65536; 0 outside the palette.
  uint32_t GetEntryColour(uint32_t index) const;
  size_t Resize(size_t size);
  void SetEntries(uint32_t start, const std::vector<std::array<uint8_t, 4>>& entries);
  size_t Size() const { return m_entries.size(); }

private:
  std::vector<std::array<uint8_t, 4>> m_entries;
};

class CFontObject : public CGO {
public:
  // The logical font as given; Normalised gives it the face that draws it.
  CFontObject(int32_t handle, const LOGFONTW& font, bool stock = false) : CGO(handle), font(font), stock(stock) {}
  // A weight of 0 becomes 400, the face name the family of the face that draws the font, the
  // height the negative em size; a font without a scalable face is cleared to zeros.
  static std::unique_ptr<CFontObject> Normalised(int32_t handle, const LOGFONTW& font, bool stock = false);
  Kind GetKind() const override { return Font; }

  LOGFONTW font;
  bool stock;
  int32_t descent = 0, ascent = 0;  // in the units of the font's height
  std::u16string familyName, fullName;
  // Set for the run a text record draws, while it draws.
  bool plainText = true;
  uint32_t codePage = 1252;

private:
  static CFontObject Measured(const LOGFONTW& font);
};

// Made on first use, owned for the life of the drawing context.
class CStockObjects {
public:
  // Brushes 0 to 5, pens 6 to 8, fonts 10 to 14, 16 and 17, the default palette 15; null for
  // any other number.
  CGO* Get(uint32_t number);

private:
  std::array<std::unique_ptr<CGO>, 18> m_objects;
};
