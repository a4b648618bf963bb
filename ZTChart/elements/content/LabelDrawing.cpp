// Drawing a label or a field: its cell's background, the caption and the value.
#include <optional>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/CZTPrintElem.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "ZTChart/text/HyperLinks.h"
#include "elements/styles/FrameDrawing.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/IPUPicture.h"
#include "vlx/XData.h"
#include "vlx/XVariant.h"

using namespace framedrawing;

namespace {

// A background reaches this far into the gridline beside it, so neighbours meet without a seam.
constexpr double kExpandReach = 1.0 / 288;
// Bits 1 and 2 of a text style's alignment: the horizontal alignment.
constexpr uint8_t kHorizontalBits = 6;
constexpr uint8_t kAlignRight = 2;

CString fieldValue(const CZTField& field, const CTextStyle& style) {
  XChField* data = field.GetXField();
  CZTBox* box = field.GetZTBox();
  if (!box || box->IsTemporary()) return GetObjectName(data);
  XPtr<XChFieldVal> fieldVal;
  XVariant value;
  if (!data->GetFieldVal(&fieldVal) || !GetFieldValDisplayValue(fieldVal.get(), value, style.wordWrap == 0)) return {};
  return value.Tag() == XVariant::kText ? CString(value.GetText()) : CString();
}

Gdiplus::RectF textRect(const CDPoint& at, const CDSize& size) { return ToRectF(CDRect(at, size)); }

CString itemValue(vlxl6::ILSItem* item) {
  auto* data = dynamic_cast<XObject*>(item);
  XVariant value;
  if (!data || !data->GetValue(&value) || value.Tag() != XVariant::kText) return {};
  return CString(value.GetText());
}

}  // namespace

bool CZTLabel::GetEditRect(CDRect& rect) {
  rect = CDRect(m_cellOrigin + m_origin, m_size);
  return true;
}

CDRect CZTLabel::GetBackgroundRect(bool& touches, bool expand) const {
  touches = false;
  CDRect rect(m_origin + m_cellOrigin, GetSize());
  CZTBoxLayoutInfo* info = GetBoxLayoutInfo();
  if (GetGridCol() < 0 || !info) return rect;
  int lastRow = GetGridRow(), lastColumn = GetGridCol();
  auto* cell = IsMerge() && GetLSItem() ? dynamic_cast<vlxl6::ILSCell*>(GetLSItem()->GetParent()) : nullptr;
  if (cell) {
    LONG columns = 1, rows = 1;
    cell->GetSpan(&columns, &rows);
    if (columns > 1) lastColumn += columns - 1;
    if (rows > 1) lastRow += rows - 1;
  }
  CZTBox* box = GetZTBox();
  const bool reach = IsIgnoreMargins() && !info->IsSubBoxLayoutInfo() && !(box && box->IsMRBInnerBox());
  CDRect border = rect;
  if (box) {
    border = box->GetBorderRect(false);
    const double width = CZTBoxStyle(box, false).GetBorderWidth();
    border.DeflateRect(width, width);
  }
  const double grow = expand ? kExpandReach : 0.0;
  // Each edge on the box's border reaches it or keeps half its border; inside, half the gap.
  auto side = [&](double& edge, double borderEdge, int allowance, double gap, double sign, bool onBorder) {
    if (onBorder && reach) {
      edge = borderEdge;
      touches = true;
    } else {
      edge += sign * 0.5 * (onBorder ? GetBorderAllowance(allowance) : gap);
    }
  };
  const int row = GetGridRow(), column = GetGridCol();
  side(rect.top, border.top, 1, info->GetHGridlineHeight(row - 1), -1, row == 0);
  if (row > 0) rect.top -= grow;
  const bool lastRowEdge = lastRow >= info->GetRowCount() - 1;
  side(rect.bottom, border.bottom, 3, info->GetHGridlineHeight(lastRow), 1, lastRowEdge);
  if (!lastRowEdge) rect.bottom += grow;
  if (IsLeftCellField()) side(rect.left, border.left, 0, info->GetVGridlineWidth(column - 1), -1, column == 0);
  if (column != 0 || !IsLeftCellField()) rect.left -= grow;
  const bool lastColumnEdge = lastColumn >= info->GetColumnCount() - 1;
  if (IsRightCellField()) side(rect.right, border.right, 2, info->GetVGridlineWidth(lastColumn), 1, lastColumnEdge);
  if (!lastColumnEdge || !IsRightCellField()) rect.right += grow;
  return rect;
}

bool CZTLabel::DrawCellBackground(Gdiplus::Graphics* g, CViewInfo* vi) const {
  vlxl6::ILSItem* item = GetShownLSItem();
  if (!item || !g) return true;
  CZTBoxStyle style(item, GetZTChart(), GetZTBox());
  bool touches = false;
  const CDRect rect = GetBackgroundRect(touches, true);
  CZTBox* box = GetZTBox();
  std::optional<CStateScope> clipped;
  if (touches && box && !box->IsMRBInnerBox()) {
    clipped.emplace(g);
    const CZTBoxStyle boxStyle(box, false);
    Gdiplus::GraphicsPath outline;
    CZTShape::GetInnerGraphicPath(boxStyle.GetBoxShape(), ToRectF(box->GetBorderRect(false)), outline,
                                  Gdiplus::REAL(boxStyle.GetBorderWidth()), 0);
    if (!Ok(g->SetClip(&outline, Gdiplus::CombineModeReplace))) return false;
  }
  return style.Draw(g, vi, rect, true);
}

void CZTLabel::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!g) return;
  bool ok = true;
  if (GetEditMode() && !(vi && vi->IsPrinting())) {
    // The in-place editor shows the text.
    if (!DrawCellBackground(g, vi) && vi) vi->SetDrawFailed();
    return;
  }
  CDPoint at = m_textOrigin + m_cellOrigin;
  CDSize size = m_textSize;
  CString caption, value;
  bool ellipsis = false;
  if (IsHasBackground()) ok = DrawCellBackground(g, vi);
  CTextStyle style;
  CShadowStyle shadow;
  const auto* field = dynamic_cast<const CZTField*>(this);
  if (field) {
    XChField* data = field->GetXField();
    if (!data) return;
    if (field->IsPicture()) {
      CZtImageStyle image;
      CShadowStyle pictureShadow;
      data->GetPictureStyle(image, GetZTChart() != nullptr);
      data->GetPictureShadowStyle(pictureShadow, GetZTChart() != nullptr);
      vlxpu::IPUPicture* picture = field->GetPicture();
      if (picture && picture->GetImage())
        ok = CZTBoxStyle::DrawPicture(g, vi, CDRect(at, size), picture->GetImage(), image, &pictureShadow, GetZTChart()) &&
             ok;
      if (!ok && vi) vi->SetDrawFailed();
      return;
    }
    field->GetTextLook(style, shadow);
    value = fieldValue(*field, style);
    field->GetLabel(caption);
    ellipsis = field->IsTruncate() && !(GetZTBox() && GetZTBox()->GetEditMode());
  } else {
    if (!GetLSItem()) return;
    GetTextStyle(style);
    GetTextShadow(shadow);
    value = itemValue(GetLSItem());
  }
  alignToSide(style);
  if (!caption.IsEmpty()) {
    CTextStyle left = style;
    left.align &= ~kHorizontalBits;
    const CDSize captionSize = GetLabelSize();
    CChartDrawing::DrawTextW(g, vi, caption, textRect(at, captionSize), left, &shadow, false, -1, false, nullptr);
    at.x += captionSize.cx;
    size.cx -= captionSize.cx;
  }
  if (!ok && vi) vi->SetDrawFailed();
  if (value.IsEmpty()) return;
  int first = 0, count = 0;
  std::optional<Gdiplus::CharacterRange> range;
  if (field && field->GetEliminateSymbols(first, count) && count > 0) range.emplace(first, count);
  if (field) addFieldLink(*field, g, vi, CDRect(at, size));
  value.Trim();
  CChartDrawing::DrawTextW(g, vi, value, textRect(at, size), style, &shadow, style.wordWrap != 0, -1,
                      ellipsis, range ? &*range : nullptr);
}

// In published output a link field's value leads to the address it holds.
void CZTLabel::addFieldLink(const CZTField& field, Gdiplus::Graphics* g, CViewInfo* vi, CDRect area) {
  const auto* page = dynamic_cast<const CZTPrintElem*>(field.GetZTChart());
  if (!page || !CZTPrintElem::IsEnableGDIComment(vi)) return;
  XPtr<XChFieldVal> value;
  if (!field.GetXField()->GetFieldVal(&value) || !value) return;
  page->GetPFDRect(g, area);
  IHLinkFactory* factory = g_fnCreateIHLinkFactory();
  factory->AddFieldLink(g, value.get(), area);
  factory->Release();
}

void CZTLabel::alignToSide(CTextStyle& style) const {
  CZTBox* box = GetZTBox();
  CZTGroupBox* parent = box ? box->GetParent() : nullptr;
  if (!parent) return;
  const DWORD flags = parent->GetLayoutFlags();
  if (flags & CZTGroupBox::kFieldsRight) {
    if (IsRightmostField()) style.align = uint8_t((style.align & ~kHorizontalBits) | kAlignRight);
  } else if ((flags & CZTGroupBox::kFieldsLeft) && IsLeftmostField()) {
    style.align &= ~kHorizontalBits;
  }
}
