// A nested box layout inside a box's content; in a multi-record box it also stacks the box's
// further records below its own content, with the columns of all records equally wide.
#include <algorithm>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "vlx/ILSBoxLayout.h"

namespace {

// The gap above each further record.
constexpr double kRecordGap = 1.0 / 24;

}  // namespace

CZTSubBox::CZTSubBox(CZTBoxLayoutInfo* layout, vlxl6::ILSItem* item, int gridCol)
    : CZTBoxElement(layout, item, gridCol) {}

CZTSubBox::~CZTSubBox() = default;

vlxl6::ILSBoxLayout* CZTSubBox::GetLSBoxLayout() const { return dynamic_cast<vlxl6::ILSBoxLayout*>(GetLSItem()); }

void CZTSubBox::SetItemRect(const CDRect& rect) {
  m_size = rect.Size();
  m_origin = rect.TopLeft();
}

CDSize CZTSubBox::GetItemSize(bool& multiLine, double width, ILayoutInfo* info) {
  // The records are laid out in the sub-box's layout, which only a request can name.
  CLayoutInfo standIn;
  ILayoutInfo* request = info ? info : &standIn;
  if (!m_pSubBoxLayoutInfo) m_pSubBoxLayoutInfo = std::make_unique<CZTSubBoxLayoutInfo>(this);
  CZTSubBoxLayoutInfo& own = *m_pSubBoxLayoutInfo;
  own.GetPeerColWidths().clear();
  CZTBox* owner = GetZTBox();
  bool equalColumns = false;
  CDSize size;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      request->SetPeerColumnSet(true);
      request->SetClearBoxElements(false);
    }
    own.SetStep1(pass == 1);
    CDSize available(width, 0.0);
    own.Init6(request, owner, GetLSBoxLayout(), available);
    if (pass == 0) equalColumns = own.GetIsPeerColWidth();
    else request->SetPeerColumnSet(false);
    size = own.GetSize();
    if (pass == 0 && equalColumns) own.WidenPeerColWidths(own);
    if (owner) {
      for (CZTBox* record : owner->GetMRBChildList()) {
        request->SetLSBoxLayout(GetLSBoxLayout());
        if (pass == 1 && record->GetBoxLayoutInfo()) record->GetBoxLayoutInfo()->GetPeerColWidths() = own.GetPeerColWidths();
        if (equalColumns) request->SetPeerColumnSet(true);
        if (pass == 1) request->SetClearBoxElements(false);
        CDSize recordSize(width, 0.0);
        record->FieldsLayout(request, recordSize, nullptr);
        request->SetLSBoxLayout(nullptr);
        if (equalColumns) request->SetPeerColumnSet(false);
        size.cy += kRecordGap;
        record->SetPosition(0.0, size.cy);
        size.cx = std::max(size.cx, record->GetInnerSize().cx);
        size.cy += record->GetInnerSize().cy;
        if (pass == 0 && equalColumns && record->GetBoxLayoutInfo()) own.WidenPeerColWidths(*record->GetBoxLayoutInfo());
      }
    }
    if (!equalColumns) break;
  }
  multiLine = false;
  m_size = size;
  return size;
}

CDPoint CZTSubBox::GetCellOrigin() {
  if (m_bInitCellOrigin) return m_cellOrigin;
  CZTBox* owner = GetZTBox();
  CZTBoxLayoutInfo* layout = GetBoxLayoutInfo() ? GetBoxLayoutInfo() : owner ? owner->GetBoxLayoutInfo() : nullptr;
  if (!owner || !layout) return m_cellOrigin;
  CDPoint box, text;
  CDSize boxSize, textSize;
  owner->GetBoxAndTextPosition(box, boxSize, text, textSize);
  m_cellOrigin = layout->GetCellOrigin(this, box, text, boxSize);
  m_bInitCellOrigin = true;
  return m_cellOrigin;
}

CDRect CZTSubBox::GetOwnerRect() {
  const CDPoint cell = GetCellOrigin();
  const CDSize content = m_pSubBoxLayoutInfo ? m_pSubBoxLayoutInfo->GetSize() : CDSize();
  return {CDPoint(cell.x + m_origin.x, cell.y + m_origin.y), content};
}

void CZTSubBox::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!g) return;
  if (m_pSubBoxLayoutInfo) m_pSubBoxLayoutInfo->Render(g, vi);
  CZTBox* owner = GetZTBox();
  if (!owner) return;
  const bool faded = vi && vi->IsFadedDrawing();
  for (CZTBox* record : owner->GetMRBChildList()) {
    CZTBoxLayoutInfo* content = record->GetBoxLayoutInfo();
    if (!content) continue;
    if (vi) vi->SetFadedDrawing(record->IsIntermediate());
    content->Render(g, vi);
  }
  if (vi) vi->SetFadedDrawing(faded);
}

void CZTSubBox::forEachContent(const std::function<void(const CZTBoxLayoutInfo&)>& visit) const {
  if (m_pSubBoxLayoutInfo) visit(*m_pSubBoxLayoutInfo);
  if (CZTBox* owner = GetZTBox())
    for (CZTBox* record : owner->GetMRBChildList())
      if (const CZTBoxLayoutInfo* content = record->GetBoxLayoutInfo()) visit(*content);
}

void CZTSubBox::GetMainBoxFieldList(CZTElementList& list) const {
  if (!m_pSubBoxLayoutInfo) return;
  for (const auto& element : m_pSubBoxLayoutInfo->GetElements())
    if (element->GetType() == eztField) list.AddTail(element.get());
}

void CZTSubBox::GetFieldList(CZTElementList& list, const std::function<bool(DWORD)>& keep) const {
  forEachContent([&](const CZTBoxLayoutInfo& content) {
    for (const auto& element : content.GetElements())
      if (auto* field = dynamic_cast<CZTField*>(element.get()); field && (!keep || keep(field->GetID())))
        list.AddTail(field);
  });
}

void CZTSubBox::GetLabelList(CZTElementList& list) const {
  forEachContent([&](const CZTBoxLayoutInfo& content) {
    for (const auto& element : content.GetElements())
      if (element->GetType() == eztLabel) list.AddTail(element.get());
  });
}
