#pragma once
// The comment of a box in a light-yellow callout with a drop shadow and a pointer at its top-left
// corner.
#include "panels/tooltips/ZTBaseTooltip.h"
#include "platform/CString.h"

class CCommentTooltip : public CZTBaseTooltip {
public:
  CCommentTooltip();
  void getSizeForRendering(CSize& size) override;
  void renderToolTip(CDC* dc, const CRect& rect) override;
  // False when the box has no comment; the first one in its drawings' order is shown.
  bool InitTooltip(CWnd* window) override;
  const CString& GetText() const { return m_text; }

private:
  CString m_text;
};
