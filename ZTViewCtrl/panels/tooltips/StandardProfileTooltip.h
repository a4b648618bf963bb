#pragma once
// The profile tooltip that shows a box's profile in a live profile grid inside the bubble.
#include <memory>

#include "panels/tooltips/ProfileTooltip.h"

class CProfileCtl;

class CStandardProfileTooltip : public CProfileTooltip {
public:
  static constexpr UINT kGridId = 13022;

  CStandardProfileTooltip();
  ~CStandardProfileTooltip() override;

  // A profile without items has nothing to show.
  bool canDisplayToolTip() override;
  bool InitTooltip(CWnd* window) override;
  void SetProfile(XChProfile* profile) override;
  void SetBox(CZTBox* box) override;
  void SetXProject(XProject* project) override;
  void OnHideTooltip() override;
  void renderContent(const CRect& rect) override;
  void getContentSize(CSize& size) override;
  CSize GetTooltipOffset() const override;
  void OnDocumentClosed(XProject* project) override;

  CProfileCtl* GetGrid() const { return m_grid.get(); }

private:
  bool CreateGrid(CWnd* parent);

  std::unique_ptr<CProfileCtl> m_grid;
  CSize m_size;
};
