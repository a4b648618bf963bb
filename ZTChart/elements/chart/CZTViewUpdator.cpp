#include "ZTChart/elements/chart/CZTViewUpdator.h"

#include "ZTChart/elements/chart/IElementView.h"

CZTViewUpdator::CZTViewUpdator(IElementView* view) : m_pView(view) {
  if (!view || view->GetLockOffscreen()) return;
  view->SetLockOffscreen(true);
  view->SetActiveViewUpdator(this);
  m_bActive = true;
}

void CZTViewUpdator::Update() {
  if (!m_bActive || m_bAborted) return;
  m_bActive = false;
  m_pView->SetLockOffscreen(false);
  if (!m_bLocked) m_pView->RedrawAfterUpdate();
  m_pView->SetActiveViewUpdator(nullptr);
}
