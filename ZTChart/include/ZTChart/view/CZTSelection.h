#pragma once
// The elements selected in one chart view. The head of the list is the active element; the
// selection marks its elements and never owns them.
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"

class CViewInfo;
class CZTChart;
class CZTElement;
class CZTMRBInnerBox;
namespace Gdiplus {
class Graphics;
}

// What the selection addresses: elements of the chart, the fields inside boxes, or the inner
// boxes of multi-record boxes. Fields inside boxes are 3, as the hit tests and the field marks
// read it.
enum ESelectionType : int { eslElements = 0, eslFields = 3, eslInnerBoxes = 4 };

class ZTCHART_API CZTSelection {
public:
  CZTSelection() = default;
  CZTSelection(const CZTSelection&) = delete;
  CZTSelection& operator=(const CZTSelection&) = delete;
  virtual ~CZTSelection() = default;

  bool IsEmpty() const { return m_elements.IsEmpty(); }
  int GetCount() const { return m_elements.GetCount(); }
  // Unmarks every element and forgets the inner box.
  void Clear();
  // Marks the element and puts it at the head; with withGroup a multi-record box's inner boxes
  // go in first. Elements that cannot be selected are left out.
  void AddElement(CZTElement* element, bool withGroup);
  // Only an element of the selection is unmarked and taken out, its inner boxes first with withGroup.
  void RemoveElement(CZTElement* element, bool withGroup);
  bool IsSelect(const CZTElement* element) const { return element && m_elements.Contains(element); }
  // Moves the element to the head.
  void SetActiveElement(CZTElement* element, bool withGroup);
  CZTElement* GetActiveElement() const { return m_elements.GetHead(); }
  const CZTElementList& GetSelectionList() const { return m_elements; }

  // The marks of every selected element but the comments, over the chart on a screen; the first
  // element marked is the active one.
  void Render(Gdiplus::Graphics* g, CViewInfo* vi, CZTChart* chart);

  ESelectionType GetSelectionType() const { return m_type; }
  void SetSelectionType(ESelectionType type) { m_type = type; }
  // The inner box chosen inside a selected multi-record box.
  CZTMRBInnerBox* GetMRBInnerBox() const { return m_pMRBInnerBox; }
  void SetMRBInnerBox(CZTMRBInnerBox* inner) { m_pMRBInnerBox = inner; }

private:
  CZTElementList m_elements{false};
  CZTMRBInnerBox* m_pMRBInnerBox = nullptr;
  ESelectionType m_type = eslElements;
};
