#include "dialogs/items/Tooltips.h"

#include <QWidget>

#include "platform/ui/Wnd.h"

namespace {
constexpr int kTipLength = 80;
}

void SetTooltip(CWnd* control, const CString& stored) {
  if (!control || !control->GetSafeHwnd()) return;
  CString text = stored;
  if (const int lastBreak = text.ReverseFind(u'\n'); lastBreak >= 0) text = text.Mid(lastBreak + 1);
  control->GetSafeHwnd()->setToolTip(QString::fromUtf16(text.GetString()).left(kTipLength));
}
