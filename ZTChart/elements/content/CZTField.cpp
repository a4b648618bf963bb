// A field element: measuring and placing the value of one data field of the box's position.
#include <algorithm>

#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "elements/content/CKeptFieldValue.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "vlx/ILSBoxLayout.h"
#include "ImgKit/IZtImage.h"
#include "vlx/IPUPicture.h"
#include "vlx/XCast.h"
#include "vlx/XVariant.h"

namespace {

constexpr double kTiny = 1e-6;
// The longest piece of a field's name that stands in for an empty value in reserved space.
constexpr int kReservedNameLength = 10;
constexpr std::u16string_view kEllipsis = u"...";
// An empty value still takes one line.
constexpr std::u16string_view kEmptyValue = u"|";
constexpr EFieldType kPictureType = EFieldType(5);

}  // namespace

static_assert(sizeof(CZTField) <= 152, "a box holds a field for each value it shows");

CZTField::CZTField(CZTBoxLayoutInfo* layout, vlxl6::ILSField* item) : CZTLabel(layout, item, 0) {
  XChPosition* position = GetZTBox() ? GetZTBox()->GetXPosition() : nullptr;
  if (position) position->GetField(item ? item->GetFieldDef(nullptr) : 0, &m_pField);
}

DWORD CZTField::GetID() const {
  vlxl6::ILSField* item = GetLSField();
  return item ? static_cast<DWORD>(item->GetFieldDef(nullptr)) : 0;
}

// The item is the field item the element was made with.
vlxl6::ILSField* CZTField::GetLSField() const { return static_cast<vlxl6::ILSField*>(GetLSItem()); }

EFieldType CZTField::GetFieldType() const { return m_pField ? m_pField->GetType() : EFieldType(0); }

bool CZTField::IsFormula() const {
  XPtr<XChFieldDef> definition;
  return m_pField && m_pField->GetFieldDef(&definition) && definition && definition->GetKind() == efoComputed;
}

bool CZTField::IsLinkField() const {
  XPtr<XChFieldDef> definition;
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  return m_pField && m_pField->GetFieldDef(&definition) && definition && definition->GetFieldDefStyle(style) &&
         (style.members & CFieldDefStyle::M_HYPERLINKED) && (style.flags & CFieldDefStyle::F_HYPERLINKED);
}

bool CZTField::IsPicture() const {
  if (m_pField) return m_pField->GetType() == kPictureType;
  XPtr<XChFieldDef> def;
  if (vlxl6::ILSField* item = GetLSField()) item->GetFieldDef(&def);
  return def && def->GetType() == kPictureType;
}

CString CZTField::GetFieldName() const {
  XPtr<XChFieldDef> def;
  if (m_pField) m_pField->GetFieldDef(&def);
  return def ? GetObjectName(def.get()) : CString();
}

void CZTField::GetLabel(CString& caption) const {
  caption.Empty();
  // The layout keeps a label for every field but shows it only when asked to.
  vlxl6::ILSField* item = GetLSField();
  XVariant text;
  if (!item || !item->GetLabelPrefix(text)) return;
  item->GetLabelText(text);
  if (text.Tag() == XVariant::kText) caption = text.GetText();
}

void CZTField::GetTextStyle(CTextStyle& style) const {
  if (m_pField) m_pField->GetTextStyle(style, GetZTChart() != nullptr);
}

void CZTField::GetTextShadow(CShadowStyle& style) const {
  if (m_pField) m_pField->GetShadowStyle(style, GetZTChart() != nullptr);
}

void CZTField::GetTextLook(CTextStyle& style, CShadowStyle& shadow) const {
  if (m_pField) m_pField->GetTextLook(style, shadow, GetZTChart() != nullptr);
}

vlxpu::IPUPicture* CZTField::GetPicture() const {
  if (!m_pField || !GetZTBox() || !GetZTBox()->GetXPosition()) return nullptr;
  XVariant value;
  GetFieldValue(m_pField.get(), value);
  return dynamic_cast<vlxpu::IPUPicture*>(GetVariantObject(value));
}

CDSize CZTField::GetPictureSize(CDSize* textSize, CDSize* size, bool keepShadowMargins) {
  CZtImageStyle image;
  const bool styled = m_pField && m_pField->GetPictureStyle(image, GetZTChart() != nullptr);
  CShadowStyle shadow;
  if (m_pField) m_pField->GetPictureShadowStyle(shadow, GetZTChart() != nullptr);
  return measurePicture(styled ? &image : nullptr, GetPicture(), shadow, textSize, size, keepShadowMargins);
}

CDRect CZTField::GetRealPictureRect() const {
  CZtImageStyle image;
  if (m_pField) m_pField->GetPictureStyle(image, GetZTChart() != nullptr);
  const CDRect area(GetTextOrigin() + GetCellOrigin(), GetTextSize());
  const double border = CZTBoxStyle(image, nullptr, GetZTChart()).GetBorderWidth();
  const CDRect inside(area.left + border, area.top + border, area.right - border, area.bottom - border);
  if (!image.keepAspectRatio) return inside;
  CDSize natural;
  vlxpu::IPUPicture* picture = GetPicture();
  if (IZtImage* shown = picture ? picture->GetImage() : nullptr) {
    if (!shown->getSize(natural.cx, natural.cy)) natural = {CZTBoxStyle::kDefaultPictureWidth, CZTBoxStyle::kDefaultPictureHeight};
  } else {
    CZTBoxStyle::GetPictureSize(image, natural.cx, natural.cy);
  }
  const Gdiplus::RectF fit = CZTBoxStyle::GetAspectRatioRect(inside, natural, &image);
  return {fit.X, fit.Y, double(fit.X) + fit.Width, double(fit.Y) + fit.Height};
}

std::u16string_view CZTField::valueText(ILayoutInfo* info, const CTextStyle& style, const CString& caption,
                                        double available, XVariant& value, CString& standIn) {
  CZTBox* box = GetZTBox();
  const bool editing = box && box->GetEditMode();
  const bool showNames = info && info->IsShowNames();
  // The name only stands in for a value that is missing.
  const auto name = [this] { return m_pField ? GetObjectName(m_pField.get()) : CString(); };
  std::u16string_view text;
  if (box && !box->IsTemporary()) {
    text = CKeptFieldValue::DisplayText(m_pField.get(), style.wordWrap == 0, value);
  } else {
    standIn = name();
    text = standIn.str();
  }
  if (text.empty()) {
    if (info && info->IsReserveSpace()) return (standIn = u"<" + name().Left(kReservedNameLength) + u">").str();
    if (editing || showNames) return (standIn = u"<" + name() + u">").str();
    if (caption.IsEmpty()) SetEmpty(true);
    return kEmptyValue;
  }
  if (!IsTruncate() || editing || !info || showNames) return text;
  if (style.wordWrap == 0) return kEllipsis;
  int lines = 1;
  const CDSize whole = GetTextSize(available, text, caption, style, lines);
  return whole.cx - kTiny > available ? kEllipsis : text;
}

CDSize CZTField::GetItemSize(bool& multiLine, double width, ILayoutInfo* info) {
  multiLine = false;
  if (IsLinkField() && GetZTBox()) GetZTBox()->SetLinkFields(true);
  if (IsPicture()) {
    CDSize text, size;
    GetPictureSize(&text, &size, true);
    setSizes(size, text);
  } else {
    SetEmpty(false);
    CTextStyle style;
    CShadowStyle shadow;
    GetTextLook(style, shadow);
    if (style.wordWrap && GetZTBox()) GetZTBox()->SetWrappedFields(true);
    CString caption;
    GetLabel(caption);
    const double available = std::max(0.0, width - 0.5 * (GetLeftBorderWidth() + GetRightBorderWidth()));
    XVariant value;
    CString standIn;
    const std::u16string_view text = valueText(info, style, caption, available, value, standIn);
    int lines = 1;
    setTextSize(GetTextSize(available, text, caption, style, lines));
    addShadowAndBorders(shadow, true);
    stretchTo(width);
    multiLine = lines > 1;
  }
  if (info && info->GetEditableField() == this) {
    const CDRect editor = info->GetEditableRect();
    const CDSize size = GetSize();
    setSizes(CDSize(std::max(size.cx, editor.Width()), std::max(size.cy, editor.Height())), GetTextSize());
    multiLine = false;
  }
  return GetSize();
}

void CZTField::SetItemRect(const CDRect& rect) {
  const CDSize measured = GetTextSize();
  CZTLabel::SetItemRect(rect);
  CDSize text = GetTextSize();
  if (HasRightBorder()) text.cx -= 0.5 * GetRightBorderWidth();
  if (HasLeftBorder()) {
    text.cx -= 0.5 * GetLeftBorderWidth();
    moveText(0.5 * GetLeftBorderWidth(), 0.0);
  }
  setTextSize(text);
  if (!IsPicture()) return;
  CZtImageStyle image;
  if (m_pField && m_pField->GetPictureStyle(image, GetZTChart() != nullptr)) alignPicture(image, measured);
}

CZTEditor* CZTField::CreateEditor(IElementView* view) {
  if (!m_pField || IsPicture()) return nullptr;
  return view ? view->CreateEditor(this, eekField) : nullptr;
}
