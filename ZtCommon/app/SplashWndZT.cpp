#include "app/SplashWndZT.h"

#include <QImage>
#include <QString>

#include "ZtCommon/ZentaraBaseApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

namespace {
constexpr BYTE kDraftQuality = 1;
}  // namespace

const WCHAR* const SECSplashWndZT::kNotice = u"\u00A9 Velmora 2007-2026. All rights reserved.";

SECSplashWndZT::SECSplashWndZT(const CString& picture, UINT displayTime, BOOL stayOnTop, BOOL closeByTimer)
    : SECSplashWnd(0, displayTime, stayOnTop, closeByTimer), m_strPicture(picture) {}

SECSplashWndZT::~SECSplashWndZT() {
  if (auto* app = dynamic_cast<CZentaraBaseApp*>(AfxGetApp()); app && app->m_pSplashWnd == this)
    app->m_pSplashWnd = nullptr;
}

BOOL SECSplashWndZT::Create(CWnd* parent, DWORD style) {
  if (m_nBitmapID) return SECSplashWnd::Create(parent, style);
  // An installation without a splash picture shows none, and asks for no file without a name.
  if (m_strPicture.IsEmpty()) return FALSE;
  const QImage picture(QString::fromUtf16(m_strPicture.GetString()));
  if (picture.isNull() || !m_bitmap.CreateFromPixels(picture)) return FALSE;
  return CreateForPicture(parent, style);
}

void SECSplashWndZT::DrawText(CDC& dc, const CRect& rect) {
  LOGFONT look{};
  look.lfHeight = -10;
  look.lfWeight = FW_NORMAL;
  look.lfQuality = kDraftQuality;
  std::char_traits<WCHAR>::copy(look.lfFaceName, u"Verdana", 8);
  CFont font;
  font.CreateFontIndirect(&look);
  CFont* previous = dc.SelectObject(&font);
  dc.SetTextColor(RGB(84, 82, 79));
  dc.SetBkMode(TRANSPARENT);
  const UINT align = dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
  const CString notice(kNotice);
  dc.TextOut((rect.left + rect.right) / 2, rect.bottom - 10, notice.GetString(), notice.GetLength());
  dc.SetTextAlign(align);
  dc.SelectObject(previous);
}
