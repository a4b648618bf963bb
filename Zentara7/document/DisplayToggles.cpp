// The display switches of the project and formula recalculation: each switch is a byte of the
// project style, so it is saved with the project and every change is one undo step.
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "Widgetry/ProfileLayoutDlg.h"
#include "document/CommentDefaults.h"
#include "document/ModelStrings.h"
#include "document/ProjectCharts.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Messages.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr LONG kRedrawHint = 8;
constexpr DWORD kForcedVisible = 0x100;

bool IsComment(XChDrawing* drawing) {
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
  return drawing->GetDrawingStyle(style) && style.drawingType == Comment::kDrawingType;
}

}  // namespace

void CZentaraDoc::RunQueuedMessages() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
    if (message.hwnd) ::SendMessage(message.hwnd, message.message, message.wParam, message.lParam);
}

void CZentaraDoc::ToggleModelSwitch(LONG member, UINT onName, UINT offName, LONG endHint) {
  RunQueuedMessages();
  if (!m_model.GetProject()) return;
  const bool on = !GetProjectSwitch(member);
  m_model.SetProjectSwitch(member, on, ModelString(on ? onName : offName), endHint);
}

void CZentaraDoc::ToggleDocumentSwitch(LONG member, UINT stepName) {
  if (!m_model.GetProject()) return;
  m_model.SetProjectSwitch(member, !GetProjectSwitch(member), ModelString(stepName), kRedrawHint);
}

void CZentaraDoc::OnShowHiddenBoxes() {
  ToggleModelSwitch(CProjectStyle::M_SHOW_HIDDEN_BOXES, IDS_SHOW_HIDDEN_BOXES, IDS_HIDE_HIDDEN_BOXES, 6);
}

void CZentaraDoc::OnShowHiddenLines() {
  ToggleModelSwitch(CProjectStyle::M_SHOW_HIDDEN_LINES, IDS_SHOW_HIDDEN_LINES, IDS_HIDE_HIDDEN_LINES, 8);
}

void CZentaraDoc::OnShowHiddenFields() {
  ToggleModelSwitch(CProjectStyle::M_SHOW_HIDDEN_FIELDS, IDS_SHOW_HIDDEN_FIELDS, IDS_HIDE_HIDDEN_FIELDS, 4);
}

void CZentaraDoc::OnShowPageLines() {
  ToggleModelSwitch(CProjectStyle::M_SHOW_PAGE_LINES, IDS_SHOW_PAGE_LINES, IDS_HIDE_PAGE_LINES, 8);
}

void CZentaraDoc::OnShowSymbols() {
  ToggleModelSwitch(CProjectStyle::M_SHOW_SYMBOLS, IDS_SHOW_SYMBOLS, IDS_HIDE_SYMBOLS, 8);
}

void CZentaraDoc::OnShowGrid() { ToggleDocumentSwitch(CProjectStyle::M_SHOW_GRID, IDS_SHOW_GRID); }

void CZentaraDoc::OnShowRuler() {
  if (!m_model.GetProject()) return;
  ToggleDocumentSwitch(CProjectStyle::M_SHOW_RULER, IDS_SHOW_RULER);
  ShowRulers();
}

void CZentaraDoc::ShowRulers() {
  const bool show = GetProjectSwitch(CProjectStyle::M_SHOW_RULER);
  std::vector<CFrameWnd*> frames;
  CollectChildFrames(frames);
  for (CFrameWnd* frame : frames)
    if (auto* ruled = dynamic_cast<IRulerFrame*>(frame)) ruled->ShowRuler(show);
}

void CZentaraDoc::OnShowComments() {
  ToggleDocumentSwitch(CProjectStyle::M_HIDE_COMMENTS, IDS_SHOW_COMMENTS);
  if (GetProjectSwitch(CProjectStyle::M_HIDE_COMMENTS)) HideComments();
}

void CZentaraDoc::HideComments() {
  // Comments shown on demand and selected ones go with the rest.
  ForEachChart(m_model.GetProject(), [](XChart* chart) {
    for (auto enumerate : {&XChart::EnumDrawings, &XChart::EnumBoundDrawings}) {
      XPtr<XIterator> drawings;
      (chart->*enumerate)(&drawings);
      ForEachOf<XChDrawing>(drawings, [](XChDrawing* drawing) {
        if (auto* object = dynamic_cast<XObject*>(drawing); object && IsComment(drawing))
          object->SetMarks(kForcedVisible, false);
      });
    }
  });
  for (CView* view : GetViews())
    if (auto* chartView = dynamic_cast<CZentaraView*>(view)) chartView->RemoveCommentsFromSelection();
}

void CZentaraDoc::OnAutoRecalculate() {
  if (!m_model.GetProject()) return;
  const bool manual = !GetProjectSwitch(CProjectStyle::M_AUTO_RECALC_OFF);
  CZTTransaction step(&m_model, ModelString(IDS_AUTO_RECALCULATE));
  m_model.SetProjectSwitch(CProjectStyle::M_AUTO_RECALC_OFF, manual, ModelString(IDS_AUTO_RECALCULATE), kRedrawHint);
  if (!manual) OnRecalculate();
}

void CZentaraDoc::OnRecalculate() {
  XProject* project = m_model.GetProject();
  if (!project) return;
  CZTTransaction step(&m_model, ModelString(IDS_RECALCULATE_FORMULAS));
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  ForEachOf<XChScenario>(scenarios, [](XChScenario* scenario) { ReCalcFormulas(scenario); });
}

void CZentaraDoc::UpdateSwitch(CCmdUI* ui, LONG member, bool checkedWhenOn) {
  const bool on = GetProjectSwitch(member);
  ui->SetCheck(m_model.GetProject() && on == checkedWhenOn ? 1 : 0);
}

void CZentaraDoc::OnUpdateShowHiddenBoxes(CCmdUI* ui) { UpdateSwitch(ui, CProjectStyle::M_SHOW_HIDDEN_BOXES, true); }
void CZentaraDoc::OnUpdateShowHiddenLines(CCmdUI* ui) { UpdateSwitch(ui, CProjectStyle::M_SHOW_HIDDEN_LINES, true); }
void CZentaraDoc::OnUpdateShowHiddenFields(CCmdUI* ui) { UpdateSwitch(ui, CProjectStyle::M_SHOW_HIDDEN_FIELDS, true); }
void CZentaraDoc::OnUpdateShowSymbols(CCmdUI* ui) { UpdateSwitch(ui, CProjectStyle::M_SHOW_SYMBOLS, true); }

void CZentaraDoc::OnUpdateShowPageLines(CCmdUI* ui) {
  UpdateSwitch(ui, CProjectStyle::M_SHOW_PAGE_LINES, true);
  XChartApp* hub = AfxGetChartApp();
  CZTView* view = hub ? hub->getActiveView() : nullptr;
  ui->Enable(!(view && view->GetMasterPageMode()));
}

void CZentaraDoc::OnUpdateShowGrid(CCmdUI* ui) {
  ui->Enable(TRUE);
  UpdateSwitch(ui, CProjectStyle::M_SHOW_GRID, true);
}

void CZentaraDoc::OnUpdateShowRuler(CCmdUI* ui) {
  ui->Enable(TRUE);
  UpdateSwitch(ui, CProjectStyle::M_SHOW_RULER, true);
}

void CZentaraDoc::OnUpdateShowComments(CCmdUI* ui) {
  ui->Enable(TRUE);
  UpdateSwitch(ui, CProjectStyle::M_HIDE_COMMENTS, false);
}

void CZentaraDoc::OnUpdateAutoRecalculate(CCmdUI* ui) { UpdateSwitch(ui, CProjectStyle::M_AUTO_RECALC_OFF, false); }

void CZentaraDoc::OnUpdateRecalculate(CCmdUI* ui) {
  ui->Enable(m_model.GetProject() && GetProjectSwitch(CProjectStyle::M_AUTO_RECALC_OFF));
}
