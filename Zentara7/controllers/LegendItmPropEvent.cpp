#include "controllers/LegendItmPropEvent.h"

#include "ZT5Wizard/FormatSheets.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"

namespace {

constexpr LONG kKeyPropertyHint = 6;

}  // namespace

CLegendItmPropEvent::CLegendItmPropEvent(XChDrawing* drawing, LONG keyIndex, CZTModel* model, bool textSettings,
                                         int start)
    : m_drawing(drawing), m_model(model), m_keyIndex(keyIndex), m_textSettings(textSettings), m_start(start) {
  XChDrawingLegend* legend = drawing ? drawing->GetLegend() : nullptr;
  if (model && legend && legend->BeginEdit(&m_copy) && m_copy && keyIndex >= 0) m_copy->GetItem(keyIndex, &m_key);
  SetEvent(this);
}

CLegendItmPropEvent::~CLegendItmPropEvent() {
  ClearEvent();
  if (XChDrawingLegend* legend = m_drawing ? m_drawing->GetLegend() : nullptr; legend && m_copy)
    legend->CancelEdit(m_copy.get());
}

int CLegendItmPropEvent::DoProperties(CZentaraView* parent) {
  m_view = parent;
  RemoveAll();
  bool read = m_key != nullptr;
  for (EXProperty kind : {XP_BOX, XP_BOX_SHADOW}) {
    XPtr<XProperty> property;
    if (!read || !XCreateProp(&property, kind)) break;
    property->SetMembers(property->AllMembers);
    read = GetObjectProp(m_key.get(), property.get());
    if (read) Add(property.get());
  }
  if (!read) return 0;
  return DoXLegendItemPropertiesModal(this, m_key.get(), parent, m_textSettings, m_start);
}

bool CLegendItmPropEvent::onApply(CStdPropList* list, EApplyMode) {
  CZTChart* chart = m_view ? m_view->GetZTChart() : nullptr;
  if (!m_model || !m_key || !chart || !list) return true;
  XChDrawingLegend* legend = m_drawing->GetLegend();
  bool changed = false;
  {
    CZTViewUpdator update(m_view);
    CZTTransaction step(m_model, ViewString(IDS_STEP_CHANGE_LEGEND_PROPERTIES));
    CXPropList properties;
    list->ForEach([&](XProperty* property) { properties.Add(property); });
    if (m_model->ApplyProperties(m_key.get(), &properties, kKeyPropertyHint, 0) && legend)
      changed = legend->CommitEdit(m_copy.get());
  }
  XPtr<XChDrawingLegendItem> shown;
  if (changed && legend && legend->GetItem(m_keyIndex, &shown) && shown)
    if (CZTElement* element = chart->Find(shown.get(), true)) m_view->SetActiveElement(element, true, true, true);
  return true;
}
