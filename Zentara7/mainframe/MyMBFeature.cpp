#include "mainframe/MyMBFeature.h"

#include <QMenu>

#include "platform/gdi/CDC.h"

CMyMBFeature::CMyMBFeature()
    : m_pHelper(g_fnCreateIChartStyleHelper(this, kFirstStyle, kFirstAssistantStyle, kFirstSpecialStyle)) {}

CMyMBFeature::~CMyMBFeature() = default;

void CMyMBFeature::SetChartStylesMenu(CMenu* menu) {
  m_pChartStyles = menu;
  if (!menu || !m_pHelper) return;
  for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
    const UINT breaks = i > 0 && i % kRowsPerColumn == 0 ? MF_MENUBARBREAK : 0;
    menu->ModifyMenu(UINT(i), MF_BYPOSITION | MF_OWNERDRAW | breaks, menu->GetMenuItemID(i), nullptr);
  }
}

CString CMyMBFeature::GetStatusText(UINT id) const {
  int style = -1;
  CString name;
  if (!m_pHelper || id < kFirstStyle || id > kLastStyle || !m_pHelper->GetItemStyle(style, id, &name) ||
      name.IsEmpty())
    return CString();
  CString text(u"Change the arrangement for the currently selected boxes to %s");
  text.Replace(u"%s", name.GetString());
  return text;
}

bool CMyMBFeature::GetItemArrangement(UINT id, int& style) const {
  return m_pHelper && m_pHelper->GetItemStyle(style, id, nullptr);
}

BOOL CMyMBFeature::OnDrawItem(int controlId, DRAWITEMSTRUCT* item) {
  if (m_pHelper && m_pChartStyles && item->CtlType == ODT_MENU && item->hwndItem == m_pChartStyles->GetQMenu()) {
    m_pHelper->DrawItem(item);
    return TRUE;
  }
  return CZTMenuBarFeature::OnDrawItem(controlId, item);
}

void CMyMBFeature::OnMeasureItem(MEASUREITEMSTRUCT* item) {
  if (!m_pHelper || item->CtlType != ODT_MENU || item->itemID < kFirstStyle || item->itemID > kLastStyle + 1) {
    CZTMenuBarFeature::OnMeasureItem(item);
    return;
  }
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  m_pHelper->MeasureItem(item, &screen);
}
