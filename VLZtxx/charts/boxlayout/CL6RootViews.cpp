// The layout as its interfaces hand it out: to the chart library's box layouter and to editors.
#include <algorithm>

#include "VLZtxx/records/CBoxStyle.h"
#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Root.h"
#include "vlx/XVariant.h"

namespace vlx {

bool CL6Root::IsEqual(vlxl6::ILSInfo* other) {
  auto* layout = dynamic_cast<CL6Root*>(other);
  return layout && IsEqual(*layout);
}

bool CL6Root::CopyFrom(vlxl6::ILSInfo* other) {
  auto* layout = dynamic_cast<CL6Root*>(other);
  return layout && CopyFrom(*layout);
}

vlxl6::ILSInfo* CL6Root::GetParent() { return IsTop() ? nullptr : dynamic_cast<vlxl6::ILSInfo*>(m_pOwner); }

LONG CL6Root::GetIndex() { return dynamic_cast<CL6Cell*>(m_pOwner) ? m_key : -1; }

bool CL6Root::RemoveFromCell() {
  auto* cell = dynamic_cast<CL6Cell*>(m_pOwner);
  return cell && cell->RemoveItem(m_key);
}

void CL6Root::GetCaption(XVariant& out) { out.SetString(GetParent() ? u"Sub-box" : u""); }

bool CL6Root::GetEdgeStyle(LONG, CBoxStyle& style) {
  style.members = 0;
  return false;
}

nsLayoutBox::ICell* CL6Root::GetFormCell(LONG row, LONG columnCode) { return GetCell(row, columnCode); }

bool CL6Root::GetColumnWidths(double* widths, bool* modeOne) {
  std::vector<double> all;
  bool one = false;
  const bool fixed = GetColumnWidths(all, one);
  if (widths) std::copy(all.begin(), all.end(), widths);
  if (modeOne) *modeOne = one;
  return fixed;
}

bool CL6Root::GetCell(LONG row, LONG columnCode, vlxl6::ILSCell** cell) {
  return XObjCopyRef(static_cast<vlxl6::ILSCell*>(GetCell(row, columnCode)), cell);
}

bool CL6Root::GetTemplate(LONG key, vlxl6::ILSItem** item) {
  CDataUnknown* found = GetTemplate(key);
  return XObjCopyRef(found ? found->QueryLayoutItem() : nullptr, item);
}

}  // namespace vlx
