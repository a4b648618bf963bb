#pragma once
// The template preview of an Office publisher: the publish wizard's preview window draws a
// template, a title slide or the job's first published sub-chart through it. CreatePreview is the
// plug-in's export that makes one; Release deletes it.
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
