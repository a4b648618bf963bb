#include "controllers/LegendPropEvent.h"

#include "VLZtxx/records/CDrawingStyle.h"
#include "ZT5Wizard/FormatSheets.h"
#include "document/ModelProperties.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "vlx/XChDrawing.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kLegendPropertyHint = 6;
constexpr LONG kLegendBoxFields = 0x1F, kLegendShadowFields = 0x3F;

}  // namespace

CLegendPropEvent::CLegendPropEvent(CZTModel* model, XChDrawing* drawing, bool* applied,
                                   std::unique_ptr<CZTTransaction> insertion)
    : m_drawing(drawing), m_model(model), m_insertion(std::move(insertion)), m_applied(applied) {
  m_project = model ? model->GetProject() : nullptr;
  if (XChDrawingLegend* legend = drawing ? drawing->GetLegend() : nullptr) legend->BeginEdit(&m_copy);
  for (auto [kind, members] : {std::pair{XP_BOX, kLegendBoxFields}, std::pair{XP_BOX_SHADOW, kLegendShadowFields}}) {
    XPtr<XProperty> property;
    if (!drawing || !XCreateProp(&property, kind)) continue;
    property->SetMembers(members);
    if (GetObjectProp(drawing, property.get())) Add(property.get());
  }
  SetEvent(this);
}

CLegendPropEvent::~CLegendPropEvent() {
  ClearEvent();
  if (XChDrawingLegend* legend = m_drawing ? m_drawing->GetLegend() : nullptr; legend && m_copy)
    legend->CancelEdit(m_copy.get());
  if (isUnconfirmed()) removeUnconfirmed();
  m_insertion.reset();
}

int CLegendPropEvent::DoProperties(CWnd* parent) { return DoXLegendProperties(this, m_copy.get(), parent); }

bool CLegendPropEvent::onApply(CStdPropList* list, EApplyMode) {
  if (!m_model || !m_drawing) return true;
  std::unique_ptr<CZTTransaction> step = std::move(m_insertion);
  if (!step) step = std::make_unique<CZTTransaction>(m_model, u"Legend Properties");
  if (m_applied) *m_applied = true;
  if (list && !list->IsEmpty()) {
    CXPropList properties;
    list->ForEach([&](XProperty* property) { properties.Add(property); });
    m_model->ApplyProperties(m_drawing.get(), &properties, kLegendPropertyHint, 0);
  }
  if (XChDrawingLegend* legend = m_drawing->GetLegend(); legend && m_copy) legend->CommitEdit(m_copy.get());
  CDrawingStyle shown(CDrawingStyle::M_HIDDEN);
  shown.hidden = 0;
  m_model->DoCommandOnObject(m_drawing.get(), MakeProperty(XP_DRAWING, shown).get(), kLegendPropertyHint, 0);
  step->End();
  return true;
}

bool CLegendPropEvent::isUnconfirmed() const {
  CDrawingStyle style(CDrawingStyle::M_HIDDEN);
  return m_drawing && m_drawing->GetDrawingStyle(style) && (style.members & CDrawingStyle::M_HIDDEN) && style.hidden;
}

// The new legend goes with its own step only: rolled back while it is open, else deleted in a step
// of its own, so that no other change is undone with it.
void CLegendPropEvent::removeUnconfirmed() {
  if (m_insertion && m_insertion->IsOpen()) return m_insertion->Rollback();
  if (!m_model || !m_project) return;
  CZTTransaction step(m_model, ViewString(IDS_STEP_INSERT_LEGEND_OBJECT));
  m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(m_drawing.get())));
  step.End();
}
