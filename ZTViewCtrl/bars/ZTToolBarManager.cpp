#include "ZTViewCtrl/ZTToolBarManager.h"

#include "ZTViewCtrl/CustomToolBar.h"

CZTToolBarManager::CZTToolBarManager(CFrameWnd* frame) : SECToolBarManager(frame) {
  m_pBmpMgr = std::make_shared<CZTBmpMgr>();
  SetToolBarClass([] { return new CZTCustomToolBar; });
}
