#include "ZTViewCtrl/FontFaceNameHelper.h"

#include "ZTChart/text/FontEnumerator.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Controls.h"

CBitmap CFontFaceNameHelper::m_bmTTFont;

namespace {

constexpr int kTextLeft = 16, kMarkTop = 2;

// Each face once: the enumerator lists a face once per character set and marks its first entry.
template <class List>
void Fill(List& list) {
  const CFontEnumerator& fonts = CFontEnumerator::GetFontEnumerator();
  for (int i = 0; i < fonts.GetFontCount(); ++i) {
    const CEnumFontInfo* font = fonts.GetFontInfo(i);
    if (!font->IsFirstOfFace()) continue;
    list.SetItemData(list.AddString(font->GetFace().GetString()), DWORD_PTR(i));
  }
}

}  // namespace

void CFontFaceNameHelper::FillListBox(CListBox& list) { Fill(list); }

void CFontFaceNameHelper::FillComboBox(CComboBox& combo) { Fill(combo); }

void CFontFaceNameHelper::DrawItemComboBox(CComboBox& combo, const DRAWITEMSTRUCT* item) {
  if (!item || !item->hDC || int(item->itemID) < 0) return;
  if (m_bmTTFont.Pixels().isNull()) m_bmTTFont.LoadBitmap(IDB_TRUETYPE);
  CDC* dc = item->hDC;
  const bool selected = item->itemState & ODS_SELECTED;
  const CRect rect(item->rcItem);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  dc->FillSolidRect(&rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const CEnumFontInfo* font = CFontEnumerator::GetFontEnumerator().GetFontInfo(int(item->itemData));
  if (font && font->GetFontType() == CEnumFontInfo::TrueType)
    DrawTransparentBitmap(dc, &m_bmTTFont, rect.left, rect.top + kMarkTop, RGB(255, 255, 255));
  CString name;
  combo.GetLBText(int(item->itemID), name);
  const CSize size = dc->GetTextExtent(name.GetString(), name.GetLength());
  dc->TextOut(rect.left + kTextLeft, rect.top + (rect.Height() - size.cy) / 2, name.GetString(), name.GetLength());
}
