// What a point over a drawn box hits: the box, one of its selection handles, its marks, a field
// or label inside it, or an inner box of a multi-record box; and the frame its selection shows.
#include <algorithm>
#include <memory>
#include <vector>

#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "elements/chart/ChartSettings.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "vlx/XIterator.h"

namespace {

constexpr double kMinHandle = 1.0 / 36;
constexpr int kHandlePixels = 3;
constexpr EHitTestType kHandles[] = {ehtTopLeft,     ehtTop,    ehtTopRight,   ehtRight,
                                     ehtBottomRight, ehtBottom, ehtBottomLeft, ehtLeft};

CDRect bodyRect(const CZTBox& box) {
  double width = 0.0, height = 0.0;
  box.AdjustedSize(width, height);
  return {box.GetPosition(), CDSize(width, height)};
}

CZTSelection* selectionOf(const CViewInfo* vi) { return vi ? vi->GetSelection() : nullptr; }

ESelectionType selectionTypeOf(const CViewInfo* vi) {
  const CZTSelection* selection = selectionOf(vi);
  return selection ? selection->GetSelectionType() : eslElements;
}

// The half side of a handle's square: three pixels of the view, never under 1/36 inch.
CDSize handleHalf(const IElementView& view) {
  const CDSize size = view.DPtoABS(kHandlePixels, kHandlePixels);
  return {std::max(size.cx, kMinHandle), std::max(size.cy, kMinHandle)};
}

EHitTestType handleAt(const CDRect& rect, const CDSize& half, const CDPoint& point) {
  for (const EHitTestType handle : kHandles)
    if (CSelectionInfo::GetSelTrackRect(rect, half, handle).PtInRect(point)) return handle;
  return ehtNone;
}

// The selected picture fields of the content in layout order, those of a sub-box where it stands.
std::vector<CZTField*> selectedPictures(const CZTBoxLayoutInfo& layout, const CZTSelection& selection) {
  std::vector<CZTField*> pictures;
  const auto take = [&](CZTBoxElement* element) {
    auto* field = dynamic_cast<CZTField*>(element);
    if (field && field->IsPicture() && selection.IsSelect(field)) pictures.push_back(field);
  };
  for (const auto& element : layout.GetElements()) {
    auto* subBox = dynamic_cast<CZTSubBox*>(element.get());
    if (!subBox) take(element.get());
    else if (subBox->GetSubBoxLayoutInfo())
      for (const auto& inner : subBox->GetSubBoxLayoutInfo()->GetElements()) take(inner.get());
  }
  return pictures;
}

// The type of the label or field under the point, which the record takes with its rectangle
// and hot spot.
EHitTestType labelHitType(const CZTBox& box, CBoxHitTestInfo& record, ESelectionType selection, const CDPoint& point) {
  CZTLabel* label = box.GetFieldOrLabel(point, &record.GetRect(), false);
  record.SetElement(label);
  if (!label) return ehtNone;
  record.SetHotSpotID(label->GetHotSpotID());
  auto* field = dynamic_cast<CZTField*>(label);
  if (!field) return label->GetType() == eztLabel ? ehtText : ehtNone;
  XChField* data = field->GetXField();
  const bool picture = data && data->GetType() == EFieldType(5);
  if (selection == eslFields) {
    if (picture) return ehtPicture;
    record.SetElement(nullptr);
    return ehtNone;
  }
  if (box.IsLinkFields() && field->IsLinkField()) return ehtLink;
  return picture ? ehtPicture : ehtText;
}

// The drill button of the side or one of its labels.
bool onDrillMark(const CZTBox& box, CViewInfo* vi, const CDPoint& point, bool up) {
  if (box.GetDrillRect(up, vi).PtInRect(point)) return true;
  CChartStyle style;
  if (!ReadChartStyle(box.GetZTChart(), style) || style.drillLabel == CChartStyle::DRILL_NONE) return false;
  return box.GetDrillLabelRect(up, vi, style, false).PtInRect(point) || box.GetDrillLabelRect(up, vi, style, true).PtInRect(point);
}

// Which of the further managers' lines of the dotted-line list the point lies on.
int dottedOrder(const CZTBox& box, const CDRect& area, const CDPoint& point) {
  if (box.GetDottedLineAreaSize().cy <= 1e-6) return 0;
  const int count = box.GetAllDottedCount();
  const int order = static_cast<int>((point.y - area.top) * count / (area.bottom - area.top));
  return std::max(std::min(order, count - 1), 0);
}

// The mark under the point, the dotted-line report hit told to the record.
EHitTestType markHit(CZTBox& box, const CDPoint& point, CViewInfo* vi, CBoxHitTestInfo& record) {
  IElementChart* chart = box.GetZTChart();
  if (!chart || !chart->IsShowSymbols() || !chart->IsEnableShowSymbols() || box.GetEditMode()) return ehtNone;
  if (box.HasChilds() && box.IsSymbolRectVisible(vi, estExpandCollapse) &&
      box.GetSymbolRect(vi, estExpandCollapse).PtInRect(point))
    return box.IsCollapsed() ? ehtExpand : ehtCollapse;
  if (box.IsDotReport() && box.IsSelect(selectionOf(vi)) && box.IsSymbolRectVisible(vi, estDotReport)) {
    const CDRect area = box.GetSymbolRect(vi, estDotReport);
    if (area.PtInRect(point)) {
      record.SetDotReportOrder(dottedOrder(box, area, point));
      return ehtDotReport;
    }
  }
  if (box.IsDownDrill() && onDrillMark(box, vi, point, false)) return ehtDrillDown;
  if (box.IsUpDrill() && onDrillMark(box, vi, point, true)) return ehtDrillUp;
  if (XHasKind7Item(box.GetXPosition()) && box.GetCommentRect(vi).PtInRect(point)) return ehtComment;
  return ehtNone;
}

}  // namespace

XPtr<XChDrawing> XGetKind7Item(XChPosition* position) {
  XPtr<XIterator> drawings;
  if (position) position->EnumDrawings(&drawings);
  for (XPtr<vlx::XObj> item; drawings && drawings->GetNext(&item) && item;) {
    auto* drawing = dynamic_cast<XChDrawing*>(item.get());
    CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
    if (drawing && drawing->GetDrawingStyle(style) && style.drawingType == 7) return XPtr<XChDrawing>(drawing);
  }
  return {};
}

bool XHasKind7Item(XChPosition* position) { return XGetKind7Item(position) != nullptr; }

CZTComment* CZTBox::GetComment() const {
  IElementChart* chart = GetZTChart();
  XPtr<XChDrawing> comment = XGetKind7Item(GetXPosition());
  return chart && comment ? chart->FindComment(comment.get()) : nullptr;
}

double CZTBox::GetHandleReach(CViewInfo* vi) {
  IElementView* view = vi ? vi->GetView() : nullptr;
  if (!view) return 0.0;
  const CDSize half = handleHalf(*view);
  return std::max(half.cx, half.cy);
}

bool CZTBox::PtIn(const CDPoint& point, CViewInfo* vi) {
  if (!bodyRect(*this).PtInRect(point)) return false;
  if (GetPositionKind() != kCoBox) return true;
  return IsSymbolRectVisible(vi, estExpandCollapse) && GetSymbolRect(vi, estExpandCollapse).PtInRect(point);
}

bool CZTBox::InRect(const CDRect& rect, CViewInfo* /*vi*/) {
  const CDRect body = bodyRect(*this);
  return rect.PtInRect(body.TopLeft()) && rect.PtInRect(body.BottomRight());
}

EHitTestType CZTBox::PtInSelector(const CDPoint& point, CViewInfo* vi, CZTField** field) {
  IElementView* view = vi ? vi->GetView() : nullptr;
  if (!view) return ehtNone;
  CZTSelection* selection = selectionOf(vi);
  const bool fields = selectionTypeOf(vi) == eslFields;
  if (!fields && !IsSelect(selection)) return ehtNone;
  const CDSize half = handleHalf(*view);
  if (!fields) return handleAt(bodyRect(*this), half, point);
  if (!GetBoxLayoutInfo() || !selection) return ehtNone;
  for (CZTField* picture : selectedPictures(*GetBoxLayoutInfo(), *selection)) {
    const EHitTestType handle = handleAt(picture->GetRealPictureRect(), half, point);
    if (handle == ehtNone) continue;
    if (field) *field = picture;
    return handle;
  }
  return ehtNone;
}

CElHitTestInfo* CZTBox::CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) {
  auto record = std::make_unique<CBoxHitTestInfo>(type);
  if (type != ehtNone) return record.release();
  if (const EHitTestType mark = markHit(*this, point, vi, *record); mark != ehtNone) {
    record->SetHitTestType(mark);
    return record.release();
  }
  const ESelectionType selection = selectionTypeOf(vi);
  if (IsMultiRecord()) {
    CZTBox* hit = !IsMRBInnerBox() && GetFirstSubBoxRect().PtInRect(point) ? this : nullptr;
    for (auto it = GetMRBChildList().begin(); !hit && it != GetMRBChildList().end(); ++it)
      if ((*it)->GetRect(false).PtInRect(point)) hit = *it;
    if (hit) {
      auto inner = std::make_unique<CMRBChildHitTestInfo>(ehtMRBChild, hit);
      inner->SetInnerHitTestType(labelHitType(*this, *inner, selection, point));
      return inner.release();
    }
  }
  record->SetHitTestType(labelHitType(*this, *record, selection, point));
  return record.release();
}

bool CZTBox::GetSelInfo(CSelectionInfo& info) {
  CZTSelection* selection = info.GetSelection();
  const auto* inner = dynamic_cast<const CZTMRBInnerBox*>(this);
  if (selection && selection->GetSelectionType() == eslInnerBoxes) {
    info.SetPartCode(CSelectionInfo::kInnerBox);
    CDRect frame = inner ? GetRect(false) : GetFirstSubBoxRect();
    const CZTBox* owner = inner ? inner->GetMRBHeadBox() : this;
    if (owner && owner->IsFixedSize()) frame.right = std::min(frame.right, owner->GetInnerRect().right);
    info.GetRect() = frame;
    return true;
  }
  if (inner) return false;
  info.GetRect() = bodyRect(*this);
  return true;
}
