#pragma once
// The tools that insert a table or a legend: each opens its sheet as soon as it becomes current
// and goes back to selecting when the sheet closes. A table is made by the sheet's first apply;
// a legend is made at once, hidden until its sheet confirms it, and removed again on Cancel.
#include <memory>

#include "controllers/NewController.h"

class CZTTransaction;

// Makes the drawing from the tool's list, with nothing else: the sheets that ask for it finish
// the object and choose what the view selects.
class CNewFreeObjectController : public CNewDrawingController {
public:
  bool CreateObject(const CRect& rect) override;

protected:
  UINT GetTitleId() const override { return 0; }
};

class CNewTableController : public CNewFreeObjectController {
public:
  static constexpr int kKind = 27;
  int GetControllerKind() const override { return kKind; }
  int GetFreeObjectKind() const override { return 2; }
  void OnActivate() override;
};

class CNewLegendController : public CNewFreeObjectController {
public:
  static constexpr int kKind = 26;
  CNewLegendController();
  ~CNewLegendController() override;
  int GetControllerKind() const override { return kKind; }
  int GetFreeObjectKind() const override { return 1; }
  void OnActivate() override;
  // The legend is made hidden, inside the step "Insert legend object", which stays open.
  bool CreateObject(const CRect& rect) override;
  // Where a new legend goes, in inches: low on the left of what the view shows of the chart.
  CDRect PlaceNewLegend() const;

private:
  void DropRemovedLegend();

  std::unique_ptr<CZTTransaction> m_insertion;
};
