#pragma once
// The chart's page settings as the margins control reads and changes them; inches.
#include "ZTViewCtrl/PgMarginsCtl.h"

class CPageSettings;

class CMrgSettingsImp : public IMarginsCtrlIface {
public:
  CMrgSettingsImp() = default;
  explicit CMrgSettingsImp(CPageSettings* settings) : m_pSettings(settings) {}
  CMrgSettingsImp(const CMrgSettingsImp&) = default;

  void getPgSize(CDSize& size) override;
  void getMinMargins(CDRect& margins) override;
  // A third of the page width left and right, of its height top and bottom.
  void getMaxMargins(CDRect& margins) override;
  // The printer's minimum while they are to be used, else the margins.
  void getMargins(CDRect& margins) override;
  double getHdr() override { return 0.0; }
  double getFtr() override { return 0.0; }
  void setMargins(const CDRect& margins) override;
  bool isUseMinMargins() override { return m_bUseMinMargins; }
  // Turned on, the printer's minimum becomes the margins.
  void setUseMinMargins(bool use) override;

private:
  CPageSettings* m_pSettings = nullptr;
  bool m_bUseMinMargins = false;
};
