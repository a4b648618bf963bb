#include "ZtCommon/ZentaraViewBase.h"

#include <string>

#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/view/CZTSelection.h"
#include "ZTChart/view/CZTViewUpdator.h"
#include "ZtCommon/ZtCommonStrings.h"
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

// The format with its two "%d" marks filled in order.
CString WithCounts(const CString& format, int first, int second) {
  std::u16string text(format.GetString());
  for (int number : {first, second}) {
    const size_t mark = text.find(u"%d");
    if (mark == std::u16string::npos) break;
    const std::string digits = std::to_string(number);
    text.replace(mark, 2, std::u16string(digits.begin(), digits.end()));
  }
  return CString(text.c_str());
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

CWnd* CZentaraViewBase::GetScrollBarCtrl(int bar) const {
  if (!IsActiveTabPage() && m_privateScrollBar) return m_privateScrollBar.get();
  return CZTExtView::GetScrollBarCtrl(bar);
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
  return WithCounts(format, boxes.GetCount(), total);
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
