#include "panels/tooltips/HtmlProfileTooltip.h"

CHtmlToolTipCtrl::CHtmlToolTipCtrl(CHtmlProfileToolTip& owner, XProject* project) : m_owner(owner) { SetProject(project); }

bool CHtmlToolTipCtrl::ShowProfile(XChProfile* profile) {
  m_profile = XPtr<XChProfile>(profile);
  if (m_loadPending) return false;
  const CString address = PageAddressOf(profile);
  if (address.IsEmpty()) {
    ClearPieces();
    m_address.Empty();
    m_parsed = false;
    SetDocumentText(CString());
    return false;
  }
  if (address == m_address) return false;
  m_address = address;
  m_parsed = false;
  Load();
  return true;
}

void CHtmlToolTipCtrl::OnNavigateComplete2(const CString&) {
  if (!m_loadPending) return;
  m_loadPending = false;
  ReadPage();
  SetPosition(m_owner.GetXPosition());
}

CHtmlProfileToolTip::CHtmlProfileToolTip() = default;

CHtmlProfileToolTip::~CHtmlProfileToolTip() = default;

bool CHtmlProfileToolTip::CreateHtmlView(CWnd* parent, bool) {
  if (!parent) return false;
  if (!m_project || m_view) return true;
  auto view = std::make_unique<CHtmlToolTipCtrl>(*this, m_project.get());
  if (!view->Create(parent, CRect(), kViewId)) return false;
  m_view = std::move(view);
  return true;
}

bool CHtmlProfileToolTip::InitTooltip(CWnd* window) {
  if (!CZTBaseTooltip::InitTooltip(window)) return false;
  if (!CreateHtmlView(window, true)) return false;
  SetProfile(m_profile.get());
  return true;
}

void CHtmlProfileToolTip::SetProfile(XChProfile* profile) {
  CProfileTooltip::SetProfile(profile);
  if (m_view) m_view->ShowProfile(profile);
}

void CHtmlProfileToolTip::SetBox(CZTBox* box) {
  CProfileTooltip::SetBox(box);
  if (m_view) m_view->SetPosition(m_position.get());
}

void CHtmlProfileToolTip::SetXProject(XProject* project) {
  CProfileTooltip::SetXProject(project);
  if (m_view && project) m_view->SetProject(project);
}

void CHtmlProfileToolTip::OnHideTooltip() {
  CProfileTooltip::OnHideTooltip();
  if (m_view && m_view->GetSafeHwnd()) m_view->ShowWindow(SW_HIDE);
}

void CHtmlProfileToolTip::renderContent(const CRect& rect) {
  if (!m_view || !m_view->GetSafeHwnd()) return;
  m_view->ShowWindow(SW_SHOW);
  m_view->MoveWindow(rect.left + 1, rect.top + 1, rect.Width() - 2, rect.Height() - 2);
}

void CHtmlProfileToolTip::getContentSize(CSize& size) {
  size = m_size = CSize(0, 0);
  if (!m_view || m_view->GetAddress().IsEmpty() || m_view->GetPieceCount() == 0) return;
  m_view->SetPosition(m_position.get());
  size = m_size = m_view->GetDocumentSize();
  m_view->MoveWindow(1, 1, size.cx, size.cy);
}

CSize CHtmlProfileToolTip::GetTooltipOffset() const { return CenteredOffset(m_size.cy); }
