#pragma once
// The tool of kind 1: it works on the persons that fill the boxes rather than on the boxes. The
// user picks a box to pick its person, walks the boxes with the keys, copies, cuts, pastes and
// deletes the person, and drags it onto another box: moved there, or with Ctrl copied.
#include <memory>

#include "controllers/SecondSelController.h"
#include "platform/ui/DragDrop.h"
#include "vlx/XPtr.h"

class CZTBox;
class XChPerson;
class XChPosition;
class XProject;

// The cursors of a person drag: moved, copied, or landing nowhere.
class CPersonOleDropSource : public COleDropSource {
public:
  static constexpr UINT kMoveCursor = 1031, kCopyCursor = 1032, kNoDropCursor = 1035;
  void GiveFeedback(DROPEFFECT effect) override;
  void DragMoved(DROPEFFECT effect) override { GiveFeedback(effect); }
};

// The person's data for the clipboard and for dragging, under the persons format; none when the
// person belongs to another project or cannot be copied.
std::unique_ptr<COleDataSource> MakePersonDataSource(XChPerson* person, XProject* project);
// The person of the box's position; null without one.
XPtr<XChPerson> PersonOfBox(const CZTBox* box);

class CPersonsController : public CSecondSelController {
public:
  static constexpr int kKind = 1;
  static constexpr UINT kContextMenu = 243, kPersonCursor = 289;

  int GetControllerKind() const override { return kKind; }
  void OnActivate() override;
  void OnDeactivate(int nextKind) override;
  bool OnSetCursor(CWnd* window, UINT hitTest) override;
  bool CanSelectAll() const override { return false; }
  bool CanPaste() const override;
  bool CanDelete() const override;
  bool Copy() override;
  void Paste() override;
  void Delete(bool askedByUser) override;
  // A drop of this tool's own move-drag on another box of its view takes the person from the
  // source box in the same step.
  bool OnDrop(COleDataObject* data, const CPoint* point, bool drop) override;
  UINT GetContextMenuId() const override { return kContextMenu; }
  bool IsDragging() const override { return m_bDragging; }
  CZTElement* GetDragState() const override;

  // The end of a move-drag that no drop of this tool took: the source position loses its person
  // when the mouse is over this view and not over the source box.
  static bool VacateSourcePosition(XChPosition* position, CZentaraView* view);

protected:
  bool BeginDrag(CPoint point) override;
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

private:
  // The box becomes active with the selection cleared.
  void Activate(CZTBox* box);
  // The box the key leads to from the active box; null for a key that does not walk.
  CZTBox* BoxOfKey(CZTBox* active, UINT key) const;
  // The view's active box when it shows a person.
  XPtr<XChPerson> ActivePerson() const;

  bool m_bDragging = false;
  // The box a person drag runs from, and its position, which outlives a rebuilt chart.
  CZTBox* m_dragBox = nullptr;
  XPtr<XChPosition> m_dragPosition;
};
