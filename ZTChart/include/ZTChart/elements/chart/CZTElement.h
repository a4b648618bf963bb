#pragma once
// The common base of everything a chart draws or hit-tests: the chart root, boxes and group
// boxes, the items inside boxes, connector segments, auxiliary lines, free objects, titles,
// headers and margins. Elements are plain heap objects owned by their container.
#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"
#include "vlx/ChartGeometry.h"

namespace vlx {
class XObj;
}
namespace Gdiplus {
class Graphics;
}
class IElementChart;
class CViewInfo;
class CSelectionInfo;
class CElHitTestInfo;
class CZTSelection;
class CZTEditor;
class IElementView;
enum EHitTestType : int;

// One bit per kind, so that hit-test filters can combine them.
enum EZTElementType : int {
  eztElement = 0,
  eztBox = 0x1,
  eztGroupBox = 0x2,
  eztFreeObj = 0x4,
  eztConnectorSegment = 0x8,
  eztAuxLine = 0x10,
  eztTitle = 0x40,
  eztHeader = 0x80,
  eztMargins = 0x100,
  eztLabel = 0x200,
  eztLegend = 0x400,  // answered by GetType6 alone: a legend's GetType stays eztFreeObj
  eztBoxPicture = 0x800,
  eztSubBox = 0x1000,
  eztComment = 0x10000,
  eztField = 0x40000,
  eztChart = 0x80000,
  eztCover = 0x100000,
  eztContent = 0x200000,
  eztIndex = 0x400000,
};

class ZTCHART_API CZTElement {
public:
  explicit CZTElement(IElementChart* chart = nullptr) : m_pChart(chart) {}
  CZTElement(const CZTElement&) = default;
  CZTElement& operator=(const CZTElement&) = default;
  virtual ~CZTElement() = default;

  virtual int GetType6() const { return GetType(); }
  virtual int GetType() const { return eztElement; }
  // The engine object the element shows.
  virtual vlx::XObj* GetXObj() const { return nullptr; }
  virtual void SetSelect(bool selected) { m_bSelected = selected; }
  virtual bool IsSelect() const { return m_bSelected; }
  // Held by the selection; without one, the element's own mark.
  bool IsSelect(CZTSelection* selection) const;
  virtual bool GetSelInfo(CSelectionInfo& /*info*/) { return false; }
  virtual bool PtIn(const CDPoint& /*point*/, CViewInfo* /*view*/) { return false; }
  virtual bool InRect(const CDRect& /*rect*/, CViewInfo* /*view*/) { return false; }
  // The hot-spot code of the point on the element, 0 for none.
  virtual int PtInSelector(const CDPoint& /*point*/, CViewInfo* /*view*/) { return 0; }
  // A new record that the caller owns, or null.
  virtual CElHitTestInfo* CreateElHitTestInfo(const CDPoint& /*point*/, EHitTestType /*type*/, CViewInfo* /*view*/) {
    return nullptr;
  }
  virtual void Render(Gdiplus::Graphics* /*graphics*/, CViewInfo* /*view*/) const {}
  virtual CDRect GetDrawRect() const { return {}; }
  virtual int GetPageCount() { return 1; }
  virtual CString GetName() const { return {}; }
  virtual bool GetEditRect(CDRect& /*rect*/) { return false; }
  virtual void SetEditRect(const CDRect& /*rect*/) {}
  // The element's in-place editor in the view, owned by the caller; null when it has none.
  virtual CZTEditor* CreateEditor(IElementView* /*view*/) { return nullptr; }
  virtual void SetEditMode(bool editing) { m_bEditMode = editing; }
  virtual bool GetEditMode() const { return m_bEditMode; }
  virtual bool IsSelectable() const { return true; }
  virtual bool IsFreeFormElement() const { return false; }
  virtual CZTElement* GetPrevObject() { return nullptr; }
  virtual CZTElement* GetNextObject() { return nullptr; }

  IElementChart* GetZTChart() const { return m_pChart; }
  void SetZTChart(IElementChart* chart) { m_pChart = chart; }

private:
  // The flags last, so that a derived element's small members can take the rest of their word.
  IElementChart* m_pChart;
  bool m_bSelected = false;
  bool m_bEditMode = false;
};
