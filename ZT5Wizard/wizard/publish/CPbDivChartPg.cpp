#include "wizard/publish/CPbDivChartPg.h"

#include <initializer_list>
#include <iterator>
#include <string>

#include <QWidget>

#include "PubKit/CPubDocStructure.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/ZTFileDialog.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "publish/settings/CPublishDivideChartWA.h"
#include "publish/settings/PublishSelection.h"
#include "wizard/publish/COfficePreview.h"

namespace {

constexpr UINT IDS_NO_SUBCHARTS = 4599, IDS_TEMPLATE_FILTER = 4600, IDS_TEMPLATE_TITLE = 4601;

constexpr DLGITEMTEMPLATE kPbDivChartPgItems[] = {
    {EDlgItemKind::Text, CPbDivChartPg::IDC_NARRATIVE, u"Narrative", 4, 4, 392, 14, 0},
    {EDlgItemKind::Button, CPbDivChartPg::IDC_USE_TEMPLATE, u"Use &PowerPoint Template", 4, 22, 110, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Edit, CPbDivChartPg::IDC_TEMPLATE, u"", 118, 20, 216, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, CPbDivChartPg::IDC_BROWSE, u"Bro&wse...", 338, 20, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, CPbDivChartPg::IDC_TAB_PLACE, u"Tab wnd placeholder", 4, 38, 392, 188, 0},
};
constexpr DLGTEMPLATE kPbDivChartPgTemplate = {CPbDivChartPg::IDD, u"Publishing Options Wizard", WS_CHILD | DS_CONTROL, 400, 230,
                                   u"MS Shell Dlg", 8, kPbDivChartPgItems, std::size(kPbDivChartPgItems)};

CString DivideText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPbDivChartPg, CXWizardPage)
ON_BN_CLICKED(CPbDivChartPg::IDC_USE_TEMPLATE, OnUseTemplate)
ON_BN_CLICKED(CPbDivChartPg::IDC_BROWSE, OnBrowse)
ON_MESSAGE(CPbDivChartPg::UM_NO_SUBCHARTS, OnNoSubcharts)
END_MESSAGE_MAP()

CPbDivChartPg::CPbDivChartPg(CPublishManager* manager, CPublishDivideChartWA* action)
    : CXWizardPage(kPbDivChartPgTemplate), m_publish(manager), m_divide(action), m_pids(manager), m_target(manager->GetTarget()),
      m_selection(manager, action, this) {
  // A viewer file and a site have no book pages.
  const bool book = m_target != kTargetViewer && m_target != kTargetHtml;
  if (book) {
    m_cover = std::make_unique<CPbCoverPage>(manager, this);
    m_contentsTab = std::make_unique<CPbContentPage>(manager, this);
    m_index = std::make_unique<CPbChartIndex>(manager, this);
    m_tabs.AddPage(m_cover.get());
    m_tabs.AddPage(m_contentsTab.get());
  }
  m_tabs.AddPage(&m_selection);
  if (book) m_tabs.AddPage(m_index.get());
  m_selection.SetOnChange([this] { EnableNext(m_selection.AnySubchartIncluded()); });
  if (m_target == kTargetHtml) {
    m_htmlIndex = std::make_unique<CPbHTMLIndexPage>(manager);
    m_tabs.AddPage(m_htmlIndex.get());
  }
}

bool CPbDivChartPg::AnySubchartIncluded() {
  CPubDocStructure job(m_publish->GetXProject());
  job.SetPidManager(&m_pids);
  job.Load();
  return IsAnySubchartIncluded(job);
}

BOOL CPbDivChartPg::OnInitDialog() {
  CXWizardPage::OnInitDialog();
  const bool powerPoint = m_target == kTargetPowerPoint;
  CString path;
  {
    CPubDocStructure job(m_publish->GetXProject());
    job.SetPidManager(&m_pids);
    job.Load();
    job.GetPptTemplatePath(path);
  }
  GetDlgItem(IDC_TEMPLATE)->SetWindowText(path);
  auto* use = static_cast<CButton*>(GetDlgItem(IDC_USE_TEMPLATE));
  use->SetCheck(path.IsEmpty() ? BST_UNCHECKED : BST_CHECKED);
  for (const int id : {int(IDC_USE_TEMPLATE), int(IDC_TEMPLATE), int(IDC_BROWSE)})
    GetDlgItem(id)->ShowWindow(powerPoint ? SW_SHOW : SW_HIDE);
  CWnd* narrative = GetDlgItem(IDC_NARRATIVE);
  CWnd* place = GetDlgItem(IDC_TAB_PLACE);
  // Without the template row the narrative takes its room.
  if (!powerPoint) {
    const QRect text = narrative->GetSafeHwnd()->geometry();
    narrative->GetSafeHwnd()->setGeometry(text.x(), text.y(), text.width(), place->GetSafeHwnd()->y() - text.y());
  }
  place->ShowWindow(SW_HIDE);
  if (m_tabs.Create(this)) m_tabs.GetSafeHwnd()->move(place->GetSafeHwnd()->pos());
  EnableTemplate(use->GetCheck() == BST_CHECKED);
  if (!AnySubchartIncluded()) PostMessage(UM_NO_SUBCHARTS, 0, 0);
  return TRUE;
}

LRESULT CPbDivChartPg::OnNoSubcharts(WPARAM, LPARAM) {
  m_tabs.SetActivePage(m_tabs.GetPageIndex(&m_selection));
  AfxMessageBox(DivideText(IDS_NO_SUBCHARTS), MB_OK | MB_ICONEXCLAMATION);
  return 0;
}

BOOL CPbDivChartPg::OnSetActive() {
  if (!CXWizardPage::OnSetActive()) return FALSE;
  if (IWizardSheet* sheet = getWizardPropSheet()) sheet->DisablePrevStep(true);
  if (CPropertyPage* tab = m_tabs.GetActivePage()) tab->OnSetActive();
  EnableNext(AnySubchartIncluded());
  // Only PowerPoint has controls of its own before the tabs.
  if (m_target != kTargetPowerPoint) FocusTabs();
  return TRUE;
}

void CPbDivChartPg::FocusTabs() {
  QWidget* tabs = m_tabs.GetSafeHwnd();
  if (!tabs) return;
  for (QWidget* next = tabs->nextInFocusChain(); next != tabs; next = next->nextInFocusChain()) {
    if (!tabs->isAncestorOf(next) || !next->isVisibleTo(tabs) || !next->isEnabled()) continue;
    if (next->focusPolicy() & Qt::TabFocus) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void CPbDivChartPg::EnableNext(bool enable) {
  if (IWizardSheet* sheet = getWizardPropSheet()) sheet->DisableNextStep(enable, kStepNext | kStepLast | kStepFinish);
}

void CPbDivChartPg::EnableTemplate(bool enable) {
  GetDlgItem(IDC_TEMPLATE)->EnableWindow(enable);
  GetDlgItem(IDC_BROWSE)->EnableWindow(enable);
  for (CPbDivisionTab* tab : std::initializer_list<CPbDivisionTab*>{m_cover.get(), m_contentsTab.get(), m_index.get()})
    if (tab) tab->EnableFont();
}

bool CPbDivChartPg::UsesTemplate() const {
  CWnd* use = m_target == kTargetPowerPoint && GetSafeHwnd() ? GetDlgItem(IDC_USE_TEMPLATE) : nullptr;
  return use && CButton(use->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CPbDivChartPg::OnUseTemplate() {
  auto* use = static_cast<CButton*>(GetDlgItem(IDC_USE_TEMPLATE));
  bool checked = use->GetCheck() == BST_CHECKED;
  if (checked && GetDlgItem(IDC_TEMPLATE)->GetWindowText().IsEmpty() && !BrowseTemplate()) {
    use->SetCheck(BST_UNCHECKED);
    checked = false;
  }
  EnableTemplate(checked);
}

void CPbDivChartPg::OnBrowse() { BrowseTemplate(); }

bool CPbDivChartPg::BrowseTemplate() {
  const CString start = GetDlgItem(IDC_TEMPLATE)->GetWindowText();
  std::u16string file(start.GetString());
  file.resize(4096, u'\0');
  const CString title = DivideText(IDS_TEMPLATE_TITLE), filter = DivideText(IDS_TEMPLATE_FILTER);
  XOFN request{};
  request.hwndOwner = this;
  request.lpstrTitle = title;
  request.lpstrFilter = filter;
  request.lpstrFile = file.data();
  request.nMaxFile = DWORD(file.size());
  request.nFilterIndex = 1;
  // The PowerPoint publisher shows each template the user points at.
  COfficePreview preview(CPublishManager::GetTargetDllName(kTargetPowerPoint));
  if (preview.IsAvailable()) {
    request.nKind |= ZTFD_PREVIEW;
    request.pPreview = &preview;
  }
  if (!CommonGetOpenFileName(&request)) return false;
  GetDlgItem(IDC_TEMPLATE)->SetWindowText(CString(file.c_str()));
  return true;
}

void CPbDivChartPg::SetInstruction(const CString& text) { GetDlgItem(IDC_NARRATIVE)->SetWindowText(text); }

// The tabs store their choices; the step then works on what they stored.
bool CPbDivChartPg::SaveData(bool) {
  if (CPropertyPage* tab = m_tabs.GetActivePage(); tab && !tab->OnKillActive()) return false;
  if (m_cover && m_cover->GetSafeHwnd()) m_cover->StoreText();
  {
    CPubDocStructure job(m_publish->GetXProject());
    job.SetPidManager(&m_pids);
    job.Load();
    const bool used = static_cast<CButton*>(GetDlgItem(IDC_USE_TEMPLATE))->GetCheck() == BST_CHECKED;
    job.SetPptTemplatePath(used ? GetDlgItem(IDC_TEMPLATE)->GetWindowText() : CString());
    job.Save();
  }
  if (m_divide) m_divide->Load();
  return true;
}
