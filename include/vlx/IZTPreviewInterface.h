#pragma once
// The template preview of an Office publisher: the publish wizard's preview window draws a
// template, a title slide or the job's first published sub-chart through it. CreatePreview is the
// plug-in's export that makes one; Release deletes it.
#include <algorithm>

#include "platform/Types.h"

class CDC;
class CDataInterfaceHolder;
struct RECT;

class IZTPreviewInterface {
public:
  virtual void Release() = 0;
  // True when the template was applied.
  virtual bool SetTemplate(const WCHAR* path) = 0;
  virtual void DrawTemplate(CDC* dc, const RECT& rect) = 0;
  virtual void DrawTitleSlide(CDC* dc, const RECT& rect, const WCHAR* title, bool landscape) = 0;
  virtual void DrawPublishPreview(CDC* dc, const RECT& rect, CDataInterfaceHolder* holder) = 0;

protected:
  ~IZTPreviewInterface() = default;
};

using CreatePreviewFn = IZTPreviewInterface* (*)();

// Where a preview draws its page (or slide) of the given size: fitted and centred in the
// rectangle, 6 pixels smaller, 3 pixels up and left; its shadow lies 6 pixels right of and below it.
template <class Rect>
Rect PreviewPageRect(const Rect& rect, double pageWidth, double pageHeight) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  const double zoom = std::min(width / pageWidth, height / pageHeight);
  const int dx = (width - int(pageWidth * zoom)) / 2 + 3, dy = (height - int(pageHeight * zoom)) / 2 + 3;
  return Rect{rect.left + dx - 3, rect.top + dy - 3, rect.right - dx - 3, rect.bottom - dy - 3};
}
