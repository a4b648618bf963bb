#include "CDMSelectSheet.h"

#include <iterator>

#include "CSelectSheetWA.h"
#include "VLZtxx/CLocaleService.h"
#include "XlsSource/IExcelSheetDataReciever.h"
#include "XlsStrings.h"
#include "ZT5Wizard/CImportColumnNames.h"
#include "ZT5Wizard/CTypeRecognizer.h"
#include "ZT5Wizard/CWizardManager.h"
#include "ZTViewCtrl/CustomDrawListCtrl.h"
#include "platform/SysColors.h"
#include "platform/ui/Controls.h"
#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/TabKit.h"
#include "platform/ui/WindowStyles.h"

// The tabbed window tells the page of every tab it activates.
class CSheetTabs : public SECTabWnd {
public:
  using SECTabWnd::ActivateTab;
  BOOL ActivateTab(CWnd* wnd, int index) override {
    if (!SECTabWnd::ActivateTab(wnd, index)) return FALSE;
    if (CWnd* page = GetParent()) page->SendMessage(CDMSelectSheet::WM_TAB_SELECTED, WPARAM(index));
    return TRUE;
  }
};

namespace {

using Page = CDMSelectSheet;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT;
constexpr short kFrameX = 7, kFrameY = 72, kFrameCx = 324, kFrameCy = 191;

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Edit, Page::IDC_INFO, u"", 7, 7, 324, 20, ES_MULTILINE | ES_READONLY},
    {EDlgItemKind::Button, Page::IDC_NAMES_GROUP, u"F&ield Name:", 7, 30, 324, 24, BS_GROUPBOX},
    {EDlgItemKind::Button, Page::IDC_FIELD_NAMES, u"First row contains column names", 14, 40, 140, 10,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, Page::IDC_FIRST_ROW_DATA, u"First row contains data", 170, 40, 140, 10,
     BS_AUTORADIOBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, Page::IDC_TYPES_GROUP, u"Field Types", 7, 57, 324, 12, BS_GROUPBOX},
    {EDlgItemKind::Button, Page::IDC_AUTO_TYPES, u"Automatic R&ecognition of Data Types", 14, 58, 150, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Text, Page::IDC_SHEET_LABEL, u"Sheet selected for import :", 7, 60, 100, 8, 0},
    {EDlgItemKind::Text, Page::IDC_SHEET_NAME, u"None", 110, 60, 200, 8, 0},
    {EDlgItemKind::Text, Page::IDC_PREVIEW_FRAME, u"", kFrameX, kFrameY, kFrameCx, kFrameCy, 0},
};
constexpr DLGTEMPLATE kTemplate{Page::IDD, u"Import Wizard - XLS Sheet Selection", WS_CHILD | DS_CONTROL, 338, 270,
                                u"MS Shell Dlg", 8, kItems, std::size(kItems)};
constexpr unsigned long kForward = kStepNext | kStepLast | kStepFinish;

CString Lower(CString text) {
  text.MakeLower();
  return text;
}

}  // namespace

// Fills one preview list per sheet and collects each column's number formats.
class CSheetPreviewFiller : public IExcelSheetDataReciever {
public:
  explicit CSheetPreviewFiller(CDMSelectSheet& page) : m_page(page) {}

  void GetLimits(int32_t& rows, int32_t&) override { rows = CDMSelectSheet::kPreviewRows; }
  bool BeginSheet(int32_t, int32_t columns, int32_t, const CString& name) override {
    m_list = NewList(name);
    if (!m_list) return false;
    formats.emplace_back(size_t(columns > 0 ? columns : 0));
    for (int32_t c = 0; c < columns; ++c) m_list->InsertColumn(c, u"", LVCFMT_LEFT, 100);
    return true;
  }
  bool OnCell(int32_t column, int32_t row, const CString& text, const CString* format) override {
    if (!m_list || formats.empty()) return false;
    if (format && size_t(column) < formats.back().size()) formats.back()[size_t(column)].push_back(*format);
    if (row >= m_list->GetItemCount()) m_list->InsertItem(row, u"");
    m_list->SetItemText(row, column, text.GetString());
    return true;
  }
  void OnReadError() override { NewList(CString()); }

  std::vector<CDMSelectSheet::SheetFormats> formats;

private:
  CCodePageCustomDrawListCtrl* NewList(const CString& label) {
    auto list = std::make_unique<CCodePageCustomDrawListCtrl>();
    if (!list->Create(kListStyle, CRect(), m_page.m_tabs.get(), UINT(-1))) return nullptr;
    CCodePageCustomDrawListCtrl* made = list.get();
    m_page.m_lists.push_back(std::move(list));
    m_page.m_tabs->AddTab(made, label.GetString());
    return made;
  }

  CDMSelectSheet& m_page;
  CCodePageCustomDrawListCtrl* m_list = nullptr;
};

BEGIN_MESSAGE_MAP(CDMSelectSheet, CXWizardPage)
ON_MESSAGE(CDMSelectSheet::WM_TAB_SELECTED, OnTabSelected)
END_MESSAGE_MAP()

CDMSelectSheet::CDMSelectSheet(UINT captionId) : CXWizardPage(kTemplate, captionId) {}

// The tabs go first: they hold the lists' widgets.
CDMSelectSheet::~CDMSelectSheet() {
  m_lists.clear();
  m_tabs.reset();
}

CWizardManager* CDMSelectSheet::Manager() const {
  return getWizardPropSheet() ? getWizardPropSheet()->getWizardManager() : nullptr;
}

int CDMSelectSheet::GetTabCount() const { return m_tabs ? m_tabs->GetTabCount() : 0; }

CListCtrl* CDMSelectSheet::GetTabList(int index) const {
  return m_tabs ? static_cast<CListCtrl*>(m_tabs->GetTabWnd(index)) : nullptr;
}

int CDMSelectSheet::ActiveTab() const {
  return m_tabs && m_tabs->GetTabControl() ? m_tabs->GetTabControl()->GetActiveTab() : -1;
}

BOOL CDMSelectSheet::OnInitDialog() {
  CXWizardPage::OnInitDialog();
  GetDlgItem(IDC_TYPES_GROUP)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_AUTO_TYPES)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_PREVIEW_FRAME)->ShowWindow(SW_HIDE);
  m_tabs = std::make_unique<CSheetTabs>();
  if (m_tabs->Create(this, WS_CHILD | WS_VISIBLE, IDC_TABS)) {
    CRect frame(kFrameX, kFrameY, kFrameX + kFrameCx, kFrameY + kFrameCy);
    MapDialogRect(&frame);
    m_tabs->MoveWindow(frame);
    CreateTab();
  }
  m_info = std::make_unique<CRichEditCtrl>();
  m_info->SubclassDlgItem(IDC_INFO, this);
  m_info->SetBackgroundColor(FALSE, GetSysColor(COLOR_BTNFACE));
  m_info->StreamIn(SF_TEXT | SF_UNICODE, XlsString(IDS_XLS_PAGE_HINT));
  return TRUE;
}

void CDMSelectSheet::CreateTab() {
  CSheetPreviewFiller filler(*this);
  m_evidence.clear();
  auto* action = dynamic_cast<CSelectSheetWA*>(GetAction());
  if (action && action->GetSource().ReadSheets(&filler, nullptr, 0, true))
    m_evidence = CountHeaderEvidence(filler.formats);
  UpdateData(FALSE);
}

void CDMSelectSheet::DoDataExchange(CDataExchange* dx) {
  CXWizardPage::DoDataExchange(dx);
  DDX_Check(dx, IDC_AUTO_TYPES, m_autoTypes);
  DDX_Text(dx, IDC_SHEET_NAME, m_sheetName);
  CButton names(GetDlgItem(IDC_FIELD_NAMES)->GetSafeHwnd()), data(GetDlgItem(IDC_FIRST_ROW_DATA)->GetSafeHwnd());
  if (dx->m_bSaveAndValidate) {
    m_firstRow = data.GetCheck() ? 1 : 0;
  } else {
    names.SetCheck(m_firstRow == 0);
    data.SetCheck(m_firstRow != 0);
  }
}

std::vector<int32_t> CDMSelectSheet::CountHeaderEvidence(const std::vector<SheetFormats>& sheets) {
  std::vector<int32_t> evidence;
  for (const SheetFormats& columns : sheets) {
    int32_t count = 0;
    for (const std::vector<CString>& formats : columns) {
      if (formats.size() < 2 || formats[0] == formats[1]) continue;
      bool uniform = true;
      for (size_t i = 2; i < formats.size() && uniform; ++i) uniform = formats[i] == formats[1];
      count += uniform;
    }
    evidence.push_back(count);
  }
  return evidence;
}

bool CDMSelectSheet::IsFirstRowHeader(CListCtrl& list, int32_t evidence) {
  const int rows = list.GetItemCount(), columns = list.GetColumnCount();
  if (rows <= 1) return false;
  const CString keys = Lower(XlsString(IDS_XLS_HEADER_KEYS));
  CLocaleService locale;
  CTypeRecognizer recognizer(locale, locale);
  const auto plain = [&](const CString& text) {
    return CTypeRecognizer::IsEmpty(text) || recognizer.IsNumeric(text) || recognizer.IsDateTime(text);
  };
  int score = 0;
  for (int column = 0; column < columns; ++column) {
    const CString text = list.GetItemText(0, column), lower = Lower(text);
    if (!text.IsEmpty() && CImportColumnNames::IsSpecialType(lower)) {
      score = 1;
      break;
    }
    if (!text.IsEmpty() && keys.Find(lower) >= 0) {
      ++score;
    } else if (text.IsEmpty() || recognizer.IsNumeric(text) || CTypeRecognizer::IsPhone(text) ||
               CTypeRecognizer::IsSocial(text)) {
      --score;
    }
  }
  if (score > 0) return evidence + score > 0;
  for (int column = 0; column < columns; ++column) {
    if (plain(list.GetItemText(0, column))) {
      --score;
      continue;
    }
    bool textBelow = false;
    for (int row = 1; row < rows && !textBelow; ++row) textBelow = !plain(list.GetItemText(row, column));
    if (!textBelow) ++score;
  }
  return evidence + score > 0;
}

LRESULT CDMSelectSheet::OnTabSelected(WPARAM index, LPARAM) {
  const int tab = int(index);
  CListCtrl* list = GetTabList(tab);
  if (!list) return 0;
  m_sheetName = m_tabs->GetTabControl()->GetTab(tab).m_csLabel;
  UpdateData(FALSE);
  const int rows = list->GetItemCount(), columns = list->GetColumnCount();
  const bool empty = rows == 0 || columns == 0 || (rows == 1 && columns == 1 && list->GetItemText(0, 0).IsEmpty());
  if (IWizardSheet* sheet = getWizardPropSheet()) sheet->DisableNextStep(!empty, kForward);
  const int32_t evidence = size_t(tab) < m_evidence.size() ? m_evidence[size_t(tab)] : 0;
  m_firstRow = IsFirstRowHeader(*list, evidence) ? 0 : 1;
  UpdateData(FALSE);
  return 0;
}

BOOL CDMSelectSheet::OnSetActive() {
  const BOOL active = CXWizardPage::OnSetActive();
  if (m_tabs) {
    const LONG stored = Manager() ? Manager()->GetParamLong(1070, -1) : 0;
    if (!m_tabs->ActivateTab(int(stored))) m_tabs->ActivateTab(0);
  }
  HideStatistic(true);
  return active;
}

BOOL CDMSelectSheet::OnKillActive() {
  HideStatistic(false);
  return CXWizardPage::OnKillActive();
}

bool CDMSelectSheet::SaveData(bool) {
  StoreSettings();
  return true;
}

void CDMSelectSheet::StoreSettings() {
  UpdateData(TRUE);
  CWizardManager* manager = Manager();
  if (!manager) return;
  if (manager->GetParamLong(1014, -1) != m_firstRow) manager->PutParamLong(1014, m_firstRow, -1);
  const LONG types = m_autoTypes ? 1 : 0;
  if (manager->GetParamLong(1162, -1) != types) manager->PutParamLong(1162, types, -1);
  if (manager->GetParamLong(1070, -1) != ActiveTab()) manager->PutParamLong(1070, ActiveTab(), -1);
}
