#include "wizard/profiles/ProfileDlg.h"

#include <algorithm>
#include <iterator>

#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MsgMap.h"
#include "platform/ResModule.h"
#include "vlx/IApplyer.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"
#include "wizard/profiles/CompositeProfDlg.h"
#include "wizard/profiles/HtmlProfDlg.h"
#include "wizard/profiles/StandartProfDlg.h"
#include "wizard/profiles/ProfileHolder.h"

namespace {

constexpr DWORD kTypeRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kProfileItems[] = {
    {EDlgItemKind::Text, -1, u"Edit the standard profile select your own HTML profile or create a composite profile.", 7,
     7, 400, 8, 0},
    {EDlgItemKind::Text, -1, u"Profile &Name:", 7, 24, 60, 8, 0},
    {EDlgItemKind::Edit, CProfileDlg::IDC_NAME, u"", 70, 22, 130, 14, WS_TABSTOP},
    {EDlgItemKind::Button, CProfileDlg::IDC_TYPE_GROUP, u"Profile Type:", 210, 16, 200, 26, BS_GROUPBOX},
    {EDlgItemKind::Button, CProfileDlg::IDC_STANDARD, u"&Standard", 216, 27, 60, 10, kTypeRadio | WS_GROUP},
    {EDlgItemKind::Button, CProfileDlg::IDC_HTML, u"&HTML", 282, 27, 50, 10, kTypeRadio},
    {EDlgItemKind::Button, CProfileDlg::IDC_COMPOSITE, u"&Composite", 338, 27, 60, 10, kTypeRadio},
    {EDlgItemKind::Text, CProfileDlg::IDC_STANDARD_PAGE, u"", 7, 48, 403, 330, 0},
    {EDlgItemKind::Text, CProfileDlg::IDC_HTML_PAGE, u"", 7, 48, 403, 330, 0},
    {EDlgItemKind::Text, CProfileDlg::IDC_COMPOSITE_PAGE, u"", 7, 48, 403, 330, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 306, 384, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 360, 384, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
// Where the dialog's size and place are kept.
constexpr const char16_t* kPlacementSection = u"ProfilePgStg";
constexpr DLGTEMPLATE kProfileTemplate = {CProfileDlg::IDD, u"Profile Settings",
                                          WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 417, 405,
                                          u"MS Shell Dlg", 8, kProfileItems, std::size(kProfileItems)};

CString LoadedText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

int RadioOf(int type) {
  return type == XProfile::kHtml ? CProfileDlg::IDC_HTML
         : type == XProfile::kComposite ? CProfileDlg::IDC_COMPOSITE
                                        : CProfileDlg::IDC_STANDARD;
}

}  // namespace

void CDlgStatic::Attach(CWnd* control) {
  m_control = control;
  if (m_page && m_control) m_page->Create(m_control);
  Size();
}

void CDlgStatic::Size() {
  if (!m_page || !m_control) return;
  CRect client;
  m_control->GetClientRect(&client);
  m_page->Move(&client);
}

BEGIN_MESSAGE_MAP(CProfileDlg, ETSLayoutDialog)
ON_WM_SIZE()
ON_BN_CLICKED(IDC_STANDARD, OnStandard)
ON_BN_CLICKED(IDC_HTML, OnHtml)
ON_BN_CLICKED(IDC_COMPOSITE, OnComposite)
END_MESSAGE_MAP()

CProfileDlg::CProfileDlg(XProfile* profile, XProject* project, CWnd* parent)
    : ETSLayoutDialog(kProfileTemplate, parent, kPlacementSection), m_profile(profile), m_project(project) {
  if (!profile || !project) return;
  m_standardPage = std::make_unique<CStandartProfDlg>(profile, project, nullptr, this);
  m_standard.Host(m_standardPage.get());
  m_htmlPage = std::make_unique<CHtmlProfDlg>(profile, project, nullptr, this);
  m_html.Host(m_htmlPage.get());
  m_compositePage = std::make_unique<CCompositeProfDlg>(profile, project, nullptr, this);
  m_composite.Host(m_compositePage.get());
  m_places = {{XProfile::kStandard, &m_standard}, {XProfile::kHtml, &m_html}, {XProfile::kComposite, &m_composite}};
}

CProfileDlg::~CProfileDlg() = default;

IProfileMethodHelper* CProfileDlg::PageOf(int type) const {
  const auto found = m_places.find(type);
  return found == m_places.end() ? nullptr : found->second->Page();
}

BOOL CProfileDlg::OnInitDialog() {
  ETSLayoutDialog::OnInitDialog();
  if (!m_profile) return TRUE;
  // A kind of no page of its own is edited as a standard profile.
  if (!m_places.count(m_profile->kind)) m_profile->kind = XProfile::kStandard;
  for (auto [type, id] : {std::pair(XProfile::kStandard, int(IDC_STANDARD_PAGE)), std::pair(XProfile::kHtml, int(IDC_HTML_PAGE)),
                          std::pair(XProfile::kComposite, int(IDC_COMPOSITE_PAGE))}) {
    GetDlgItem(id)->ShowWindow(SW_HIDE);
    m_places[type]->Attach(GetDlgItem(id));
  }
  CRect window;
  GetWindowRect(&window);
  m_startSize = window.Size();
  const struct {
    int id;
    double left, top, right, bottom;
  } growth[] = {{IDC_NAME, 0, 0, 0.5, 0},          {IDC_COMPOSITE, 0.5, 0, 0.5, 0}, {IDC_TYPE_GROUP, 0.5, 0, 1, 0},
                {IDC_COMPOSITE_PAGE, 0, 0, 1, 1}, {IDC_STANDARD_PAGE, 0, 0, 1, 1}, {IDC_HTML_PAGE, 0, 0, 1, 1},
                {IDC_STANDARD, 0.5, 0, 0.5, 0},   {IDC_HTML, 0.7, 0, 0.7, 0},      {IDOK, 1, 1, 1, 1},
                {IDCANCEL, 1, 1, 1, 1}};
  for (const auto& rule : growth) Layout().AddItem(rule.id, rule.left, rule.top, rule.right, rule.bottom);
  CButton(GetDlgItem(RadioOf(m_profile->kind))->GetSafeHwnd()).SetCheck(BST_CHECKED);
  GetDlgItem(IDC_NAME)->SetWindowText(m_profile->name);
  SelectKind(m_profile->kind, true);
  UpdateLayout();
  return TRUE;
}

void CProfileDlg::OnSize(UINT type, int cx, int cy) {
  ETSLayoutDialog::OnSize(type, cx, cy);
  for (auto& [kind, place] : m_places) place->Size();
}

void CProfileDlg::KeepMinSize() {
  CSize smallest = m_startSize;
  SIZE page{0, 0};
  if (IProfileMethodHelper* shown = m_profile ? PageOf(m_profile->kind) : nullptr; shown && shown->GetMinSize(&page))
    smallest = CSize(std::max(smallest.cx, page.cx), std::max(smallest.cy, page.cy));
  Layout().SetMinSize(smallest);
}

bool CProfileDlg::SelectKind(int type, bool force) {
  if (!m_profile) return false;
  const auto next = m_places.find(type), present = m_places.find(m_profile->kind);
  if (next == m_places.end() || present == m_places.end()) return false;
  present->second->Control()->ShowWindow(SW_HIDE);
  next->second->Control()->ShowWindow(SW_SHOW);
  if (type == m_profile->kind && !force) return true;
  m_profile->kind = type;
  m_profile->SetModified();
  KeepMinSize();
  if (IProfileMethodHelper* page = next->second->Page()) {
    next->second->Size();
    page->Refresh();
  }
  return true;
}

void CProfileDlg::EnableOK(bool enable, int type) {
  if (m_profile && type == m_profile->kind) GetDlgItem(IDOK)->EnableWindow(enable);
}

void CProfileDlg::OnOK() {
  if (m_profile) {
    const CString name = GetDlgItem(IDC_NAME)->GetWindowText();
    if (name != m_profile->name) {
      m_profile->name = name;
      m_profile->SetModified();
    }
    if (IProfileMethodHelper* page = PageOf(m_profile->kind)) page->Apply();
  }
  ETSLayoutDialog::OnOK();
}

bool DoCallProfileDlg(XProject* project, XChProfile* profile, ICallCondFormat* caller, IApplyer* applyer, CWnd* parent) {
  if (!project) return false;
  XProfileHolder holder(caller);
  holder.LoadProfiles(project, profile ? profile->GetId() : -1);
  if (applyer) applyer->BeginChange();
  XPtr<XProfile> copy;
  if (profile) {
    XProfile::NewProfile(&copy, profile, project, caller);
  } else {
    copy = XPtr<XProfile>(new XProfile(holder.GetFreeName(XProfileHolder::kNameFormat), project, caller, true));
    copy->CreateOriginalProfile();
  }
  const int own = profile ? holder.GetCurrent() : -1;
  for (;;) {
    CProfileDlg dialog(copy.get(), project, parent);
    if (dialog.DoModal() != IDOK) break;
    if (copy->name.IsEmpty()) {
      AfxMessageBox(LoadedText(XProfileHolder::kNameEmpty).GetString(), MB_OK);
      continue;
    }
    if (!holder.IsNameFree(copy->name, own)) {
      CString taken = LoadedText(XProfileHolder::kNameTaken);
      taken.Replace(u"%s", copy->name.GetString());
      AfxMessageBox(taken.GetString(), MB_OK);
      continue;
    }
    copy->SetModified();
    // A project that makes no stored profile has saved nothing.
    if (!copy->Save(project)) break;
    if (applyer) {
      applyer->Apply();
      applyer->EndChange();
    }
    return true;
  }
  if (applyer) applyer->CancelChange();
  return false;
}
