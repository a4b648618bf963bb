#pragma once
// The elements selected in one chart view. The head of the list is the active element; the
// selection marks its elements and never owns them. Handed to the engine, it is an iterator over
// the selected elements' objects; its counting does nothing, the view decides its lifetime.
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "vlx/ChartGeometry.h"
#include "vlx/XIterator.h"

class CViewInfo;
class CViewUpdateInfo;
class CZTBox;
class CZTChart;
class CZTElement;
class CZTMRBInnerBox;
class XChPosition;
namespace Gdiplus {
class Graphics;
}

// What the selection addresses: 0, 1 and 4 boxes (4 the inner boxes of a multi-record box),
// 2 a field inside its box, 3 the fields inside boxes as the hit tests and the field marks read
// them, which name no box.
enum ESelectionType : int { eslElements = 0, eslBoxes = 1, eslBoxField = 2, eslFields = 3, eslInnerBoxes = 4 };

class ZTCHART_API CZTSelection : public XIterator {
public:
  CZTSelection() = default;
  CZTSelection(const CZTSelection&) = delete;
  CZTSelection& operator=(const CZTSelection&) = delete;
  virtual ~CZTSelection() = default;

  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  // The iterator: each selected element's object with a reference; an element without one ends
  // the walk.
  bool GetNext(vlx::XObj** out) override;
  bool Restart() override;
  LONG GetSize() override { return GetCount(); }

  bool IsEmpty() const { return m_elements.IsEmpty(); }
  int GetCount() const { return m_elements.GetCount(); }
  // Empties the list only: nothing is unmarked and the inner box stays.
  void Init();
  // Unmarks every element and forgets the inner box.
  void Clear();
  // Marks the element and puts it at the head; with withGroup a multi-record box's inner boxes
  // go in first. Elements that cannot be selected are left out.
  void AddElement(CZTElement* element, bool withGroup);
  void AddElements(const CZTElementList& elements, bool withGroup);
  // Only an element of the selection is unmarked and taken out, its inner boxes first with withGroup.
  void RemoveElement(CZTElement* element, bool withGroup);
  bool IsSelect(const CZTElement* element) const { return element && m_elements.Contains(element); }
  bool IsSelect(const vlx::XObj* object) const;
  // Every object of the iterator is selected; false for an empty one.
  bool IsSelect(XIterator* objects) const;
  // Moves the element to the head.
  void SetActiveElement(CZTElement* element, bool withGroup);
  CZTElement* GetActiveElement() const { return m_elements.GetHead(); }
  bool IsActiveElement(const CZTElement* element) const { return element && element == GetActiveElement(); }
  // The active box as the selection type names it: the active element (types 0, 1, 4) or the box
  // of the active field (type 2).
  CZTBox* GetActiveBox() const;
  // The active box, else the only selected box.
  CZTBox* GetHotBox() const;
  const CZTElementList& GetSelectionList() const { return m_elements; }
  void GetSelList(CZTElementList& list) const;
  bool IsShowSelection() const { return true; }
  bool IsElementSelected(int type) const;
  bool IsGroupSelectedForBox(CZTBox* box) const;
  void SelectGroupForBox(CZTBox* box);
  // The objects of the inner boxes of the selected multi-record box of a position.
  bool GetInnerMRB(XChPosition* position, CXObjList& list) const;
  // A rebuild that needs a new initialisation, or a new layout with lines or fields selected.
  bool IsNeedSave(CViewUpdateInfo* info) const;

  // Queries over any list and over the selection's own.
  static bool IsPositions(const CZTElementList& list);
  static bool IsConnectors(const CZTElementList& list);
  static bool IsAuxLines(const CZTElementList& list);
  static bool IsDrawing(const CZTElementList& list);
  static bool IsFreeLines(const CZTElementList& list);
  static bool IsFreeBoxes(const CZTElementList& list);
  static bool IsComments(const CZTElementList& list);
  static bool IsOnlyComments(const CZTElementList& list);
  static bool IsLegend(const CZTElementList& list);
  static bool IsLegendItems(const CZTElementList& list);
  static bool AreAllItmsLegends(const CZTElementList& list);
  // Any multi-record box.
  static bool IsMRB(const CZTElementList& list);
  bool IsPositions() const { return IsPositions(m_elements); }
  bool IsConnectors() const { return IsConnectors(m_elements); }
  bool IsAuxLines() const { return IsAuxLines(m_elements); }
  bool IsDrawing() const { return IsDrawing(m_elements); }
  bool IsFreeLines() const { return IsFreeLines(m_elements); }
  bool IsFreeBoxes() const { return IsFreeBoxes(m_elements); }
  bool IsComments() const { return IsComments(m_elements); }
  bool IsOnlyComments() const { return IsOnlyComments(m_elements); }
  bool IsLegend() const { return IsLegend(m_elements); }
  bool IsLegendItems() const { return IsLegendItems(m_elements); }
  bool AreAllItmsLegends() const { return AreAllItmsLegends(m_elements); }
  bool IsMRB() const { return IsMRB(m_elements); }
  bool HasHiddenObjects() const;
  bool HasShownObjects() const;
  // Selected fields by their data type: text, name, money or amount; date; picture.
  bool HasTextFields() const;
  bool HasDateTimeFields() const;
  bool HasPictureFields() const;
  // Anything selected whose text can be styled: a box, a title or header, a field that is no
  // picture, a free object holding text.
  bool HasTextAnywhere() const;

  bool GetFreeObjects(CZTElementList& list) const;
  bool GetSelected(CZTElementList& list, int type) const;
  bool GetBoxList(CZTBoxList& list) const;
  bool GetBoxList(CXObjList& list) const;
  // The union of the selected elements' rectangles (drawing or selection-mark rectangles); an
  // element that reports no marks adds nothing. Empty when nothing contributes.
  bool GetBoundRect(CDRect& rect, bool freeObjectsOnly, bool drawRects) const;
  bool RemoveComments();

  // The marks of every selected element but the comments, over the chart on a screen; the first
  // element marked is the active one.
  void Render(Gdiplus::Graphics* g, CViewInfo* vi, const CZTChart* chart);

  ESelectionType GetSelectionType() const { return m_type; }
  void SetSelectionType(ESelectionType type) { m_type = type; }
  // What the tools select, which they save and restore: 0 boxes, 1 persons, 2 fields, 3 picture
  // fields. Persons are addressed through their boxes (type 1, which draws no size handles);
  // fields inside their boxes (type 2), so that a hit test still finds the text fields; picture
  // fields as type 3, whose hit tests find the pictures and their handles.
  enum ESelectMode : int { kBoxesMode = 0, kPersonsMode = 1, kFieldsMode = 2, kPictureFieldsMode = 3 };
  int GetSelectMode() const { return m_mode; }
  void SetSelectMode(int mode);
  // The inner box chosen inside a selected multi-record box.
  CZTMRBInnerBox* GetMRBInnerBox() const { return m_pMRBInnerBox; }
  void SetMRBInnerBox(CZTMRBInnerBox* inner) { m_pMRBInnerBox = inner; }

private:
  CZTElementList m_elements{false};
  CZTElementList::const_iterator m_position;
  bool m_bIterating = false;
  CZTMRBInnerBox* m_pMRBInnerBox = nullptr;
  ESelectionType m_type = eslElements;
  int m_mode = kBoxesMode;
};
