#include "panels/tooltips/StandardProfileTooltip.h"

#include "ZTViewCtrl/XChartApp.h"
#include "panels/ProfileCtl.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

CStandardProfileTooltip::CStandardProfileTooltip() = default;

CStandardProfileTooltip::~CStandardProfileTooltip() {
  if (m_grid && m_grid->GetSafeHwnd()) m_grid->DestroyWindow();
}

bool CStandardProfileTooltip::canDisplayToolTip() {
  if (!CProfileTooltip::canDisplayToolTip() || !m_profile) return false;
  XPtr<XIterator> items;
  m_profile->EnumProfileItems(&items);
  XPtr<vlx::XObj> first;
  return items && items->GetNext(&first);
}

bool CStandardProfileTooltip::CreateGrid(CWnd* parent) {
  auto grid = std::make_unique<CProfileCtl>();
  if (!grid->Create(parent, CRect(0, 0, 0, 0), kGridId)) return false;
  grid->m_bFitColumns = true;
  grid->SetProject(m_project.get());
  if (m_project) grid->SetApp(AfxGetChartApp());
  grid->SetProfile(m_profile.get());
  grid->SetPosition(m_position.get());
  m_grid = std::move(grid);
  return true;
}

bool CStandardProfileTooltip::InitTooltip(CWnd* window) {
  if (!m_grid && !CreateGrid(window)) return false;
  m_grid->SetProfile(m_profile.get());
  m_grid->SetPosition(m_position.get());
  return CProfileTooltip::InitTooltip(window);
}

void CStandardProfileTooltip::SetProfile(XChProfile* profile) {
  CProfileTooltip::SetProfile(profile);
  if (m_grid) m_grid->SetProfile(profile);
}

void CStandardProfileTooltip::SetBox(CZTBox* box) {
  CProfileTooltip::SetBox(box);
  if (m_grid) m_grid->SetPosition(m_position.get());
}

void CStandardProfileTooltip::SetXProject(XProject* project) {
  CProfileTooltip::SetXProject(project);
  if (!project) SetBox(nullptr);
  if (!m_grid) return;
  m_grid->SetProject(project);
  if (project) m_grid->SetApp(AfxGetChartApp());
}

void CStandardProfileTooltip::OnHideTooltip() {
  CProfileTooltip::OnHideTooltip();
  if (!m_grid || !m_grid->GetSafeHwnd()) return;
  // A value being typed is kept, not lost with the tooltip; the next showing starts without an editor.
  m_grid->CommitEdit();
  m_grid->CancelEditing();
  m_grid->ShowWindow(SW_HIDE);
  m_grid->MoveWindow(CRect(0, 0, 0, 0), TRUE);
}

void CStandardProfileTooltip::renderContent(const CRect& rect) {
  if (!m_grid || !m_grid->GetSafeHwnd()) return;
  m_grid->MoveWindow(rect, TRUE);
  m_grid->ShowWindow(SW_SHOW);
}

void CStandardProfileTooltip::getContentSize(CSize& size) {
  size = CSize(0, 0);
  if (!m_grid) return;
  m_grid->FitColumnWidths(CProfileCtl::kLabelColumn);
  m_grid->FitColumnWidths(CProfileCtl::kValueColumn);
  size.cx = m_grid->GetColWidth(CProfileCtl::kLabelColumn) + m_grid->GetColWidth(CProfileCtl::kValueColumn);
  for (ROWCOL row = 1; row <= m_grid->GetRowCount(); ++row) size.cy += m_grid->GetRowHeight(row);
  m_size = size;
}

CSize CStandardProfileTooltip::GetTooltipOffset() const { return CenteredOffset(m_size.cy); }

void CStandardProfileTooltip::OnDocumentClosed(XProject* project) {
  if (project && project == m_project.get()) {
    SetBox(nullptr);
    if (m_grid) {
      m_grid->SetPosition(nullptr);
      m_grid->SetProfile(nullptr);
      m_grid->SetProject(nullptr);
    }
  }
  CProfileTooltip::OnDocumentClosed(project);
}
