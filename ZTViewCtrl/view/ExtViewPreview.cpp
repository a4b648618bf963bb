// The extended view's print preview: the print list of the current sub-chart (uniformly sized
// when its chart asks for it), the preview window over the frame with its title, and what is
// restored when it closes.
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "platform/ResModule.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "view/PrintPreview.h"
#include "vlx/XChart.h"

namespace {

constexpr UINT IDS_IDLE_MESSAGE = 0xE001;

// The window whose title the preview shows: the view's top-level window.
CWnd* FrameOf(CWnd* view) {
  CWnd* frame = view && view->GetSafeHwnd() ? view->GetParent() : nullptr;
  while (frame && frame->GetParent()) frame = frame->GetParent();
  return frame;
}

// The top-level frame knows that a preview shows, so that it refuses a hand-over meanwhile.
void TellPreviewMode(CWnd* view, bool preview) {
  if (auto* frame = dynamic_cast<CFrameWnd*>(FrameOf(view))) frame->OnSetPreviewMode(preview);
}

XChart* ChartOf(CZTView& view, XPtr<XChart>& held) {
  CZTChart* chart = view.GetZTChart();
  held = chart ? chart->GetXChart() : XPtr<XChart>();
  return held.get();
}

}  // namespace

void CZTExtView::StoreSelectionBeforePreview() {
  m_selectedBeforePreview.clear();
  CZTSelection* selection = GetSelection();
  if (!selection) return;
  const CZTElementList& elements = selection->GetSelectionList();
  for (int i = 0; i < elements.GetCount(); ++i)
    if (vlx::XObj* object = elements.GetAt(i)->GetXObj()) m_selectedBeforePreview.insert(m_selectedBeforePreview.begin(), object);
  ClearSelection(false, false);
}

void CZTExtView::RestoreSelectionAfterPreview() {
  CZTChart* chart = GetZTChart();
  if (chart && GetSelection() && !m_selectedBeforePreview.empty()) {
    ClearSelection(false, false);
    for (vlx::XObj* object : m_selectedBeforePreview)
      if (CZTElement* element = chart->Find(object, true)) SetActiveElement(element, false, false, false);
  }
  m_selectedBeforePreview.clear();
}

void CZTExtView::CreatePreview() {
  CWaitCursor wait;
  XChSubChart* subChart = GetXSubChart();
  XChPosition* position = initialPosition();
  // The view's own models wait in the copy list while the print list is previewed.
  for (int i = 0; i < GetRenderObjects(); ++i) m_copyList.push_back(GetRenderObject(i));
  m_bCopyListOwned = IsOwnRenderObjects();
  SetOwnRenderObjects(false);
  ClearRenderObjects();
  SetOwnRenderObjects(true);
  AddSubChartToPrint(subChart, position);
}

void CZTExtView::CreateUniformPreview() {
  CreatePreview();
  XPtr<XChart> held;
  XChart* chart = ChartOf(*this, held);
  if (m_uniformList.empty()) AddChartToUniformList(chart);
  AdjustChartUniformSizes(chart);
}

bool CZTExtView::DoFilePrintPreview() {
  StoreSelectionBeforePreview();
  XPtr<XChart> held;
  XChart* chart = ChartOf(*this, held);
  if (IsOneSubchartChart(chart) || !IsUniformScaleEnabled(chart)) {
    CreatePreview();
  } else {
    m_bUniformPreviewActive = true;
    CreateUniformPreview();
  }
  return DoFilePrintPreviewSimple();
}

bool CZTExtView::DoFilePrintPreviewSimple() {
  if (DoPrintPreview(CZTPreviewDialogBar::IDD, this)) {
    m_bPreviewActive = true;
    return true;
  }
  ClearCopyList();
  ClearUniformList();
  RestoreSelectionAfterPreview();
  AfxMessageBox(IDP_COMMAND_FAILURE, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

bool CZTExtView::DoPrintPreview(UINT barTemplate, CZTView* printView) {
  auto* view = dynamic_cast<CZTExtView*>(printView);
  if (!view || barTemplate != CZTPreviewDialogBar::IDD) return false;
  auto preview = std::make_unique<CZTPrintPreview>();
  auto bar = std::make_unique<CZTPreviewDialogBar>();
  CWnd* frame = FrameOf(this);
  CZTPrintPreview* shown = preview.get();
  if (!OpenPreviewWindow(frame, *preview, *bar, [shown, view] { return shown->SetPrintView(view); }, m_strFrameTitle))
    return false;
  if (frame) m_pPreviewBar = std::move(bar);
  m_pPreview = preview.release();
  TellPreviewMode(this, true);
  return true;
}

void CZTExtView::OnEndPrintPreview(CMFC6PreviewView* preview) {
  OnEndPrinting(nullptr, nullptr);
  if (!m_copyList.empty() || !m_uniformList.empty()) {
    ClearCopyList();
    ClearUniformList();
    UpdateScrollSize(false);
  }
  RestoreSelectionAfterPreview();
  m_bPreviewActive = m_bUniformPreviewActive = false;
  TellPreviewMode(this, false);
  if (CWnd* frame = FrameOf(this)) frame->SetWindowText(m_strFrameTitle);
  if (preview) {
    preview->SetDialogBar(nullptr);
    preview->DestroyWindow();
    if (preview == m_pPreview) delete m_pPreview;
  }
  m_pPreview = nullptr;
  if (m_pPreviewBar) m_pPreviewBar->DestroyWindow();
  m_pPreviewBar.reset();
  if (CWnd* main = myAfxGetMainWnd()) main->SendMessage(WM_SETMESSAGESTRING, IDS_IDLE_MESSAGE, 0);
}

void CZTExtView::PostPageSetupLayout(XChart* chart, bool printListOnly) {
  const auto relayout = [chart](CZTPrintElem* element) {
    auto* model = dynamic_cast<CZTChart*>(element);
    if (!model || model->GetXChart().get() != chart) return;
    CLayoutInfo layout(CLayoutInfo::kPageSetup);
    model->Layout(&layout);
  };
  for (int i = 0; i < GetRenderObjects(); ++i) relayout(GetRenderObject(i));
  if (!printListOnly)
    for (CZTChart* model : m_uniformList) relayout(model);
}

void CZTExtView::DoUpdatePrintPreview() {
  if (!m_bPreviewActive) return;
  XPtr<XChart> held;
  XChart* chart = ChartOf(*this, held);
  CWaitCursor wait;
  if (IsOneSubchartChart(chart)) {
    PostPageSetupLayout(chart, true);
  } else if (IsUniformScaleEnabled(chart)) {
    if (m_bUniformPreviewActive) {
      PostPageSetupLayout(chart, false);
      AdjustChartUniformSizes(chart);
    } else {
      m_bUniformPreviewActive = true;
      ClearCopyList();
      CreateUniformPreview();
    }
  } else {
    m_bUniformPreviewActive = false;
    ClearUniformList();
    PostPageSetupLayout(chart, true);
  }
  if (m_pPreview) m_pPreview->Update();
}
