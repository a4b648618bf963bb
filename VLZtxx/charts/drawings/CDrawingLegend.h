#pragma once
// The content of a legend drawing: an ordered list of entries. It is edited through a working
// copy (a child legend) whose changes leave no undo records until they are committed.
#include <list>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"
#include "vlx/XChDrawing.h"

namespace vlx {

class CDrawing;
class CDrawingLegendItem;

class CDrawingLegend : public XChDrawingLegend, public CDataHolded {
public:
  static constexpr LONG kClassId = kLegendClass;
  static constexpr LONG kCountValue = 26;
  // The most entries a legend holds: a stored count beyond it is refused, never allocated.
  static constexpr LONG kMaxItems = 4096;

  using CDataHolded::CDataHolded;
  ~CDrawingLegend() override;

  // XChDrawingLegend
  bool BeginEdit(XChDrawingLegend** copy) override;
  bool CancelEdit(XChDrawingLegend* copy) override;
  bool CommitEdit(XChDrawingLegend* copy) override;
  void EnumItems(XIterator** items) override { EnumRelated(kLegendItemClass, items); }
  bool AddItem(XChDrawingLegendItem** item) override;
  bool RemoveItem(XChDrawingLegendItem* item) override;
  bool GetItem(LONG id, XChDrawingLegendItem** item) override;

  // The data object
  LONG GetClassId() override { return kClassId; }
  bool HasName() override { return false; }
  CString GetName() override { return u"--DrawingLegend--"; }
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;

  bool IsWorkingCopy() const;
  // The drawing that shows the legend (the copy's too), or null.
  CDrawing* Drawing() const;
  // Changes of a working copy (and making and dropping one) run with undo recording paused, in
  // an update of their own.
  class CEditScope {
  public:
    explicit CEditScope(const CDrawingLegend& legend, bool always = false);
    ~CEditScope();
    CEditScope(const CEditScope&) = delete;
    CEditScope& operator=(const CEditScope&) = delete;

  private:
    XProject* m_project = nullptr;
    bool m_paused = false;
  };

private:
  CDataUnknown* makeItem();
  void copyItemsOf(CDrawingLegend& source);
  void deleteItems();
  void renumber();
  void move(LONG valueId, CDataUnknown* item, CDataUnknown* target);
  CDataUnknown* find(LONG key) const;
  void notifyDrawing();

  std::list<CDataUnknown*> m_items;  // counted
  XPtr<CDrawingLegend> m_copy;
};

}  // namespace vlx
