#include "wizard/publish/CPbOptionsPg.h"

#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>

#include "ZT5Wizard/CPublishManager.h"
#include "PubKit/PubParams.h"
#include "ZT5Wizard/IPbTarget.h"
#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/PageSetupDlg.h"
#include "ZTViewCtrl/SelectPrinter.h"
#include "platform/ModuleLibrary.h"
#include "platform/ResModule.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "publish/settings/CPublishSecurityWA.h"
#include "publish/settings/PublishSelection.h"
#include "wizard/publish/SubchartPageSettings.h"

namespace {

constexpr UINT IDS_OPTIONS = 4097, IDS_NOT_FOUND = 4098;
constexpr int32_t kFirstChoiceId = 10000;
// A viewer file's "protected" check box.
constexpr int32_t kSecurityOption = 1235;

constexpr DLGITEMTEMPLATE kPbOptionsPgItems[] = {
    {EDlgItemKind::Text, CPbOptionsPg::IDC_PICTURE, u"", 0, 0, 100, 230, 0},
    {EDlgItemKind::Edit, CPbOptionsPg::IDC_PROMPT, u"", 108, 4, 290, 20, ES_MULTILINE | ES_READONLY},
    {EDlgItemKind::TreeView, CPbOptionsPg::IDC_OPTIONS, u"", 108, 28, 150, 176,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, CPbOptionsPg::IDC_HELP_PANE, u"", 264, 28, 134, 176, 0},
    {EDlgItemKind::Button, CPbOptionsPg::IDC_PRINTER, u"&Printer...", 108, 210, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, CPbOptionsPg::IDC_PAGE_SETUP, u"Page &Setup...", 172, 210, 60, 14,
     BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kPbOptionsPgTemplate = {CPbOptionsPg::IDD, u"Publishing Options Wizard", WS_CHILD | DS_CONTROL, 400, 230,
                                   u"MS Shell Dlg", 8, kPbOptionsPgItems, std::size(kPbOptionsPgItems)};

CString OptionsText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

bool IsChoiceImage(int image) { return image == CSubChartTree::kSelected || image == CSubChartTree::kUnselected; }

// The application takes the printer; without one that prints, the blocks are freed.
void GivePrinterToApp(HGLOBAL devMode, HGLOBAL devNames) {
  if (IPrintDataHolder* holder = IPrintDataHolder::OfApp()) {
    holder->SetPrintData(devMode, devNames);
    return;
  }
  GlobalFree(devMode);
  GlobalFree(devNames);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPbOptionsPg, CXWizardPage)
ON_NOTIFY(TVN_SELCHANGED, CPbOptionsPg::IDC_OPTIONS, OnTreeSelChanged)
ON_MESSAGE(CSubChartTree::UM_OPTIONCHANGED, OnOptionChanged)
ON_BN_CLICKED(CPbOptionsPg::IDC_PAGE_SETUP, OnPageSetup)
ON_BN_CLICKED(CPbOptionsPg::IDC_PRINTER, OnPrinter)
END_MESSAGE_MAP()

CPbOptionsPg::CPbOptionsPg(CPublishManager* manager) : CXWizardPage(kPbOptionsPgTemplate), m_publish(manager) {}

BOOL CPbOptionsPg::OnInitDialog() {
  CXWizardPage::OnInitDialog();
  m_picture.SubclassDlgItem(IDC_PICTURE, this);
  m_tree.SubclassDlgItem(IDC_OPTIONS, this);
  m_help.CreateInPlaceOf(this, IDC_HELP_PANE);
  FillTree();
  const bool printer = m_publish->GetTarget() == kTargetPrint;
  for (const int id : {IDC_PRINTER, IDC_PAGE_SETUP}) {
    CWnd* button = GetDlgItem(id);
    button->ShowWindow(printer ? SW_SHOW : SW_HIDE);
  }
  CString prompt;
  if (IPbTarget* target = m_publish->GetPbTarget()) target->GetOptionsPrompt(prompt);
  if (CWnd* text = GetDlgItem(IDC_PROMPT)) text->SetWindowText(prompt);
  return TRUE;
}

// A row's parent is the latest row before it with the parent's id: choices of different groups
// share ids.
void CPbOptionsPg::FillTree() {
  IPbTarget* target = m_publish->GetPbTarget();
  if (!target) return;
  const HTREEITEM root = m_tree.InsertItem(OptionsText(IDS_OPTIONS), CSubChartTree::kPlain, CSubChartTree::kPlain);
  std::map<int32_t, HTREEITEM> items;
  const PublishOption* option = target->GetOptions();
  for (; option->id != -1; ++option) {
    const int image = option->kind == kOptionCheck   ? CSubChartTree::kChecked
                      : option->kind == kOptionGroup ? CSubChartTree::kPlain
                                                     : CSubChartTree::kUnselected;
    const auto parent = items.find(option->parent);
    const HTREEITEM item =
        m_tree.InsertItem(OptionsText(UINT(option->label)), image, image, parent != items.end() ? parent->second : root);
    m_tree.SetItemData(item, DWORD_PTR(option));
    items[option->id] = item;
  }
  // The root's data is the page's own help topic, on the table's last row.
  m_tree.SetItemData(root, DWORD_PTR(option));
  for (const auto& [id, item] : items) m_tree.Expand(item, TVE_EXPAND);
  m_tree.Expand(root, TVE_EXPAND);
}

const PublishOption* CPbOptionsPg::OptionOf(const CSubChartTree& tree, HTREEITEM item) {
  return reinterpret_cast<const PublishOption*>(tree.GetItemData(item));
}

BOOL CPbOptionsPg::OnSetActive() {
  if (!CXWizardPage::OnSetActive()) return FALSE;
  ReadTree();
  if (IWizardSheet* sheet = getWizardPropSheet()) sheet->DisablePrevStep(true);
  EnableSteps(m_publish->GetTarget() == kTargetViewer && m_publish->GetParamLong(kSecurityOption, -1) != 0);
  return TRUE;
}

// The security step joins the list only after this page, so its stored mode is read here.
void CPbOptionsPg::EnableSteps(bool protectedFile) {
  IWizardSheet* sheet = getWizardPropSheet();
  if (!sheet) return;
  CPublishSecurityWA security(m_publish);
  const bool enable = !protectedFile || (security.Load() && security.HasMode());
  sheet->DisableNextStep(enable, kStepNext | kStepLast | kStepFinish);
}

void CPbOptionsPg::ReadTree() {
  for (HTREEITEM item = m_tree.GetChildItem(m_tree.GetRootItem()); item;) {
    const PublishOption* option = OptionOf(m_tree, item);
    if (option && option->id < kFirstChoiceId && option->kind == kOptionCheck) {
      m_tree.SetCheck(item, m_publish->GetParamLong(option->id, -1) != 0);
    } else if (option && option->id < kFirstChoiceId && option->kind == kOptionGroup) {
      const LONG stored = m_publish->GetParamLong(option->id, -1);
      HTREEITEM chosen = m_tree.GetChildItem(item);
      HTREEITEM child = chosen;
      for (LONG i = 0; child && i < stored; ++i) child = m_tree.GetNextSiblingItem(child);
      if (child && stored >= 0) chosen = child;
      if (chosen) m_tree.SelectChoice(chosen);
    }
    // Depth first, through every item.
    HTREEITEM next = m_tree.GetChildItem(item);
    while (!next && item) {
      next = m_tree.GetNextSiblingItem(item);
      if (!next) item = m_tree.GetParentItem(item);
      if (item == m_tree.GetRootItem()) break;
    }
    item = next;
  }
}

void CPbOptionsPg::WriteTree() {
  for (HTREEITEM item = m_tree.GetChildItem(m_tree.GetRootItem()); item;) {
    const PublishOption* option = OptionOf(m_tree, item);
    if (option && option->id < kFirstChoiceId && option->kind == kOptionCheck) {
      m_publish->PutParamLong(option->id, m_tree.GetImage(item) == CSubChartTree::kChecked ? 1 : 0, -1);
    } else if (option && option->id < kFirstChoiceId && option->kind == kOptionGroup) {
      LONG position = 0;
      for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child), ++position) {
        if (m_tree.GetImage(child) == CSubChartTree::kSelected) {
          m_publish->PutParamLong(option->id, position, -1);
          break;
        }
      }
    }
    HTREEITEM next = m_tree.GetChildItem(item);
    while (!next && item) {
      next = m_tree.GetNextSiblingItem(item);
      if (!next) item = m_tree.GetParentItem(item);
      if (item == m_tree.GetRootItem()) break;
    }
    item = next;
  }
}

bool CPbOptionsPg::SaveData(bool) {
  WriteTree();
  return true;
}

void CPbOptionsPg::OnTreeSelChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMTREEVIEW*>(header);
  if (const PublishOption* option = OptionOf(m_tree, change->itemNew)) ShowHelp(option->help);
  *result = 0;
}

void CPbOptionsPg::ShowHelp(const WCHAR* topic) {
  const std::string path = GetProgramFolder() + "/Help/" + ToUtf8(topic ? topic : u"");
  std::error_code error;
  const CString shown = FromUtf8(path);
  if (std::filesystem::is_regular_file(path, error)) {
    m_help.Navigate2(CString(u"file://") + shown);
  } else {
    m_help.Navigate2(CString(u"about:") + shown + OptionsText(IDS_NOT_FOUND));
  }
}

// The printer's layout choices take effect at once, its orientation and actual size in every
// sub-chart's page set-up too; the other targets' wait for the page to be left.
LRESULT CPbOptionsPg::OnOptionChanged(WPARAM, LPARAM handle) {
  const auto item = reinterpret_cast<HTREEITEM>(handle);
  const PublishOption* option = OptionOf(m_tree, item);
  if (m_publish->GetTarget() == kTargetViewer && option && option->id == kSecurityOption)
    EnableSteps(m_tree.GetImage(item) == CSubChartTree::kChecked);
  if (m_publish->GetTarget() != kTargetPrint || !option) return 0;
  const PublishOption* group = OptionOf(m_tree, m_tree.GetParentItem(item));
  const bool pageLayout = option->id == pubparam::ActualSizeLayout || (group && group->id == pubparam::Orientation);
  if (!pageLayout && !IsChoiceImage(m_tree.GetImage(item))) return 0;
  WriteTree();
  if (pageLayout) CopyLayoutToSubcharts();
  return 0;
}

void CPbOptionsPg::CopyLayoutToSubcharts() {
  const bool landscape = m_publish->GetParamLong(pubparam::Orientation, -1) == 1;
  const bool actual = m_publish->GetParamLong(pubparam::ActualSizeLayout, -1) != 0;
  subchartpages::Change(m_publish->GetXProject(), [&](CPageSettings& page) {
    page.landscape = landscape;
    page.fitToPage = !actual;
  });
}

// The chosen chart's page set-up, for every sub-chart: a wall chart takes all of it, a book only
// the margins, as its pages are laid out by the job.
void CPbOptionsPg::OnPageSetup() {
  const XPtr<XChSubChart> chosen = ChosenSubchart(*m_publish);
  CPageSettings current;
  if (!chosen || !CZTChart(chosen.get(), nullptr).GetPageSettings(&current)) return;
  const bool wall = m_publish->GetParamLong(pubparam::BookOrWall, -1) == 0;
  CPageSetupDlg dialog(&current, this);
  dialog.ShowButtons(0);
  dialog.SetBookMode(!wall);
  dialog.HideApplyToGroup(true);
  if (dialog.DoModal() != IDOK) {
    GlobalFree(dialog.GetDevModeHandle());
    GlobalFree(dialog.GetDevNamesHandle());
    return;
  }
  GivePrinterToApp(dialog.GetDevModeHandle(), dialog.GetDevNamesHandle());
  CPageSettings& chosenPage = *dialog.getPageSettings();
  chosenPage.UpdateMargins();
  subchartpages::Change(m_publish->GetXProject(), [&](CPageSettings& page) {
    if (wall) page = chosenPage;
    else page.margins = chosenPage.margins;
  });
  TakeLayout(chosenPage, wall);
}

// Another printer: every sub-chart prints on the chosen chart's page set-up, which the job's
// layout follows.
void CPbOptionsPg::OnPrinter() {
  const std::optional<CChosenPrinter> printer = SelectPrinter(this);
  if (!printer) return;
  GivePrinterToApp(printer->devMode, printer->devNames);
  const XPtr<XChSubChart> chosen = ChosenSubchart(*m_publish);
  CPageSettings chosenPage;
  if (!chosen || !CZTChart(chosen.get(), nullptr).GetPageSettings(&chosenPage)) return;
  subchartpages::Change(m_publish->GetXProject(), [&](CPageSettings& page) { page = chosenPage; });
  TakeLayout(chosenPage, m_publish->GetParamLong(pubparam::BookOrWall, -1) == 0);
}

void CPbOptionsPg::TakeLayout(const CPageSettings& page, bool wall) {
  m_publish->PutParamLong(pubparam::Orientation, page.landscape ? 1 : 0, -1);
  if (wall) m_publish->PutParamLong(pubparam::ActualSizeLayout, page.fitToPage ? 0 : 1, -1);
  ReadTree();
}
