#include "dialogs/items/Tooltips.h"

namespace {
constexpr int kTipLength = 80;
}

CString TooltipPart(const CString& stored) {
  CString text = stored;
  if (const int lastBreak = text.ReverseFind(u'\n'); lastBreak >= 0) text = text.Mid(lastBreak + 1);
  return text.GetLength() > kTipLength ? text.Left(kTipLength) : text;
}
