#include "document/ProjectProperties.h"

#include <cstdio>
#include <ctime>
#include <iterator>
#include <string>

#include "VLZtxx/records/CProjectStyle.h"
#include "document/FileSummaryWriter.h"
#include "document/ModelProperties.h"
#include "document/ProjectCharts.h"
#include "document/ZTModel.h"
#include "platform/FileProperties.h"
#include "platform/OleDate.h"
#include "platform/gdi/CIcon.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"

namespace {

constexpr DWORD kPropsPageStyle = WS_CHILD | WS_CAPTION;
constexpr DWORD kPropsReadOnlyEdit = ES_READONLY | ES_AUTOHSCROLL;
constexpr DWORD kPropsEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kPropsDisabledCheck = BS_AUTOCHECKBOX | WS_DISABLED;

using PropsG = CGlobalPropPage;
constexpr DLGITEMTEMPLATE kPropsGeneralItems[] = {
    {EDlgItemKind::Text, PropsG::IDC_ICON, u"", 7, 7, 20, 20, 0},
    {EDlgItemKind::Edit, PropsG::IDC_NAME, u"", 40, 12, 190, 12, kPropsReadOnlyEdit},
    {EDlgItemKind::Text, -1, u"Type:", 7, 38, 50, 8, 0},
    {EDlgItemKind::Edit, PropsG::IDC_TYPE, u"", 60, 38, 170, 10, kPropsReadOnlyEdit},
    {EDlgItemKind::Text, -1, u"Location:", 7, 52, 50, 8, 0},
    {EDlgItemKind::Edit, PropsG::IDC_LOCATION, u"", 60, 52, 170, 10, kPropsReadOnlyEdit},
    {EDlgItemKind::Text, -1, u"Size:", 7, 66, 50, 8, 0},
    {EDlgItemKind::Edit, PropsG::IDC_SIZE, u"", 60, 66, 170, 10, kPropsReadOnlyEdit},
    {EDlgItemKind::Text, -1, u"Created:", 7, 88, 50, 8, 0},
    {EDlgItemKind::Edit, PropsG::IDC_CREATED, u"", 60, 88, 170, 10, kPropsReadOnlyEdit},
    {EDlgItemKind::Text, -1, u"Modified:", 7, 102, 50, 8, 0},
    {EDlgItemKind::Edit, PropsG::IDC_MODIFIED, u"", 60, 102, 170, 10, kPropsReadOnlyEdit},
    {EDlgItemKind::Text, -1, u"Accessed:", 7, 116, 50, 8, 0},
    {EDlgItemKind::Edit, PropsG::IDC_ACCESSED, u"", 60, 116, 170, 10, kPropsReadOnlyEdit},
    {EDlgItemKind::Button, PropsG::IDC_READONLY, u"Read-only", 60, 138, 70, 10, kPropsDisabledCheck},
    {EDlgItemKind::Button, PropsG::IDC_HIDDEN, u"Hidden", 140, 138, 70, 10, kPropsDisabledCheck},
    {EDlgItemKind::Button, PropsG::IDC_ARCHIVE, u"Archive", 60, 152, 70, 10, kPropsDisabledCheck},
    {EDlgItemKind::Button, PropsG::IDC_SYSTEM, u"System", 140, 152, 70, 10, kPropsDisabledCheck},
};
constexpr DLGTEMPLATE kPropsGeneralTemplate = {PropsG::IDD, u"General", kPropsPageStyle, 240, 180, u"MS Sans Serif", 8,
                                          kPropsGeneralItems, std::size(kPropsGeneralItems)};

using PropsH = CHierPropPage;
constexpr DLGITEMTEMPLATE kPropsSummaryItems[] = {
    {EDlgItemKind::Text, PropsH::IDC_AUTHOR_LABEL, u"&Author:", 7, 9, 55, 8, 0},
    {EDlgItemKind::Edit, PropsH::IDC_AUTHOR, u"", 65, 7, 168, 12, kPropsEdit},
    {EDlgItemKind::Text, -1, u"Author &e-mail:", 7, 25, 55, 8, 0},
    {EDlgItemKind::Edit, PropsH::IDC_EMAIL, u"", 65, 23, 168, 12, kPropsEdit},
    {EDlgItemKind::Text, -1, u"&Title:", 7, 41, 55, 8, 0},
    {EDlgItemKind::Edit, PropsH::IDC_TITLE, u"", 65, 39, 168, 12, kPropsEdit},
    {EDlgItemKind::Text, -1, u"Contact &info:", 7, 57, 55, 8, 0},
    {EDlgItemKind::Edit, PropsH::IDC_CONTACT, u"", 65, 55, 168, 12, kPropsEdit},
    {EDlgItemKind::Text, -1, u"&Manager:", 7, 73, 55, 8, 0},
    {EDlgItemKind::Edit, PropsH::IDC_MANAGER, u"", 65, 71, 168, 12, kPropsEdit},
    {EDlgItemKind::Text, -1, u"&Company:", 7, 89, 55, 8, 0},
    {EDlgItemKind::Edit, PropsH::IDC_COMPANY, u"", 65, 87, 168, 12, kPropsEdit},
    {EDlgItemKind::Text, -1, u"C&omments:", 7, 105, 55, 8, 0},
    {EDlgItemKind::Edit, PropsH::IDC_COMMENTS, u"", 65, 103, 168, 60,
     ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
};
constexpr DLGTEMPLATE kPropsSummaryTemplate = {PropsH::IDD, u"Summary", kPropsPageStyle, 240, 180, u"MS Sans Serif", 8,
                                          kPropsSummaryItems, std::size(kPropsSummaryItems)};

using PropsV = CVersionPropPage;
constexpr DLGITEMTEMPLATE kPropsContentsItems[] = {
    {EDlgItemKind::Text, PropsV::IDC_SCENARIO_LABEL, u"Scenario:", 7, 9, 55, 8, 0},
    {EDlgItemKind::ComboBox, PropsV::IDC_SCENARIO, u"", 65, 7, 168, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, PropsV::IDC_RECORDS_LABEL, u"Records :", 7, 27, 55, 8, 0},
    {EDlgItemKind::Edit, PropsV::IDC_RECORDS, u"", 65, 27, 60, 10, kPropsReadOnlyEdit},
    {EDlgItemKind::Text, PropsV::IDC_ORPHANS_LABEL, u"Orphans :", 7, 41, 55, 8, 0},
    {EDlgItemKind::Edit, PropsV::IDC_ORPHANS, u"", 65, 41, 60, 10, kPropsReadOnlyEdit},
    {EDlgItemKind::Text, PropsV::IDC_CONTENTS_LABEL, u"Project Contents:", 7, 57, 100, 8, 0},
    {EDlgItemKind::TreeView, PropsV::IDC_CONTENTS, u"", 7, 68, 226, 105,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER | WS_TABSTOP},
};
constexpr DLGTEMPLATE kPropsContentsTemplate = {PropsV::IDD, u"Contents", kPropsPageStyle, 240, 180, u"MS Sans Serif", 8,
                                           kPropsContentsItems, std::size(kPropsContentsItems)};

CString PropsPrinted(const char* format, auto... values) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return FromUtf8(buffer);
}

CString PropsNameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? named->GetName() : CString();
}

XLocaleInfo* PropsLocaleOf(XProject* project) {
  XIFHolder* holder = project ? project->GetIFHolder() : nullptr;
  return holder ? holder->getLocaleInfo() : nullptr;
}

// A file time in the locale's long date and time, the C runtime's "%#c"; "(unknown)" when the
// time cannot be shown.
CString PropsLocalTimeText(std::time_t time, XLocaleInfo* locale) {
  constexpr LCTYPE kLongDate = 0x20;
  std::tm local{};
  if (!locale || !::localtime_r(&time, &local)) return u"(unknown)";
  const COleDateParts parts{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
  const double value = PartsToOleDate(parts);
  COleDateParts valid;
  if (!OleDateToParts(value, valid)) return u"(unknown)";
  std::u16string date, clock, text;
  if (!locale->LocaleInfo(date, kLongDate)) date = u"dddd, MMMM dd, yyyy";
  if (!locale->LocaleInfo(clock, LOCALE_STIMEFORMAT)) clock = u"HH:mm:ss";
  locale->FormatDate(text, value, (date + u"\n" + clock).c_str(), nullptr);
  return CString(text.c_str());
}

// The author and e-mail of the project's last author; empty when it has none.
void LastProjectAuthor(XProject* project, CString& name, CString& email) {
  XVersion* version = project ? project->GetVersion() : nullptr;
  XPtr<XIterator> authors;
  if (version) version->EnumAuthors(&authors);
  ForEachOf<XAuthor>(authors.get(), [&](XAuthor* author) {
    name = author->GetAuthorName();
    email = author->GetAuthorEMail();
  });
}

// The five style texts of the Summary page, each under its bit of the project style.
struct CSummaryStyleText {
  LONG bit;
  XVariant CProjectStyle::*value;
  CString CHierPropPage::*text;
};
constexpr CSummaryStyleText kSummaryStyleTexts[] = {
    {CProjectStyle::M_PROJECT_VALUE1, &CProjectStyle::projectValue1, &CHierPropPage::m_title},
    {CProjectStyle::M_PROJECT_VALUE4, &CProjectStyle::projectValue4, &CHierPropPage::m_contactInfo},
    {CProjectStyle::M_PROJECT_VALUE3, &CProjectStyle::projectValue3, &CHierPropPage::m_manager},
    {CProjectStyle::M_PROJECT_VALUE2, &CProjectStyle::projectValue2, &CHierPropPage::m_company},
    {CProjectStyle::M_PROJECT_VALUE5, &CProjectStyle::projectValue5, &CHierPropPage::m_comments},
};
constexpr LONG kSummaryStyleTextBits = 0xF80;

CProjectStyle StoredSummaryTexts(XProject* project) {
  CProjectStyle style(kSummaryStyleTextBits);
  if (!project || !project->GetProjectStyle(style)) style.members = 0;
  return style;
}

int PropsCountOf(XIterator* items) {
  int count = 0;
  for (XPtr<vlx::XObj> item; items && items->GetNext(&item);) ++count;
  return count;
}

void CountPropsBox(XChPosition* box, void* count) {
  constexpr DWORD kNotCounted = 4;
  if (!(box->GetFlags(0) & kNotCounted)) ++*static_cast<int*>(count);
}

// "Sales (Boxes:12)", or with more sub-charts than one "Sales (Boxes:12, Sub-charts:3)".
CString PropsChartEntry(XChart* chart) {
  int boxes = 0;
  chart->ForEachBox(&CountPropsBox, &boxes, 0, 0);
  XPtr<XIterator> subCharts;
  chart->EnumSubCharts(&subCharts);
  const int parts = PropsCountOf(subCharts.get());
  return PropsNameOf(chart) + PropsPrinted(" (Boxes:%d", boxes) + (parts == 1 ? CString(u")") : PropsPrinted(", Sub-charts:%d)", parts));
}

}  // namespace

// The sheet

int CProjectProps::s_lastPage = 0;

CProjectProps::CProjectProps(CWnd* parent) : CHelpPropertySheet(u"Project Properties", parent, s_lastPage, kHelpTopic) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

CProjectProps::~CProjectProps() = default;

BOOL CProjectProps::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDOK) s_lastPage = GetActiveIndex();
  return CHelpPropertySheet::OnCommand(wParam, lParam);
}

// General

CString CGlobalPropPage::TypeText(LONG fileType) {
  static const WCHAR* const kTypes[] = {
      u"Zentara 4 Chart",         u"Zentara 4 Template",          u"Zentara Plug-in 2.0 Chart", u"Zentara Plug-in 2.0 XML Chart",
      u"Zentara 5 Chart",         u"Zentara 5 Template",          u"Zentara Plug-in 5 Chart",   u"Zentara Plug-in 5 XML Chart",
      u"Zentara 6 Chart",         u"Zentara 6 Template",          u"Zentara Plug-in 6 Chart",   u"Zentara 6 XML Chart",
      u"Zentara 7 Chart",         u"Zentara 7 Template",          u"Zentara Plug-in 7 Chart",   u"Zentara 7 XML Chart",
  };
  return fileType >= 1 && fileType <= LONG(std::size(kTypes)) ? CString(kTypes[fileType - 1]) : CString(u"Unknown");
}

CGlobalPropPage::CGlobalPropPage(CZTModel* model)
    : CPropertyPage(kPropsGeneralTemplate), m_created(u"(unknown)"), m_modified(u"(unknown)"), m_accessed(u"(unknown)") {
  XProject* project = model ? model->GetProject() : nullptr;
  const CString path = model ? model->GetDocumentPath() : CString();
  if (const int slash = path.ReverseFind(u'/'); slash >= 0) {
    m_name = path.Mid(slash + 1);
    m_location = path.Left(slash);
  }
  XVersion* version = project ? project->GetVersion() : nullptr;
  m_type = TypeText(version ? version->GetFileType() : 0);
  CFileFacts facts;
  if (path.IsEmpty() || !GetFileFacts(path, facts)) return;
  m_readOnly = facts.readOnly ? 1 : 0;
  m_hidden = facts.hidden ? 1 : 0;
  XLocaleInfo* locale = PropsLocaleOf(project);
  if (facts.created) m_created = PropsLocalTimeText(*facts.created, locale);
  m_modified = PropsLocalTimeText(facts.modified, locale);
  m_accessed = PropsLocalTimeText(facts.accessed, locale);
  const auto low = uint32_t(facts.size);
  m_size = PropsPrinted("%.1fKB (%d bytes)", low / 1024.0, int(low));
}

CGlobalPropPage::~CGlobalPropPage() {
  if (m_icon) DestroyIcon(m_icon);
}

BOOL CGlobalPropPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!m_icon) m_icon = LoadIcon(nullptr, MAKEINTRESOURCEW(IDI_PROGRAM));
  if (auto* place = dynamic_cast<CStatic*>(GetDlgItem(IDC_ICON))) place->SetIcon(m_icon);
  if (CWnd* icon = GetDlgItem(IDC_ICON)) icon->SetFocus();
  return FALSE;
}

void CGlobalPropPage::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_NAME, m_name);
  DDX_Text(dx, IDC_TYPE, m_type);
  DDX_Text(dx, IDC_LOCATION, m_location);
  DDX_Text(dx, IDC_SIZE, m_size);
  DDX_Text(dx, IDC_CREATED, m_created);
  DDX_Text(dx, IDC_MODIFIED, m_modified);
  DDX_Text(dx, IDC_ACCESSED, m_accessed);
  DDX_Check(dx, IDC_READONLY, m_readOnly);
  DDX_Check(dx, IDC_HIDDEN, m_hidden);
  DDX_Check(dx, IDC_ARCHIVE, m_archive);
  DDX_Check(dx, IDC_SYSTEM, m_system);
}

// Summary

CHierPropPage::CHierPropPage(CZTModel* model) : CPropertyPage(kPropsSummaryTemplate), m_model(model) {
  XProject* project = model ? model->GetProject() : nullptr;
  LastProjectAuthor(project, m_author, m_email);
  const CProjectStyle style = StoredSummaryTexts(project);
  for (const CSummaryStyleText& row : kSummaryStyleTexts)
    if (style.members & row.bit) this->*row.text = (style.*row.value).GetText();
}

BOOL CHierPropPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (CWnd* label = GetDlgItem(IDC_AUTHOR_LABEL)) label->SetFocus();
  return FALSE;
}

void CHierPropPage::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_AUTHOR, m_author);
  DDX_Text(dx, IDC_EMAIL, m_email);
  DDX_Text(dx, IDC_TITLE, m_title);
  DDX_Text(dx, IDC_CONTACT, m_contactInfo);
  DDX_Text(dx, IDC_MANAGER, m_manager);
  DDX_Text(dx, IDC_COMPANY, m_company);
  DDX_Text(dx, IDC_COMMENTS, m_comments);
}

void CHierPropPage::Save() {
  XProject* project = m_model ? m_model->GetProject() : nullptr;
  if (!project) return;
  CString storedName, storedEmail;
  LastProjectAuthor(project, storedName, storedEmail);
  if (XVersion* version = project->GetVersion(); version && (m_author != storedName || m_email != storedEmail))
    version->RecordAuthor(m_author.GetString(), m_email.GetString());
  SaveStyleTexts(project);
  SaveFileSummary();
}

void CHierPropPage::SaveStyleTexts(XProject* project) {
  const CProjectStyle stored = StoredSummaryTexts(project);
  CProjectStyle changed(0);
  for (const CSummaryStyleText& row : kSummaryStyleTexts) {
    const CString& text = this->*row.text;
    const bool wanted = (stored.members & row.bit) ? text != (stored.*row.value).GetText() : !text.IsEmpty();
    if (!wanted) continue;
    (changed.*row.value).SetString(text.GetString());
    changed.members |= row.bit;
  }
  // Sent also without a change, as an empty property.
  m_model->ChangeProperties(static_cast<vlx::XObj*>(project), MakeProperty(XP_PROJECT, changed).get(), 0, 0);
}

void CHierPropPage::SaveFileSummary() const {
  const CString path = m_model->GetDocumentPath();
  if (path.IsEmpty()) return;
  CFileSummaryWriter writer(path);
  writer.OpenSet(FMTID_SummaryInformation);
  writer.Value(PIDSI_TITLE) = m_title;
  writer.Value(PIDSI_AUTHOR) = m_author;
  writer.Value(PIDSI_COMMENTS) = m_comments;
  writer.OpenSet(FMTID_DocSummaryInformation);
  writer.Value(PIDDSI_MANAGER) = m_manager;
  writer.Value(PIDDSI_COMPANY) = m_company;
  writer.Flush();
}

// Contents

BEGIN_MESSAGE_MAP(CVersionPropPage, CPropertyPage)
ON_CBN_SELCHANGE(CVersionPropPage::IDC_SCENARIO, OnSelchangeScenario)
END_MESSAGE_MAP()

CVersionPropPage::CVersionPropPage(CZTModel* model) : CPropertyPage(kPropsContentsTemplate), m_model(model) {}

BOOL CVersionPropPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_tree.SubclassDlgItem(IDC_CONTENTS, this);
  m_charts = m_tree.InsertItem(u"Charts");
  FillScenarios();
  XProject* project = m_model ? m_model->GetProject() : nullptr;
  if (project) {
    XPtr<XIterator> indexes, profiles, reports;
    project->EnumIndexes(&indexes);
    FillNamedBranch(m_directories, u"Directories", indexes.get());
    project->EnumProfiles(&profiles);
    FillNamedBranch(m_profiles, u"Profiles", profiles.get());
    project->EnumReports(&reports);
    FillNamedBranch(m_reports, u"Reports", reports.get());
  }
  UpdateData(FALSE);
  if (CWnd* label = GetDlgItem(IDC_SCENARIO_LABEL)) label->SetFocus();
  return FALSE;
}

void CVersionPropPage::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_RECORDS, m_records);
  DDX_Text(dx, IDC_ORPHANS, m_orphans);
}

void CVersionPropPage::FillScenarios() {
  CComboBox combo(GetDlgItem(IDC_SCENARIO)->GetSafeHwnd());
  XPtr<XIterator> scenarios;
  if (XProject* project = m_model ? m_model->GetProject() : nullptr) project->EnumScenarios(&scenarios);
  ForEachOf<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    combo.SetItemData(combo.AddString(PropsNameOf(scenario).GetString()), DWORD_PTR(scenario->GetId()));
  });
  if (combo.GetCount() > 0) combo.SetCurSel(0);
  if (combo.GetCount() == 1) HideScenarioChoice();
  if (combo.GetCurSel() >= 0) FillScenario(LONG(combo.GetItemData(combo.GetCurSel())));
}

// The rows below the scenario choice move up into its place.
void CVersionPropPage::HideScenarioChoice() {
  CWnd* combo = GetDlgItem(IDC_SCENARIO);
  CRect comboRect, recordsRect;
  combo->GetWindowRect(&comboRect);
  GetDlgItem(IDC_RECORDS_LABEL)->GetWindowRect(&recordsRect);
  const int up = recordsRect.top - comboRect.top;
  combo->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_SCENARIO_LABEL)->ShowWindow(SW_HIDE);
  for (int id : {IDC_RECORDS_LABEL, IDC_RECORDS, IDC_ORPHANS_LABEL, IDC_ORPHANS, IDC_CONTENTS_LABEL, IDC_CONTENTS}) {
    CWnd* item = GetDlgItem(id);
    CRect rect;
    item->GetWindowRect(&rect);
    CPoint topLeft(rect.left, rect.top - up);
    ScreenToClient(&topLeft);
    item->MoveWindow(topLeft.x, topLeft.y, rect.Width(), rect.Height());
  }
}

void CVersionPropPage::FillScenario(LONG scenarioId) {
  XProject* project = m_model ? m_model->GetProject() : nullptr;
  XPtr<XChScenario> scenario;
  if (!project || !project->GetScenario(scenarioId, &scenario) || !scenario) return;
  while (HTREEITEM child = m_tree.GetChildItem(m_charts)) m_tree.DeleteItem(child);
  XPtr<XIterator> charts;
  scenario->EnumCharts(&charts);
  ForEachOf<XChart>(charts.get(), [&](XChart* chart) { m_tree.InsertItem(PropsChartEntry(chart).GetString(), m_charts); });
  m_tree.Expand(m_charts, TVE_EXPAND);
  int records = 0, orphans = 0;
  XPtr<XIterator> persons;
  scenario->EnumPersons(&persons);
  ForEachOf<XChPerson>(persons.get(), [&](XChPerson* person) {
    ++records;
    XPtr<XIterator> offices;
    person->EnumOffices(&offices);
    if (PropsCountOf(offices.get()) == 0) ++orphans;
  });
  m_records = PropsPrinted("%d", records);
  m_orphans = PropsPrinted("%d", orphans);
}

void CVersionPropPage::OnSelchangeScenario() {
  CComboBox combo(GetDlgItem(IDC_SCENARIO)->GetSafeHwnd());
  if (combo.GetCurSel() < 0) return;
  FillScenario(LONG(combo.GetItemData(combo.GetCurSel())));
  UpdateData(FALSE);
}

void CVersionPropPage::FillNamedBranch(HTREEITEM& root, const WCHAR* title, XIterator* items) {
  bool any = false;
  ForEachOf<vlx::XObj>(items, [&](vlx::XObj* item) {
    if (!any) root = m_tree.InsertItem(title);
    any = true;
    m_tree.InsertItem(PropsNameOf(item).GetString(), root);
  });
  if (any) m_tree.Expand(root, TVE_EXPAND);
}
