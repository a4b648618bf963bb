#include "panels/PrfItem.h"

#include <QImage>
#include <QUrl>

#include <algorithm>

#include "ImgKit/IZtImage.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTViewCtrl/XFieldVal.h"
#include "panels/ProfileCtl.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/grid/GridWordWrap.h"
#include "vlx/XProject.h"

CPrfItem::CPrfItem(CProfileCtl* grid, XChProfileItem* item) : m_grid(grid), m_item(item) { Reload(); }

void CPrfItem::Reload() {
  if (auto* named = dynamic_cast<XObject*>(m_item.get())) m_label = named->GetName();
  m_style = CProfileItemStyle(CProfileItemStyle::kAllMembers);
  m_labelText = m_valueText = CTextStyle(CTextStyle::kAllMembers);
  m_pictureStyle = CZtImageStyle(CZtImageStyle::kAllMembers);
  m_pictureShadow = CShadowStyle(CShadowStyle::kAllMembers);
  if (!m_item) return;
  XChPosition* position = m_grid->GetPosition();
  m_item->GetItemStyle(m_style, position);
  m_item->GetTextStyle(true, m_labelText, position);
  m_item->GetTextStyle(false, m_valueText, position);
  m_item->GetPictureStyle(false, m_pictureStyle, position);
  m_item->GetPictureShadowStyle(false, m_pictureShadow, position);
  m_leftIcon = LoadIcon(m_style.iconBefore.get(), m_style.iconBeforeStyle.get(), m_style.iconBeforeShadow.get());
  m_rightIcon = LoadIcon(m_style.iconAfter.get(), m_style.iconAfterStyle.get(), m_style.iconAfterShadow.get());
}

CPrfItem::CIcon CPrfItem::LoadIcon(vlx::XObj* source, XProperty* look, XProperty* shadow) const {
  CIcon icon;
  if (auto* style = dynamic_cast<const CZtImageStyle*>(look)) icon.look = *style;
  if (auto* style = dynamic_cast<const CShadowStyle*>(shadow)) icon.shadow = *style;
  if (auto* fieldDef = dynamic_cast<XChFieldDef*>(source)) {
    CXFieldVal* value = m_grid->FindValue(fieldDef);
    if (value) value->getXPicture(&icon.picture);
    icon.fromField = icon.picture != nullptr;
  } else if (auto* picture = dynamic_cast<vlxpu::IPUPicture*>(source)) {
    icon.picture = XPtr<vlxpu::IPUPicture>(picture);
  }
  double width = 0, height = 0;
  IZtImage* image = icon.Image();
  if (!image || !image->getSize(width, height)) return CIcon();
  constexpr double kScreenDpi = 96;
  icon.size = CSize(int(width * kScreenDpi), int(height * kScreenDpi));
  return icon;
}

IZtImage* CPrfItem::CIcon::Image() const { return picture ? picture->GetImage() : nullptr; }

CRect CPrfItem::PlaceContent(const CRect& cell, const CRect& content) const {
  CRect placed = content;
  const int left = m_leftIcon.size.cx, right = m_rightIcon.size.cx;
  if (placed.left - cell.left < left) placed.OffsetRect(cell.left + left - placed.left, 0);
  if (cell.right - placed.right < right) placed.OffsetRect(-std::max(0, std::min(right, placed.left - cell.left - left)), 0);
  return placed;
}

void CPrfItem::DrawIcons(CDC* dc, const CRect& cell, const CRect& content) const {
  const auto draw = [&](const CIcon& icon, int left) {
    IZtImage* image = icon.Image();
    if (!image || icon.size.cx <= 0 || icon.size.cy <= 0) return;
    const int top = cell.top + std::max(0, (cell.Height() - int(icon.size.cy)) / 2);
    const int bottom = std::min(int(cell.bottom), top + int(icon.size.cy));
    CRect place(left, top, left + icon.size.cx, bottom);
    dc->LPtoDP(&place);
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    CZTBoxStyle::DrawPicture(dc, CDRect(place.left, place.top, place.right, place.bottom), image, icon.look, &icon.shadow,
                             nullptr);
    dc->RestoreDC(saved);
  };
  draw(m_leftIcon, content.left - m_leftIcon.size.cx);
  draw(m_rightIcon, content.right);
}

CXFieldVal* CPrfItem::GetFieldVal() const {
  XChFieldDef* fieldDef = GetFieldDef();
  return fieldDef ? m_grid->FindValue(fieldDef) : nullptr;
}

XChFieldDef* CPrfItem::GetFieldDef() const {
  XProject* project = m_item ? XGetProject(m_item.get()) : nullptr;
  XPtr<XChFieldDef> fieldDef;
  if (!project || !project->GetFieldDef(m_item->GetId(), &fieldDef)) return nullptr;
  return fieldDef.get();  // the project holds it
}

bool CPrfItem::IsComputed() const {
  XChFieldDef* fieldDef = GetFieldDef();
  return fieldDef && fieldDef->GetKind() == efoComputed;
}

bool CPrfItem::IsPicture() const {
  XChFieldDef* fieldDef = GetFieldDef();
  return fieldDef && fieldDef->GetType() == eftPicture;
}

bool CPrfItem::IsLink() const {
  CXFieldVal* value = GetFieldVal();
  return value && value->isLink();
}

bool CPrfItem::HasLink() const {
  if (CXFieldVal* value = GetFieldVal()) return value->hasLink();
  if (GetFieldDef()) return false;
  const CString text = GetText(false);
  const QUrl url(QString::fromUtf16(text.GetString(), text.GetLength()), QUrl::StrictMode);
  return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
}

bool CPrfItem::GetLinkText(CString& text) const {
  text.Empty();
  if (CXFieldVal* value = GetFieldVal()) {
    text = value->getLink();
    if (text.IsEmpty()) text = value->getFormatedValue();
  } else if (!GetFieldDef()) {
    text = GetText(false);
  }
  return !text.IsEmpty();
}

CString CPrfItem::GetText(bool labelColumn) const {
  if (labelColumn && !IsFullWidth()) return m_label;
  if (CXFieldVal* value = GetFieldVal()) return value->getFormatedValue();
  if (GetFieldDef()) return CString();
  return m_style.value.Tag() == XVariant::kText ? CString(m_style.value.GetText()) : CString();
}

namespace {

// Text styles align with the chart's flags: bits 1-2 of the horizontal (2 right, 6 centre), bits 3-4
// of the vertical (8 bottom, 24 centre).
void TakeTextStyle(const CTextStyle& text, CGXStyle& style) {
  LOGFONT font = text.font;
  if (font.lfFaceName[0] == 0) return;
  style.SetFont(font).SetTextColor(text.color).SetWrapText(text.wordWrap != 0);
  const int horizontal = text.align & 6, vertical = text.align & 24;
  style.SetHorizontalAlignment(horizontal == 6 ? DT_CENTER : horizontal == 2 ? DT_RIGHT : DT_LEFT);
  style.SetVerticalAlignment(vertical == 24 ? DT_VCENTER : vertical == 8 ? DT_BOTTOM : DT_TOP);
}

void TakeFill(const CBackground& fill, CGXStyle& style) {
  if (fill.style == CBackground::STYLE_SIMPLE && fill.color != CBackground::kNoColor) style.SetInterior(fill.color);
}

// The pixel height of the text's lines in the style's font as a cell of the width shows them,
// wrapped when the style wraps.
int TextHeight(const CString& text, const CGXStyle& style, int width) {
  QImage scratch(1, 1, QImage::Format_ARGB32);
  CPainterDevice device(&scratch, 96, 96);
  CDC dc(&device);
  const LOGFONT logfont = style.GetPixelFont();
  CFont font;
  font.CreateFontIndirect(&logfont);
  dc.SelectObject(&font);
  const int lines = int(GridTextLines(&dc, text, style.GetWrapText(), width - 2 * kGridTextMargin).size());
  return lines * dc.GetTextExtent(u"X", 1).cy;
}

}  // namespace

void CPrfItem::GetCellStyle(bool labelColumn, CGXStyle& style) const {
  const bool label = labelColumn && !IsFullWidth();
  TakeTextStyle(label ? m_labelText : m_valueText, style);
  TakeFill(label ? m_style.labelFill : m_style.valueFill, style);
}

int CPrfItem::GetRowHeight() const {
  int value = 0;
  if (IsPicture()) {
    value = GetPictureSize().cy;
  } else {
    CGXStyle look;
    GetCellStyle(false, look);
    value = TextHeight(GetText(false), look, m_grid->GetColWidth(CProfileCtl::kValueColumn) - IconsWidth());
  }
  int height = value;
  if (!IsFullWidth()) {
    CGXStyle look;
    GetCellStyle(true, look);
    height = std::max(height, TextHeight(m_label, look, m_grid->GetColWidth(CProfileCtl::kLabelColumn)));
  }
  return std::max<int>(height, std::max(m_leftIcon.size.cy, m_rightIcon.size.cy)) + 2;
}

IZtImage* CPrfItem::GetPicture() const {
  CXFieldVal* value = IsPicture() ? GetFieldVal() : nullptr;
  return value ? value->getZtImage() : nullptr;
}

CSize CPrfItem::GetPictureSize(CPoint* offset) const {
  IZtImage* image = GetPicture();
  if (offset) *offset = CPoint();
  if (!image) return CSize();
  CDSize frame, picture;
  CDPoint shift;
  CZTBoxStyle::GetPictureSizes(image, m_pictureStyle, &m_pictureShadow, frame, picture, shift);
  constexpr double kScreenDpi = 96;
  if (offset) *offset = CPoint(int(shift.x * kScreenDpi), int(shift.y * kScreenDpi));
  return CSize(std::max(0, int(frame.cx * kScreenDpi)), std::max(0, int(frame.cy * kScreenDpi)));
}

void CPrfItem::DrawPicture(CDC* dc, const CRect& cell) const {
  IZtImage* image = GetPicture();
  if (!dc || !image) return;
  CPoint shift;
  const CSize size = GetPictureSize(&shift);
  CDSize frame, picture;
  CDPoint unused;
  CZTBoxStyle::GetPictureSizes(image, m_pictureStyle, &m_pictureShadow, frame, picture, unused);
  int left = cell.left;
  if (size.cx < cell.Width()) {
    const DWORD align = m_pictureStyle.align & 6;
    if (align == 6) left += (cell.Width() - size.cx) / 2;
    else if (align == 2) left = cell.right - size.cx;
  }
  const CRect content = PlaceContent(cell, CRect(left, cell.top, left + size.cx, cell.bottom));
  DrawIcons(dc, cell, content);
  left = content.left;
  // The picture goes through device pixels, whatever the context maps.
  CRect place(left + shift.x, cell.top + 1 + shift.y, left + shift.x + int(picture.cx * 96), cell.top + 1 + shift.y + int(picture.cy * 96));
  dc->LPtoDP(&place);
  const int saved = dc->SaveDC();
  dc->SetMapMode(MM_TEXT);
  dc->SetWindowOrg(0, 0);
  dc->SetViewportOrg(0, 0);
  CZTBoxStyle::DrawPicture(dc, CDRect(place.left, place.top, place.right, place.bottom), image, m_pictureStyle, &m_pictureShadow, nullptr);
  dc->RestoreDC(saved);
}
