#pragma once
// A chart view's selection as the engine's copy reads it: the view's sub-chart, the selected
// objects (the view's selection unless an iterator is given) and the place and binding of each
// copied drawing. With element positions the drawings are taken where the view's chart shows
// them, as when they stay without the box they are bound to.
#include "vlx/XSelection.h"

class CZTView;

class CSelection : public XSelection, public vlx::CAutoObj {
public:
  explicit CSelection(CZTView* view, XIterator* iterator = nullptr, bool elementPositions = false);
  CSelection(const CSelection&) = default;
  CSelection& operator=(const CSelection&) = default;

  XChSubChart* getSubChart() override;
  XPtr<XIterator> getIterator() override { return XPtr<XIterator>(m_pIterator); }
  // The drawing's horizontal and vertical binding; 0 without a drawing or where it is placed by
  // its element.
  LONG recalcBind(XChDrawing* drawing, bool fromElements) override;
  // The drawing's stored rectangle; by its element, a free object of the view's chart is moved
  // from its binding's place to the chart's.
  CDRect recalcRect(XChDrawing* drawing, bool fromElements) override;
  bool notifyIgnore(vlx::XObj*) override { return true; }

private:
  CZTView* m_pView;
  XIterator* m_pIterator;
  bool m_bElementPositions;
};
