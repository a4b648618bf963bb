// The layout as its interfaces hand it out: to the chart library's box layouter and to editors.
#include <algorithm>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/boxlayout/L6Styles.h"
#include "charts/designs/DesignDefaults.h"
#include "vlx/XCast.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace vlx {

bool CL6Root::IsEqual(vlxl6::ILSInfo* other) {
  auto* layout = XCast<CL6Root>(other);
  return layout && IsEqual(*layout);
}

bool CL6Root::CopyFrom(vlxl6::ILSInfo* other) {
  auto* layout = XCast<CL6Root>(other);
  return layout && CopyFrom(*layout);
}

bool CL6Root::GetStyle(CStyle* record) {
  return GetL6Style<CL6BoxLayoutStyle, XP_L6_BOX_LAYOUT>(*this, record) || GetL6Style<CL6ItemStyle, XP_L6_ITEM>(*this, record) ||
         GetL6Style<CTextStyle, XP_TEXT>(*this, record) || GetL6Style<CShadowStyle, XP_TEXT_SHADOW>(*this, record);
}

bool CL6Root::SetStyle(CStyle* record) { return SetL6Style<CL6BoxLayoutStyle>(*this, XP_L6_BOX_LAYOUT, record); }

// As an item the layout has no records of its own: it answers the factory defaults.
bool CL6Root::readItemDefaults(XProperty* property) {
  switch (property->GetPropId()) {
    case XP_BOX:
    case XP_BOX_SHADOW:
    case XP_TEXT:
    case XP_TEXT_SHADOW:
    case XP_IMAGE:
    case XP_L6_ITEM:
    case XP_IMAGE_SHADOW: break;
    default: return CDataCached::ReadProp(property, 0);
  }
  const LONG asked = property->GetMembers() ? property->GetMembers() : property->GetAllMembers();
  FillDesignDefaults(property, m_pFactory ? m_pFactory->GetProject() : nullptr);
  property->SetMembers(asked);
  return true;
}

vlxl6::ILSInfo* CL6Root::GetParent() { return IsTop() ? nullptr : XCast<vlxl6::ILSInfo>(m_pOwner); }

LONG CL6Root::GetIndex() { return XCast<CL6Cell>(m_pOwner) ? m_key : -1; }

bool CL6Root::RemoveFromCell() {
  auto* cell = XCast<CL6Cell>(m_pOwner);
  return cell && cell->RemoveItem(m_key);
}

void CL6Root::GetCaption(XVariant& out) { out.SetString(GetParent() ? u"Sub-box" : u""); }

bool CL6Root::GetEdgeStyle(LONG, CBoxStyle& style) {
  style.members = 0;
  return false;
}

bool CL6Root::GetPictureShadow(CShadowStyle& style) { return GetL6Look<kL6PictureShadowLook>(*this, style); }
bool CL6Root::GetImageStyle(CZtImageStyle& style) { return GetL6Look<kL6ImageLook>(*this, style); }
bool CL6Root::GetBackground(CBoxStyle& style) { return GetL6Look<kL6BackgroundLook>(*this, style); }
bool CL6Root::GetShadow(CShadowStyle& style) { return GetL6Look<kL6ShadowLook>(*this, style); }

nsLayoutBox::ICell* CL6Root::GetFormCell(LONG row, LONG columnCode) { return GetCell(row, columnCode); }

// Written in place: the layouter asks for every box it sizes.
bool CL6Root::GetColumnWidths(double* widths, bool* modeOne) {
  if (widths) {
    const size_t columns = static_cast<size_t>(std::max<LONG>(0, m_counts[kGridColumns]));
    const size_t stored = std::min(columns, m_widths.size());
    std::copy_n(m_widths.begin(), stored, widths);
    std::fill(widths + stored, widths + columns, -1.0);
  }
  if (modeOne) *modeOne = m_widthMode == 1;
  return m_widthMode == 0;
}

bool CL6Root::GetCell(LONG row, LONG columnCode, vlxl6::ILSCell** cell) {
  return XObjCopyRef(static_cast<vlxl6::ILSCell*>(GetCell(row, columnCode)), cell);
}

bool CL6Root::GetTemplate(LONG key, vlxl6::ILSItem** item) {
  CDataUnknown* found = GetTemplate(key);
  return XObjCopyRef(found ? found->QueryLayoutItem() : nullptr, item);
}

void CL6Root::EnumTemplates(XIterator** templates) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (CDataUnknown* made : EnumTemplates()) list->emplace_back(static_cast<XDataUnknown*>(made));
  XObjCopyRef(static_cast<XIterator*>(list.get()), templates);
}

void CL6Root::EnumPlacedFieldDefs(XIterator** fields) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (const XPtr<XChFieldDef>& def : EnumPlacedFieldDefs()) list->emplace_back(static_cast<XObj*>(def.get()));
  XObjCopyRef(static_cast<XIterator*>(list.get()), fields);
}

bool CL6Root::CreateSingleCopy(vlxl6::ILSBoxLayout** copy) {
  const XPtr<CL6Root> made = CreateSingleCopy();
  return XObjCopyRef(static_cast<vlxl6::ILSBoxLayout*>(made.get()), copy);
}

bool CL6Root::CreateMultiRecord(vlxl6::ILSBoxLayout** copy, bool split) {
  const XPtr<CL6Root> made = CreateMultiRecord(split);
  return XObjCopyRef(static_cast<vlxl6::ILSBoxLayout*>(made.get()), copy);
}

}  // namespace vlx
