#include "ZTViewCtrl/MenuBar.h"

#include "ZTViewCtrl/ZTDockContext.h"

SECMDIMenuBarZT::SECMDIMenuBarZT() : SECMDIMenuBar(std::make_unique<CZTBmpMgr>()) {}

void SECMDIMenuBarZT::DoPaint(CDC* dc) {
  if (SECGetLook() != ESECLook::Office2003) {
    SECMDIMenuBar::DoPaint(dc);
    return;
  }
  ZTPaintBarBackground(dc, *this, !IsFloating());
  DrawButtons(dc);
}

void SECMDIMenuBarZT::EnableDocking(DWORD dockStyle) {
  if (!m_pDockContext) m_pDockContext = new CZTDockContext(this);
  CControlBar::EnableDocking(dockStyle);
}
