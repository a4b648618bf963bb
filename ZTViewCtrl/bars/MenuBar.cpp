#include "ZTViewCtrl/MenuBar.h"

#include "ZTViewCtrl/BarDockContext.h"

SECMDIMenuBarZT::SECMDIMenuBarZT() : SECMDIMenuBar(std::make_unique<CZTBmpMgr>()) {}

void SECMDIMenuBarZT::DoPaint(CDC* dc) {
  if (SECGetLook() != ESECLook::Office2003) {
    SECMDIMenuBar::DoPaint(dc);
    return;
  }
  ZTPaintBarBackground(dc, *this, !IsFloating());
  DrawButtons(dc);
}

CDockContext* SECMDIMenuBarZT::NewDockContext() { return NewZTDockContext(this); }
