#pragma once
// The PDF job's paper and margins as the margins control reads and changes them, in inches. A
// margin lies between 0 and a third of the paper across it; the job keeps thousandths of an inch.
#include "ZTViewCtrl/PgMarginsCtl.h"

class IPidMgr;
class XProject;

class CDefaultMargins : public IMarginsCtrlIface {
public:
  CDefaultMargins(XProject* project, IPidMgr* store) : m_project(project), m_store(store) {}

  // Sides in the order left, top, right, bottom.
  double GetMargin(int side);
  // Stored rounded to thousandths of an inch, within the side's range.
  void SetMargin(int side, double inches);
  double GetMaxMargin(int side);

  void getPgSize(CDSize& size) override;
  void getMinMargins(CDRect& margins) override { margins = CDRect(); }
  void getMaxMargins(CDRect& margins) override;
  // Each stored margin, brought into its range and stored back.
  void getMargins(CDRect& margins) override;
  double getHdr() override { return 0.0; }
  double getFtr() override { return 0.0; }
  void setMargins(const CDRect& margins) override;
  bool isUseMinMargins() override { return false; }
  void setUseMinMargins(bool) override {}

private:
  XProject* m_project;
  IPidMgr* m_store;
};
