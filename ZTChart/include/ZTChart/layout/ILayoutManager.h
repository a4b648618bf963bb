#pragma once
// What a box layouter reads from and writes to: the box whose content it sizes. All lengths are in
// the chart's unit; a width or height below 0 is not computed yet.
#include "ZTChart/ZTChartApi.h"
#include "vlx/ChartGeometry.h"
#include "vlx/ILSBoxLayout.h"

class ILayoutInfo;

namespace nsLayoutBox {

class ZTCHART_API IBox {
public:
  virtual ~IBox() = default;
  virtual void GetTermSize(double* width, double* height, ITerm* term, bool* wraps, double availableWidth,
                           ILayoutInfo* info) = 0;
  virtual double GetTermWidth(ITerm* term) = 0;
  virtual double GetTermHeight(ITerm* term) = 0;
  virtual void SetTermWidth(ITerm* term, double width, double x, double y, ILayoutInfo* info) = 0;
  virtual void SetTermHeight(ITerm* term, double height) = 0;
  virtual void SetTermPos(ITerm* term, double x, double y) = 0;
  virtual double GetBoxWidth() = 0;
  virtual void SetBoxWidth(double width) = 0;
  virtual double GetBoxInsideHeight() = 0;
  virtual void SetBoxInsideHeight(double height) = 0;
  virtual void SetNeedWordWrap(bool wraps) = 0;
  virtual bool GetNeedWordWrap() = 0;
  virtual void SetColumnWidth(int column, double width) = 0;
  virtual double GetColumnWidth(int column) = 0;
  virtual void SetRowHeight(int row, double height) = 0;
  virtual double GetRowHeight(int row) = 0;
  virtual void SetExtraRowHeight(int row, bool above, double height) = 0;
  virtual double GetExtraRowHeight(int row, bool above) = 0;
  // Each empty pointer addresses two doubles: the left half, then the right half.
  virtual void SetAboveBelowInfo(double aboveHeight, double belowHeight, double* aboveEmpty, double* belowEmpty) = 0;
  virtual double GetAddExternalWidth(bool above) = 0;
  virtual void SetInnerExtraHeight(double height) = 0;
  virtual double GetInnerExtraHeight() = 0;
  virtual double GetAddBelowHeight() = 0;
  virtual double GetAddAboveHeight() = 0;
  virtual double GetAddInsideWidth() = 0;
  virtual double GetAddInsideHeight() = 0;
  virtual double GetHGridlineHeight(int row) = 0;
  virtual double GetVGridlineWidth(int column) = 0;
  virtual void GetExternalOrigin(double* x, double* y, bool above) = 0;
  virtual void GetGridOrigin(double* x, double* y) = 0;
  virtual void SetIsPeerColWidth(bool on) = 0;
  virtual bool GetIsPeerColWidth() = 0;
  virtual double GetPeerColWidth(int column) = 0;
  virtual bool IsKeepPeerColWidth() = 0;
  virtual bool IsScalePeerColWidth() = 0;
  virtual CDSize GetDrillLabelSize(double width, double& extra) = 0;
  virtual bool IsNormalOrientation() = 0;
  virtual CDSize GetDottedLineAreaSize() = 0;
};

}  // namespace nsLayoutBox

// A box as its layouter sees it, with the items of its layout in place of terms. The term
// operations reach each item behind its term, so that managers deal in items alone.
class ZTCHART_API ILayoutManager : public nsLayoutBox::IBox {
public:
  virtual CDSize GetItemSize(vlxl6::ILSItem* item, bool& wraps, double width, ILayoutInfo* info) = 0;
  virtual double GetItemWidth(vlxl6::ILSItem* item) = 0;
  virtual double GetItemHeight(vlxl6::ILSItem* item) = 0;
  virtual void SetItemWidth(vlxl6::ILSItem* item, double width, const CDPoint& offset, ILayoutInfo* info) = 0;
  virtual void SetItemHeight(vlxl6::ILSItem* item, double height) = 0;
  virtual void SetItemPos(vlxl6::ILSItem* item, double x, double y) = 0;
  virtual void GetExtrnalOffset(CDPoint& origin, bool above) = 0;
  virtual void GetGridOffset(CDPoint& origin) = 0;

  void GetTermSize(double* width, double* height, nsLayoutBox::ITerm* term, bool* wraps, double availableWidth,
                   ILayoutInfo* info) final {
    bool wrapped = false;
    const CDSize size = GetItemSize(term->GetLSItem(), wrapped, availableWidth, info);
    *width = size.cx;
    *height = size.cy;
    *wraps = wrapped;
  }
  double GetTermWidth(nsLayoutBox::ITerm* term) final { return GetItemWidth(term->GetLSItem()); }
  double GetTermHeight(nsLayoutBox::ITerm* term) final { return GetItemHeight(term->GetLSItem()); }
  void SetTermWidth(nsLayoutBox::ITerm* term, double width, double x, double y, ILayoutInfo* info) final {
    SetItemWidth(term->GetLSItem(), width, CDPoint(x, y), info);
  }
  void SetTermHeight(nsLayoutBox::ITerm* term, double height) final { SetItemHeight(term->GetLSItem(), height); }
  void SetTermPos(nsLayoutBox::ITerm* term, double x, double y) final { SetItemPos(term->GetLSItem(), x, y); }
  void GetExternalOrigin(double* x, double* y, bool above) final {
    CDPoint origin;
    GetExtrnalOffset(origin, above);
    *x = origin.x;
    *y = origin.y;
  }
  void GetGridOrigin(double* x, double* y) final {
    CDPoint origin;
    GetGridOffset(origin);
    *x = origin.x;
    *y = origin.y;
  }
};
