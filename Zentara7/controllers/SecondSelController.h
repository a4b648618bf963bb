#pragma once
// The base of the controllers that select items inside boxes (fields, picture fields, persons):
// a press on an item that may be dragged leaves a pending drag, which the next mouse move starts
// and a release of the left button drops. Both messages then go on to the view's own handling.
#include "controllers/SelController.h"

class CSecondSelController : public CSelController {
public:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool IsDragPending() const { return m_bPending; }

protected:
  // Marks the pressed item for a drag at the next mouse move.
  void SetDragPending(vlx::XObj* item) {
    m_bPending = true;
    m_pPendingItem = item;
  }
  vlx::XObj* GetPendingItem() const { return m_pPendingItem; }
  // Starts the drag of the item under the point (client pixels); the base starts none.
  virtual bool BeginDrag(CPoint) { return false; }

  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

  // The selection mode found when the tool came, given back when it goes.
  int m_savedSelectMode = 0;

private:
  bool m_bPending = false;
  vlx::XObj* m_pPendingItem = nullptr;
};
