#pragma once
// What GDI+ reports of a metafile: its kind, resolution and bounds in device pixels, and the
// stored header of its format.
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class MetafileHeader {
public:
  MetafileType Type = MetafileTypeInvalid;
  UINT Size = 0;
  UINT Version = 0;
  REAL DpiX = 96, DpiY = 96;
  // Bounds in device pixels at DpiX and DpiY (the frame for enhanced metafiles).
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  ENHMETAHEADER EmfHeader;
  METAHEADER WmfHeader;
  PLACEABLEMETAHEADER WmfPlaceable;
  // The picture's extent in 0.01 mm, whatever its format.
  RECTL FrameHiMetric;

  MetafileType GetType() const { return Type; }
  REAL GetDpiX() const { return DpiX; }
  REAL GetDpiY() const { return DpiY; }
  void GetBounds(Rect* rect) const { if (rect) *rect = Rect(X, Y, Width, Height); }
  BOOL IsWmf() const { return Type == MetafileTypeWmf || Type == MetafileTypeWmfPlaceable; }
  BOOL IsWmfPlaceable() const { return Type == MetafileTypeWmfPlaceable; }
  BOOL IsEmf() const { return Type == MetafileTypeEmf; }
  BOOL IsEmfOrEmfPlus() const { return Type >= MetafileTypeEmf; }
  const ENHMETAHEADER* GetEmfHeader() const { return IsEmf() ? &EmfHeader : nullptr; }
  const METAHEADER* GetWmfHeader() const { return IsWmf() ? &WmfHeader : nullptr; }
};

}  // namespace Gdiplus
