#pragma once
// The results of hit tests and the selection state an element reports for its selection marks.
// The caller owns every record it receives.
#include "ZTChart/ZTChartApi.h"
#include <memory>

#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "platform/Types.h"
#include "vlx/ChartGeometry.h"

class CZTElement;
class CZTSelection;
class CViewInfo;
class CZTBox;
class CZTBoxElement;
class CZTField;

// 0 none; 1 to 8 the frame handles, clockwise from the top-left corner; the others come from the
// elements that produce them.
enum EHitTestType : int {
  ehtNone = 0,
  ehtTopLeft = 1,
  ehtTop = 2,
  ehtTopRight = 3,
  ehtRight = 4,
  ehtBottomRight = 5,
  ehtBottom = 6,
  ehtBottomLeft = 7,
  ehtLeft = 8,
  ehtText = 9,
  ehtLink = 11,
  ehtPicture = 13,
  ehtMRBChild = 16,  // an inner box of a multi-record box, with the type inside it
  ehtExpand = 17,    // the collapse mark of a collapsed box
  ehtCollapse = 18,  // the collapse mark of an expanded box
  ehtDrillDown = 19,
  ehtDrillUp = 20,
  ehtAuxLine = 21,
  ehtDotReport = 22,
  ehtComment = 23,
};

class ZTCHART_API CSelectionInfo {
public:
  // Mark kinds: the box's own shape, a line, a filled area, a highlighted area.
  static constexpr int kBox = 0;
  static constexpr int kLine = 1;
  static constexpr int kArea = 2;
  static constexpr int kHighlight = 3;
  // The part code of an inner box of a multi-record box.
  static constexpr int kInnerBox = 6;

  explicit CSelectionInfo(CZTSelection* selection = nullptr) : m_pSelection(selection) {}
  CZTSelection* GetSelection() const { return m_pSelection; }
  int GetKind() const { return m_iKind; }
  void SetKind(int kind) { m_iKind = kind; }
  // The element belongs to the active selection.
  bool IsActive() const { return m_bActive; }
  void SetActive(bool on) { m_bActive = on; }
  int GetPartCode() const { return m_iPartCode; }
  void SetPartCode(int code) { m_iPartCode = code; }
  CDRect& GetRect() { return m_rect; }
  double GetLineWidth() const { return m_dLineWidth; }
  COLORREF GetLineColor() const { return m_lineColor; }
  void SetLine(double width, COLORREF color) {
    m_dLineWidth = width;
    m_lineColor = color;
  }
  // The square of twice half around the point of the rectangle that a handle (1 to 8) stands
  // for; any other type takes the zero point.
  static CDRect GetSelTrackRect(const CDRect& rect, const CDSize& half, EHitTestType handle);

private:
  int m_iKind = 0;
  bool m_bActive = false;
  int m_iPartCode = 0;
  CDRect m_rect;
  double m_dLineWidth = 0.0;  // inches
  COLORREF m_lineColor = 0;
  CZTSelection* m_pSelection;
};

// What a hit test looks for: the levels (first) and the element flags (second).
class ZTCHART_API CHitTestFilter {
public:
  CHitTestFilter() : CHitTestFilter(2, 0x2ffff) {}
  // Stored second value first.
  CHitTestFilter(int typeMask, int second) : m_iSecond(second), m_iTypeMask(typeMask) {}
  int GetTypeMask() const { return m_iTypeMask; }
  int GetSecond() const { return m_iSecond; }

private:
  int m_iSecond;
  int m_iTypeMask;
};

class ZTCHART_API CElHitTestInfo {
public:
  explicit CElHitTestInfo(EHitTestType type = ehtNone) : m_type(type) {}
  virtual ~CElHitTestInfo() = default;
  virtual int GetHotSpotID() const { return -1; }
  virtual int GetDotReportOrder() const { return 0; }
  virtual bool IsLink() const { return m_type == ehtLink; }
  // A copy of the record with its own class.
  virtual std::unique_ptr<CElHitTestInfo> Clone() const { return std::make_unique<CElHitTestInfo>(*this); }

  EHitTestType GetHitTestType() const { return m_type; }
  void SetHitTestType(EHitTestType type) { m_type = type; }

private:
  EHitTestType m_type;
};

class ZTCHART_API CRectHitTestInfo : public CElHitTestInfo {
public:
  using CElHitTestInfo::CElHitTestInfo;
  std::unique_ptr<CElHitTestInfo> Clone() const override { return std::make_unique<CRectHitTestInfo>(*this); }
};

class CZTLegendItem;

// A hit on a legend: 14 its frame, 15 an entry, on its text or on its key.
class ZTCHART_API CLegendHitTestInfo : public CElHitTestInfo {
public:
  explicit CLegendHitTestInfo(EHitTestType type) : CElHitTestInfo(type) {}
  std::unique_ptr<CElHitTestInfo> Clone() const override { return std::make_unique<CLegendHitTestInfo>(*this); }
  CZTLegendItem* GetLegendItem() const { return m_pItem; }
  bool IsOnText() const { return m_bOnText; }
  void SetLegendItem(CZTLegendItem* item, bool onText) {
    m_pItem = item;
    m_bOnText = onText;
  }

private:
  CZTLegendItem* m_pItem = nullptr;
  bool m_bOnText = false;
};

class ZTCHART_API CAuxLineHitTestInfo : public CElHitTestInfo {
public:
  CAuxLineHitTestInfo() : CElHitTestInfo(ehtAuxLine) {}
  std::unique_ptr<CElHitTestInfo> Clone() const override { return std::make_unique<CAuxLineHitTestInfo>(*this); }
  // The segment hit (-1 for none), or after a handle hit the point index of that end.
  int GetPointIndex() const { return m_values[0]; }
  // The hit segment can be dragged sideways.
  bool IsMiddleSegment() const { return m_values[1] != 0; }
  void SetValues(int pointIndex, int second) {
    m_values[0] = pointIndex;
    m_values[1] = second;
  }

private:
  int m_values[2] = {-1, 0};
};

class ZTCHART_API CBoxHitTestInfo : public CElHitTestInfo {
public:
  explicit CBoxHitTestInfo(EHitTestType type, const CDRect& rect = {}, int hotSpot = -1, int dotReportOrder = 0)
      : CElHitTestInfo(type), m_rect(rect), m_iHotSpotID(hotSpot), m_iDotReportOrder(dotReportOrder) {}
  std::unique_ptr<CElHitTestInfo> Clone() const override { return std::make_unique<CBoxHitTestInfo>(*this); }
  int GetHotSpotID() const override { return m_iHotSpotID; }
  int GetDotReportOrder() const override { return m_iDotReportOrder; }
  void SetHotSpotID(int id) { m_iHotSpotID = id; }
  void SetDotReportOrder(int order) { m_iDotReportOrder = order; }
  // The label or field hit inside the box, and its rectangle.
  CZTBoxElement* GetElement() const { return m_pElement; }
  void SetElement(CZTBoxElement* element) { m_pElement = element; }
  CZTField* GetField() const;
  const CDRect& GetRect() const { return m_rect; }
  CDRect& GetRect() { return m_rect; }

private:
  CZTBoxElement* m_pElement = nullptr;
  CDRect m_rect;
  int m_iHotSpotID;
  int m_iDotReportOrder;
};

class ZTCHART_API CMRBChildHitTestInfo : public CBoxHitTestInfo {
public:
  CMRBChildHitTestInfo(EHitTestType type, const CDRect& rect, int hotSpot, int dotReportOrder, EHitTestType innerType)
      : CBoxHitTestInfo(type, rect, hotSpot, dotReportOrder), m_innerType(innerType) {}
  // The record for a hit on the inner box, the type inside it still to come.
  CMRBChildHitTestInfo(EHitTestType type, CZTBox* child) : CBoxHitTestInfo(type), m_pChild(child) {}
  std::unique_ptr<CElHitTestInfo> Clone() const override { return std::make_unique<CMRBChildHitTestInfo>(*this); }
  bool IsLink() const override { return CBoxHitTestInfo::IsLink() || m_innerType == ehtLink; }
  CZTBox* GetMRBChild() const { return m_pChild; }
  EHitTestType GetInnerHitTestType() const { return m_innerType; }
  void SetInnerHitTestType(EHitTestType type) { m_innerType = type; }

private:
  CZTBox* m_pChild = nullptr;
  EHitTestType m_innerType = ehtNone;
};

// The result of one hit test. It owns its element record alone: a copy gets a copy of the
// record, so that each record is deleted once.
class ZTCHART_API CHitTestInfo {
public:
  CHitTestInfo() = default;
  CHitTestInfo(const CHitTestInfo& other) { *this = other; }
  CHitTestInfo& operator=(const CHitTestInfo& other);
  virtual ~CHitTestInfo() { Clear(); }

  // Deletes the element record and forgets it and the hit element.
  void Clear();
  void SetHit(CZTElement* element, std::unique_ptr<CElHitTestInfo> record);

  void SetPt(const CDPoint& point) { m_point = point; }
  CDPoint GetPt() const { return m_point; }
  void SetLevels(int levels) { m_iLevels = levels; }
  int GetLevel() const { return m_iLevels; }
  void SetElFlags(int flags) { m_iElFlags = flags; }
  int GetElFlags() const { return m_iElFlags; }
  CZTElement* GetHitElement() const { return m_pHitElement; }
  CElHitTestInfo* GetElHitTestInfo() const { return m_pElHitTestInfo.get(); }
  bool IsRunLinkOnly() const { return m_bRunLinkOnly; }
  void SetRunLinkOnly(bool on) { m_bRunLinkOnly = on; }

private:
  CDPoint m_point;
  // As the default filter: element records wanted, every element flag.
  int m_iLevels = 2;
  int m_iElFlags = 0x2ffff;
  CZTElement* m_pHitElement = nullptr;
  std::unique_ptr<CElHitTestInfo> m_pElHitTestInfo;
  bool m_bRunLinkOnly = false;
};

class ZTCHART_API CHitTestGroupInfo {
public:
  CHitTestGroupInfo(const CDRect& rect, CViewInfo* view) : m_rect(rect), m_pViewInfo(view) {}
  virtual ~CHitTestGroupInfo() = default;

  const CDRect& GetRect() const { return m_rect; }
  void SetRect(const CDRect& rect) { m_rect = rect; }
  CViewInfo* GetViewInfo() const { return m_pViewInfo; }
  void SetViewInfo(CViewInfo* view) { m_pViewInfo = view; }
  void SetFlags(int flags) { m_iFlags = flags; }
  int GetFlags() const { return m_iFlags; }
  CZTElementList& GetElementList() { return m_elements; }
  void AddElement(CZTElement* element) { m_elements.AddTail(element); }
  bool IsEmpty() const { return m_elements.IsEmpty(); }
  void Clear() { m_elements.RemoveAll(); }

private:
  CDRect m_rect;
  CViewInfo* m_pViewInfo;
  int m_iFlags = 0x2ffff;
  CZTElementList m_elements{false};
};
