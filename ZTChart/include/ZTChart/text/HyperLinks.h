#pragma once
// Clickable areas of chart pages recorded in the page's metafile as comment records, and read
// back by the publishers. External links point to an address or file from a field value; inner
// links to the title, contents or index page or a sub-chart ("tit::", "cnt::", "idx::", "sbi::<id>").
#include <cstddef>

#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XChDrawing.h"

namespace Gdiplus {
class Graphics;
}
class XChFieldVal;

// Link kinds of GetKind.
enum EHLinkKind : int {
  hlkUnknownInner = 0,
  hlkExternal = 1,
  hlkTitle = 2,
  hlkContents = 3,
  hlkSubChart = 4,
  hlkIndex = 5,
};

class ZTCHART_API IXHLink {
public:
  virtual void Release() = 0;
  // 0 an external link, 1 an inner link.
  virtual int GetLinkClass() = 0;
  // An inner link empties the argument and, for a sub-chart, puts the sub-chart's id into it.
  virtual int GetKind(CString& argument) = 0;
  // False for a record without the magic or one that ends early (what was read stays).
  virtual bool Load(size_t size, const BYTE* data) = 0;
  virtual void Save(Gdiplus::Graphics* graphics) = 0;
  virtual const WCHAR* GetTarget() = 0;
  virtual const CDRect* GetRect() = 0;

protected:
  virtual ~IXHLink() = default;
};

class ZTCHART_API IHLinkFactory {
public:
  virtual void Release() = 0;
  // Null for a record of 8 bytes or fewer, a wrong magic or an unknown class.
  virtual IXHLink* CreateLink(size_t size, const BYTE* data) = 0;
  // Only a value of a field marked as a link, holding a text.
  virtual void AddFieldLink(Gdiplus::Graphics* graphics, XChFieldVal* value, const CDRect& area) = 0;
  virtual void AddContentsLink(Gdiplus::Graphics* graphics, const CDRect& area) = 0;
  virtual void AddIndexLink(Gdiplus::Graphics* graphics, const CDRect& area) = 0;
  virtual void AddSubChartLink(Gdiplus::Graphics* graphics, LONGLONG subChart, const CDRect& area) = 0;
  virtual void AddTitleLink(Gdiplus::Graphics* graphics, const CDRect& area) = 0;

protected:
  virtual ~IHLinkFactory() = default;
};

ZTCHART_API IHLinkFactory* g_fnCreateIHLinkFactory();
