#pragma once
// Small previews of design objects for hosts: a box design as a sample box, design items as the
// format they carry (a box with its shadow, or a line), branch layouts as chart-style pictures.
#include "platform/Types.h"

class CBitmap;
class CDC;
class CRect;
class XChBoxDesign;
namespace vlx {
class XObj;
}

// The object to preview, kept by the caller: kind 0 a box design (XChBoxDesign), 1 a list of
// design items (XChDesignList), 2 one design item (XChDesignItem).
class CTmplHlpr {
public:
  CTmplHlpr(LONG kind, vlx::XObj* object) : m_kind(kind), m_object(object) {}
  LONG GetKind() const { return m_kind; }
  vlx::XObj* GetObject() const { return m_object; }

private:
  LONG m_kind;
  vlx::XObj* m_object;
};

bool g_fnCanPreviewBoxDesign(const CTmplHlpr& helper);
void g_fnDrawBoxDesign(const CTmplHlpr& helper, CDC* dc, const CRect& rect);
// A new bitmap of the size filled with the background under the preview; null when there is
// nothing to preview.
CBitmap* g_fnCreateBoxDesignBmp(const CTmplHlpr& helper, int width, int height, COLORREF background);
// The box design's sample box, laid out and drawn into the rectangle.
void DrawTemplate(CDC* dc, const CRect& rect, XChBoxDesign* design);
