#include "ZTChart/view/CZTSelection.h"

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/HitTestInfo.h"

namespace {

CZTBox* multiRecordBox(CZTElement* element) {
  auto* box = dynamic_cast<CZTBox*>(element);
  return box && box->IsMultiRecord() ? box : nullptr;
}

}  // namespace

void CZTSelection::Clear() {
  for (CZTElement* element : m_elements)
    if (element) element->SetSelect(false);
  m_elements.RemoveAll();
  m_pMRBInnerBox = nullptr;
}

void CZTSelection::AddElement(CZTElement* element, bool withGroup) {
  if (!element || !element->IsSelectable()) return;
  element->SetSelect(true);
  if (CZTBox* box = withGroup ? multiRecordBox(element) : nullptr)
    for (CZTBox* inner : box->GetMRBChildList()) AddElement(inner, false);
  m_elements.AddHead(element);
}

void CZTSelection::RemoveElement(CZTElement* element, bool withGroup) {
  auto found = m_elements.Find(element);
  if (!element || found == m_elements.end()) return;
  if (CZTBox* box = withGroup ? multiRecordBox(element) : nullptr)
    for (CZTBox* inner : box->GetMRBChildList()) RemoveElement(inner, false);
  element->SetSelect(false);
  m_elements.RemoveAt(found);
}

void CZTSelection::SetActiveElement(CZTElement* element, bool withGroup) {
  RemoveElement(element, withGroup);
  AddElement(element, withGroup);
}

void CZTSelection::Render(Gdiplus::Graphics* g, CViewInfo* vi, CZTChart* chart) {
  if (!chart || !g || (vi && vi->IsPanMode()) || !CZTChart::IsScreenDrawing(*g, vi)) return;
  bool first = true;
  for (CZTElement* element : m_elements) {
    if (!element || element->GetType() == eztComment) continue;
    CSelectionInfo info(this);
    info.SetActive(first);
    first = false;
    if (element->GetSelInfo(info)) chart->DrawSelRect(g, vi, info, element);
  }
}

bool CZTElement::IsSelect(CZTSelection* selection) const { return selection ? selection->IsSelect(this) : IsSelect(); }
