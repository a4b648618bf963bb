#pragma once
// The tool of kind 6: the select tool kept inside one multi-record box while the user works on
// its records. A click picks a record (Shift or Ctrl add or take it away), a click on a picked
// record's text edits it, a drag reorders the records inside the box, and a click anywhere else
// leaves the tool. Deleting a record deletes its position and, unless Ctrl is held, the persons
// left without one.
#include "controllers/SelectController.h"
#include "vlx/XPtr.h"

class CZTBox;
class XChFieldDef;
class XChPosition;

class CMRBChildBoxController : public CSelectController {
public:
  static constexpr int kKind = 6;
  static constexpr UINT kContextMenu = 773;

  int GetControllerKind() const override { return kKind; }
  bool OnSetCursor(CWnd* window, UINT hitTest) override;
  bool CanCopy() const override { return !IsSelectionEmpty(); }
  bool CanDelete() const override { return !IsSelectionEmpty(); }
  bool CanPaste() const override { return false; }
  bool Copy() override;
  void Delete(bool askedByUser) override;
  void OnActivate() override;
  void OnDeactivate(int nextKind) override;
  // Only drags that started in this view, and none while the chart is locked.
  DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
  bool OnDrop(COleDataObject* data, const CPoint* point, bool drop) override;
  bool DragOverBox(DROPEFFECT effect) override;
  UINT GetContextMenuId() const override { return kContextMenu; }
  void CollapseBox(CZTElement* element, bool collapse) override;

  // The property agent: nothing while the chart is locked or nothing is picked; text kinds also
  // go to the field definitions the picked records show, in the same step.
  bool setXProp(XProperty* property, LONG mask) override;
  // The select tool's properties, then those of the field definitions the picked records show.
  void GetProps(LONG variant, IXPropAnalyzer* receiver, IXPropSelector* selector) override;
  // A list that takes the box out of its multi-record layout ends the record editing.
  bool setStdPropList(CStdPropList* list, EApplyMode mode) override;

  // The multi-record box, found again by its position; null when the chart no longer shows it.
  CZTBox* GetMultiRecordBox() const;

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT, CPoint) {}
  void OnKeyDown(UINT key, UINT repeat, UINT flags) { CZTController::OnKeyDown(key, repeat, flags); }
  DECLARE_MESSAGE_MAP()

private:
  // The press on a record of the box.
  void PressRecord(CZTBox* record, const CHitTestInfo& hit, UINT flags, CPoint point);
  // Drags the picked records from the record under the press; a drag that moved something ends
  // the record editing.
  void DragRecords(CZTBox* record, CPoint point);
  // The record under the client point when the hit lies in this box; box tells whether it does.
  CZTBox* RecordAt(CPoint point, bool& box) const;
  // The selected records' positions moved next to the target's as the drop action says; the box
  // is found again afterwards.
  bool MoveRecords(XChPosition* target, int action, bool multiRecord);
  // Leaves the tool for the select tool without picking the box again.
  void ReturnToSelection();
  // The positions of the selected boxes.
  std::vector<XChPosition*> SelectedPositions() const;
  // The field definitions the selected records show, each once.
  std::vector<XPtr<XChFieldDef>> ShownFieldDefs() const;
  // Remembers the box (an inner box's head) and marks it as having its records edited.
  void Remember(CZTBox* box);

  bool m_bReselect = true;
  // A drop of the running drag put the records in another order within the box.
  bool m_bReordered = false;
  XPtr<XChPosition> m_position;
  // The record a drag of this tool started from, while it runs.
  CZTBox* m_dragStart = nullptr;
};
