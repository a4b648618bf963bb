#include "panels/profile/XPhotoCtl.h"

#include "panels/profile/XProfile.h"
#include "panels/profile/XProfileAttr.h"
#include "platform/ui/Messages.h"

void CXPhotoCtl::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  CGXControl::Draw(dc, rect, row, col, style);
  auto* profile = dynamic_cast<CXProfile*>(Grid());
  if (CXProfileAttr* attribute = profile ? profile->getAt(int(row)) : nullptr) attribute->userDraw(dc, rect, &style, Grid());
}

BOOL CXPhotoCtl::KeyPressed(UINT message, UINT key, UINT, UINT) {
  if (message != WM_CHAR || key != u' ' || !Grid()) return FALSE;
  Grid()->GridWnd()->PostMessage(CXProfile::UM_PHOTOCTLEDIT);
  return TRUE;
}
