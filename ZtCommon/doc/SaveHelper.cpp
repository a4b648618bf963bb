#include "ZtCommon/SaveHelper.h"

#include <memory>

#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/view/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "ZtCommon/ZtCommonStrings.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XSaveError.h"

namespace {

// The problem an older format has with a chart whose titles do not fit its page.
constexpr LONG kTitlesDoNotFit = 144;
constexpr LONG kAnchorBinding = 256;

CZTFreeObj* FreeObjectOf(CZTChart* chart, XChDrawing* drawing) {
  for (CZTFreeObj* object : chart->GetFreeObjList())
    if (object->GetXDrawing() == drawing) return object;
  return nullptr;
}

}  // namespace

XSaveHelper::CSelection::CSelection(CZTView* view)
    : m_pView(view), m_pSelection(view ? view->GetSelection() : nullptr) {}

XChSubChart* XSaveHelper::CSelection::getSubChart() { return m_pView ? m_pView->getXSubchart() : nullptr; }

XPtr<XIterator> XSaveHelper::CSelection::getIterator() { return XPtr<XIterator>(m_pSelection); }

LONG XSaveHelper::CSelection::recalcBind(XChDrawing* drawing, bool withoutBox) {
  CDrawingStyle style(CDrawingStyle::M_HOR_BINDING | CDrawingStyle::M_VERT_BINDING);
  if (!drawing || withoutBox || !drawing->GetDrawingStyle(style)) return 0;
  return LONG(style.horBinding) | LONG(style.vertBinding);
}

CDRect XSaveHelper::CSelection::recalcRect(XChDrawing* drawing, bool withoutBox) {
  CDrawingStyle style(CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  if (!m_pView || !drawing || !drawing->GetDrawingStyle(style)) return CDRect();
  CDRect rect(style.rect.left, style.rect.top, style.rect.right, style.rect.bottom);
  CZTChart* chart = m_pView->GetZTChart();
  CZTFreeObj* object = withoutBox && chart ? FreeObjectOf(chart, drawing) : nullptr;
  int horizontal = 0, vertical = 0, kind = 0;
  XPtr<vlx::XObj> anchor;
  if (object && object->GetBinding(horizontal, vertical, kind, std::addressof(anchor))) {
    rect.OffsetRect(object->GetObjOffset(chart));
    const CDPoint back = CZTFreeObj::GetObjOffsetSt(chart, kAnchorBinding, anchor.get(), horizontal, vertical);
    rect.OffsetRect(-back.x, -back.y);
  }
  return rect;
}

XSaveHelper::XSaveHelper(CZentaraDocBase* document)
    : m_pDocument(document), m_selection(document ? document->GetCurrentView() : nullptr) {}

bool XSaveHelper::solveErrors(XIterator* errors) {
  if (m_bWarnOnLoss) AfxMessageBox(IDS_FEATURES_LOST, MB_ICONEXCLAMATION);
  bool solved = true;
  XPtr<vlx::XObj> next;
  while (solved && errors && errors->GetNext(&next)) {
    auto* error = dynamic_cast<XSaveError*>(next.get());
    if (!error) continue;
    if (error->GetCode() != kTitlesDoNotFit) {
      solved = error->Repair(-1, 0, 0, 0, 0);
      continue;
    }
    CZTView* view = m_pDocument ? m_pDocument->GetCurrentView() : nullptr;
    CZTChart* chart = view ? view->GetZTChart() : nullptr;
    solved = chart && error->Repair(0, chart->GetHeaderHeight(false), chart->GetTitleHeight(false),
                                    chart->GetSize().cx, chart->GetSize().cy);
  }
  return solved;
}

vlx::XObj* XSaveHelper::getTopChoice() {
  if (!m_pDocument) return nullptr;
  CZTView* view = m_pDocument->GetCurrentView();
  switch (m_pDocument->GetSaveType()) {
    case CZentaraDocBase::estProject: return m_pDocument->GetXProject();
    case CZentaraDocBase::estChart: return view ? view->GetXChart() : nullptr;
    case CZentaraDocBase::estSubChart: return view ? view->GetXSubChart() : nullptr;
    case CZentaraDocBase::estSelection: return view ? static_cast<XSelection*>(&m_selection) : nullptr;
  }
  return nullptr;
}

bool XSaveHelper::enumChoices(int classId, XIterator** choices) {
  if (!m_pDocument) return false;
  if (m_pDocument->GetSaveType() != CZentaraDocBase::estProject) {
    if (choices) *choices = nullptr;
    return true;
  }
  XProject* project = m_pDocument->GetXProject();
  return project && project->enumChoices(classId, choices);
}

bool XSaveHelper::enumFlags(int* flags) {
  if (!m_pDocument) return false;
  if (flags) *flags = m_pDocument->GetSaveChoiceFlags();
  return m_pDocument->GetSaveChoiceFlags() != 0;
}
