#include "panels/profile/ProfileTabCtl.h"

#include <algorithm>

#include "panels/profile/CellFrame.h"
#include "panels/profile/StandardProfileControl.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

CProfileTabCtl::CProfileTabCtl() = default;

// The tabs' windows go before the window that holds them, from the last to the first.
CProfileTabCtl::~CProfileTabCtl() {
  while (!m_tabs.empty()) m_tabs.pop_back();
  DestroyWindow();
}

BOOL CProfileTabCtl::Create(CWnd* parent) {
  if (!SECTabWnd::Create(parent, WS_CHILD | WS_VISIBLE, kId)) return FALSE;
  SetTabStyle(kTabsOnTop);
  return TRUE;
}

CStandardProfileControl* CProfileTabCtl::GetTab(int index) const {
  return index >= 0 && size_t(index) < m_tabs.size() ? m_tabs[size_t(index)].get() : nullptr;
}

CString CProfileTabCtl::GetTabLabel(int index) const {
  SECTabControl* strip = GetTabControl();
  return strip && index >= 0 && index < strip->GetTabCount() ? strip->GetTab(index).m_csLabel : CString();
}

int CProfileTabCtl::GetActiveTabIndex() const { return GetTabControl() ? GetTabControl()->GetActiveTab() : -1; }

void CProfileTabCtl::Want(CStandardProfileControl& tab) {
  m_wantedHeight = std::max(m_wantedHeight, tab.GetHeight() + GetTabStripHeight());
  m_wantedWidth = std::max(m_wantedWidth, tab.GetWidth());
}

void CProfileTabCtl::SetProfile(XChProfile* profile) {
  m_profile = XPtr<XChProfile>(profile);
  if (!profile) {
    for (const auto& tab : m_tabs) tab->SetProfile(nullptr);
    return;
  }
  m_wantedHeight = m_wantedWidth = 0;
  std::vector<XPtr<XChProfile>> parts;
  XPtr<XIterator> listed;
  profile->EnumCompositeParts(true, &listed, m_position.get());
  for (XPtr<vlx::XObj> next; listed && listed->GetNext(&next);)
    if (auto* part = dynamic_cast<XChProfile*>(next.get())) parts.emplace_back(part);
  for (size_t i = 0; i < parts.size(); ++i) {
    auto* named = dynamic_cast<XObject*>(parts[i].get());
    const CString name = named ? named->GetName() : CString();
    if (i < m_tabs.size()) {
      GetTabControl()->GetTab(int(i)).m_csLabel = name;
      GetTabControl()->RecalcLayout();
      GetTabControl()->Invalidate();
    } else {
      auto tab = std::make_unique<CStandardProfileControl>();
      if (!tab->Create(this)) break;
      AddTab(tab.get(), name.GetString());
      m_tabs.push_back(std::move(tab));
    }
    CStandardProfileControl& tab = *m_tabs[i];
    tab.SetProject(m_project.get());
    tab.SetPosition(m_position.get());
    tab.SetApp(m_app);
    tab.SetTextStyle(m_textStyle);
    tab.SetBoxStyle(m_boxStyle);
    tab.SetProfile(parts[i].get());
    Want(tab);
  }
  while (m_tabs.size() > parts.size()) {
    RemoveTab(m_tabs.back().get());
    m_tabs.pop_back();
  }
  if (!m_tabs.empty()) ActivateTab(0);
}

void CProfileTabCtl::SetPosition(XChPosition* position) {
  m_position = XPtr<XChPosition>(position);
  for (const auto& tab : m_tabs) tab->SetPosition(position);
  for (const auto& tab : m_tabs) Want(*tab);
}

void CProfileTabCtl::SetProject(XProject* project) {
  m_project = XPtr<XProject>(project);
  for (const auto& tab : m_tabs) tab->SetProject(project);
}

void CProfileTabCtl::SetApp(XChartApp* app) {
  m_app = app;
  for (const auto& tab : m_tabs) tab->SetApp(app);
}

void CProfileTabCtl::CommitEdit() {
  for (const auto& tab : m_tabs) tab->CommitEdit();
}

void CProfileTabCtl::ResetCurrentCell() {
  for (const auto& tab : m_tabs) tab->ResetCurrentCell();
}

void CProfileTabCtl::Place(const CRect& cell) {
  MoveWindow(CCellFrame::Inside(cell, m_boxStyle), FALSE);
  ShowWindow(SW_SHOW);
  RecalcLayout();
}

void CProfileTabCtl::RecalcLayout() {
  SECTabWnd::RecalcLayout();
  CWnd* active = nullptr;
  if (GetActiveTab(active))
    if (auto* tab = dynamic_cast<CStandardProfileControl*>(active)) tab->FitToWindow();
}

void CProfileTabCtl::Draw(CDC* dc, const RECT& rect) {
  CCellFrame::Draw(dc, CRect(rect), m_boxStyle);
  Place(CRect(rect));
}
