#include "ZtCommon/ZentaraViewBase.h"

#include <QWidget>
#include <string>

#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/PageSetupDlg.h"
#include "ZtCommon/ChartWindow.h"
#include "ZtCommon/TextMarks.h"
#include "app/ZtCommonStrings.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"

namespace {

// Boxes and the two kinds of lines between boxes, which master-page mode does not select.
bool IsChartBodyElement(const CZTElement* element) {
  const int type = element->GetType();
  return type == eztBox || type == eztConnectorSegment || type == eztAuxLine;
}

bool IsChartBodyObject(vlx::XObj* object) {
  return dynamic_cast<XChPosition*>(object) || dynamic_cast<XChAuxLine*>(object) ||
         dynamic_cast<XChConnector*>(object);
}

void CountPosition(XChPosition*, void* context) { ++*static_cast<int*>(context); }

// The sub-chart's page-setting fields; null when it has none.
XPtr<XProperty> ReadPageStyle(XChSubChart* subChart) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_SUBCHART) || !property) return {};
  auto& style = dynamic_cast<CSubChartStyle&>(*property);
  style.members = CPageSettings::kStyleMask;
  if (!subChart->GetSubChartStyle(style)) return {};
  return property;
}

}  // namespace

BEGIN_MESSAGE_MAP(CZentaraViewBase, CZTExtView)
ON_MESSAGE(WM_CREATE, OnCreateMessage)
END_MESSAGE_MAP()

CZentaraViewBase::CZentaraViewBase() = default;

CZentaraViewBase::~CZentaraViewBase() = default;

LRESULT CZentaraViewBase::OnCreateMessage(WPARAM, LPARAM) {
  m_privateScrollBar = std::make_unique<CWnd>();
  if (!m_privateScrollBar->Create(nullptr, u"", WS_CHILD, CRect(-5, -5, 0, 0), this, 0)) return -1;
  return 0;
}

IChartWindow* CZentaraViewBase::ChartWindow() const { return dynamic_cast<IChartWindow*>(GetParentFrame()); }

IChartWindow* CZentaraViewBase::TabWindow() const {
  IChartWindow* window = ChartWindow();
  return window && window->HasTab(this) ? window : nullptr;
}

CWnd* CZentaraViewBase::GetScrollBarCtrl(int bar) const {
  IChartWindow* tabs = TabWindow();
  if (!tabs) return CZTExtView::GetScrollBarCtrl(bar);
  return tabs->IsActiveTab(this) ? tabs->GetTabScrollBar(bar) : m_privateScrollBar.get();
}

void CZentaraViewBase::ScrollLockUpdate() { SetTabScrollBarsRedraw(false); }

void CZentaraViewBase::ScrollUnlockUpdate() { SetTabScrollBarsRedraw(true); }

void CZentaraViewBase::SetTabScrollBarsRedraw(bool on) {
  IChartWindow* tabs = TabWindow();
  for (int bar : {SB_HORZ, SB_VERT}) {
    CWnd* control = tabs ? tabs->GetTabScrollBar(bar) : nullptr;
    if (!control || !control->GetSafeHwnd()) continue;
    control->GetSafeHwnd()->setUpdatesEnabled(on);
    if (on) control->Invalidate(FALSE);
  }
}

void CZentaraViewBase::OnFilePrintSetup() {
  CWnd* main = AfxGetMainWnd();
  if (main) main->UpdateWindow();
  const int result = DoFilePageSetup(true);
  if (!main) return;
  if (result == CPageSetupDlg::kPrint) main->PostMessage(WM_COMMAND, ID_FILE_PRINT);
  else if (result == CPageSetupDlg::kPrintPreview) main->PostMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
}

int CZentaraViewBase::DoFilePageSetup(bool withPreview) {
  constexpr int kAllButtons = 7, kWithoutPreview = 5;
  CPageSettings current;
  GetPageSettings(&current);
  CWnd* main = AfxGetMainWnd();
  CPageSetupDlg dialog(&current, main);
  dialog.ShowButtons(withPreview ? kAllButtons : kWithoutPreview);
  const int result = int(dialog.DoModal());
  if (main) main->UpdateWindow();
  const bool taken = result == IDOK || result == CPageSetupDlg::kPrint || result == CPageSetupDlg::kPrintPreview;
  // The application's printer takes the dialog's printer over; otherwise the blocks are freed.
  IPrintDataHolder* holder = taken ? IPrintDataHolder::OfApp() : nullptr;
  if (holder) {
    holder->SetPrintData(dialog.GetDevModeHandle(), dialog.GetDevNamesHandle());
  } else {
    GlobalFree(dialog.GetDevModeHandle());
    GlobalFree(dialog.GetDevNamesHandle());
  }
  if (!taken) return 0;
  CWaitCursor wait;
  XChSubChart* subChart = GetZTChart() ? GetXSubChart() : nullptr;
  if (XPtr<XProperty> style = subChart ? ReadPageStyle(subChart) : XPtr<XProperty>()) {
    CPageSettings& chosen = *dialog.getPageSettings();
    chosen.UpdateMargins();
    chosen.WriteToSubChartStyle(dynamic_cast<CSubChartStyle&>(*style));
    ChangePageSettings(subChart, style.get(), dialog.IsApplyToProject());
  }
  if (result == IDOK) DoUpdatePrintPreview();
  return result;
}

void CZentaraViewBase::DoUpdatePageSetupFromDevmode() {
  XChSubChart* subChart = GetZTChart() ? GetXSubChart() : nullptr;
  XPtr<XProperty> property = subChart ? ReadPageStyle(subChart) : XPtr<XProperty>();
  if (!property) return;
  auto& style = dynamic_cast<CSubChartStyle&>(*property);
  CPageSettings settings;
  settings.ReadFromSubChartStyle(style, false);
  settings.WriteToSubChartStyle(style);
  // A printer that takes the chart's own page changes nothing: no step, no new layout or zoom.
  const XPtr<XProperty> stored = ReadPageStyle(subChart);
  if (stored && property->IsEqual(*stored)) return;
  ChangePageSettings(subChart, property.get(), false);
}

CZTView* CZentaraViewBase::GetViewWithOverView() {
  CWinApp* app = AfxGetApp();
  if (!app || !app->m_pDocManager) return nullptr;
  for (const auto& docTemplate : app->m_pDocManager->GetTemplates())
    for (CDocument* document : docTemplate->GetDocuments())
      for (CView* view : document->GetViews())
        if (auto* chartView = dynamic_cast<CZTView*>(view); chartView && chartView->IsOverviewShown()) return chartView;
  return nullptr;
}

void CZentaraViewBase::SelectElements(const CZTElementList& elements, bool clearFirst) {
  CZTSelection* selection = GetSelection();
  if (!selection) return;
  CZTSelChanger batch(this);
  CZTViewUpdator update(this);
  if (clearFirst) ClearSelection(false, true);
  CZTElement* formerActive = selection->GetActiveElement();
  const bool masterPage = GetMasterPageMode();
  for (CZTElement* element : elements)
    if (element && !(masterPage && IsChartBodyElement(element))) selection->AddElement(element, true);
  if (!selection->IsShowSelection()) return;
  if (formerActive) RedrawElement(formerActive);
  RedrawElements(elements);
}

void CZentaraViewBase::SelectElements(CXObjList& objects, bool clearFirst) {
  CZTChart* chart = GetZTChart();
  CZTElementList elements(false);
  const bool masterPage = GetMasterPageMode();
  objects.Restart();
  for (XPtr<vlx::XObj> object; objects.GetNext(&object);) {
    if (!object || !chart || (masterPage && IsChartBodyObject(object.get()))) continue;
    if (CZTElement* element = chart->Find(object.get(), true)) elements.AddTail(element);
  }
  SelectElements(elements, clearFirst);
}

bool CZentaraViewBase::IsSelected(CZTElement* element) const {
  return GetSelection() && GetSelection()->IsSelect(element);
}

CString CZentaraViewBase::GetCountBoxIndStr() const {
  XChSubChart* subChart = GetXSubChart();
  CZTSelection* selection = GetSelection();
  if (!subChart || !selection || selection->GetSelectionType() != eslElements) return CString();
  CZTBoxList boxes(false);
  selection->GetBoxList(boxes);
  int total = 0;
  subChart->ForEachBox(&CountPosition, &total, true, false);
  CString format;
  AfxLoadString(IDS_BOXES_SELECTED, format);
  return FillNumber(FillNumber(format, boxes.GetCount()), total);
}

bool CZentaraViewBase::SaveZTSelection() {
  m_savedSelection.clear();
  CZTSelection* selection = GetSelection();
  if (!selection) return false;
  for (CZTElement* element : selection->GetSelectionList())
    if (element) m_savedSelection.insert(m_savedSelection.begin(), XPtr<vlx::XObj>(element->GetXObj()));
  selection->Clear();
  return true;
}

bool CZentaraViewBase::RestoreZTSelection() {
  std::vector<XPtr<vlx::XObj>> saved;
  saved.swap(m_savedSelection);
  CZTChart* chart = GetZTChart();
  CZTSelection* selection = GetSelection();
  if (!chart || !selection || saved.empty()) return true;
  selection->Clear();
  bool all = true;
  for (const XPtr<vlx::XObj>& object : saved) {
    CZTElement* element = object ? chart->Find(object.get(), true) : nullptr;
    if (element) selection->AddElement(element, false);
    else all = false;
  }
  return all;
}
