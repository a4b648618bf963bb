// What a box shows inside its group: its texts, fields and pictures where its content layout put
// them, the elements of its sub-boxes, then its grid lines and cell borders.
#include <algorithm>
#include <optional>

#include "HtmlOut/HtmlText.h"
#include "ImgKit/IZtImage.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "chart/CHtmlChartContext.h"
#include "profiles/CHSProfileManager.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

namespace {

std::optional<CDRect> Overlap(const CDRect& a, const std::optional<CDRect>& clip) {
  if (!clip) return a;
  const CDRect r(std::max(a.left, clip->left), std::max(a.top, clip->top), std::min(a.right, clip->right),
                 std::min(a.bottom, clip->bottom));
  if (r.left >= r.right || r.top >= r.bottom) return std::nullopt;
  return r;
}

XPtr<XChRecord> RecordOf(CZTBox* box) {
  XPtr<XChRecord> record;
  if (box && box->GetXPosition()) box->GetXPosition()->GetRecord(&record);
  return record;
}

// The value a field shows: its definition's name in a temporary box.
CString FieldText(const CZTField& field, const CTextStyle& style) {
  XChField* data = field.GetXField();
  if (field.GetZTBox()->IsTemporary()) {
    XPtr<XChFieldDef> definition;
    auto* named = data && data->GetFieldDef(&definition) ? dynamic_cast<XObject*>(definition.get()) : nullptr;
    return named ? named->GetName() : CString(u"--invalid name--");
  }
  XPtr<XChFieldVal> shown;
  XVariant value;
  if (!data || !data->GetFieldVal(&shown) || !GetFieldValDisplayValue(shown.get(), value, style.wordWrap == 0)) return {};
  return value.Tag() == XVariant::kText ? CString(value.GetText()) : CString();
}

CString ItemText(vlxl6::ILSItem* item) {
  auto* data = dynamic_cast<XObject*>(item);
  XVariant value;
  if (!data || !data->GetValue(&value) || value.Tag() != XVariant::kText) return {};
  return value.GetText();
}

}  // namespace

int32_t CHtmlChartContext::RegisterHotSpot(CZTLabel& label) {
  vlxl6::ILSItem* item = label.GetLSItem();
  XPtr<XChProfile> profile;
  const int32_t id = item ? item->GetProfile(&profile) : -1;
  if (id == -1 || !profile) return id;
  CProfileStyle style(CProfileStyle::M_PROFILE_TYPE);
  profile->GetProfileStyle(style);
  if (style.profileType == CProfileStyle::PROFILE_HTML && m_minBrowserVersion < 0) return -1;
  GetManager().AddProfile(label.GetZTBox()->GetXPosition(),
                          reinterpret_cast<CHSProfileManager::SubChartKey>(m_chart->GetXSubChart()), profile.get(),
                          &m_photoKeeper);
  return id;
}

void CHtmlChartContext::WriteBoxContent(CString& out, CZTBoxLayoutInfo* layout, bool nested) {
  out.Empty();
  CZTBox* box = layout ? layout->GetZTBox() : nullptr;
  if (!m_chart || !box || !box->GetXPosition()) return;
  CDPoint area, text;
  CDSize size, textSize;
  box->GetBoxAndTextPosition(area, size, text, textSize);
  CString piece;
  for (const auto& element : layout->GetElements()) {
    auto* label = dynamic_cast<CZTLabel*>(element.get());
    if (label) {
      label->SetCellOrigin(layout->GetCellOrigin(label, area, text, size));
      std::optional<CDRect> clip;
      if (box->IsFixedSize()) {
        CDRect c(text, textSize);
        if (label->IsAboveOrBelow()) {
          const int column = label->GetGridCol();
          const bool left = column == -2 || column == -4;
          c = CDRect(area.x + (left ? 0.0 : size.cx / 2), area.y, area.x + (left ? size.cx / 2 : size.cx), area.y + size.cy);
        }
        ToPageRect(c);
        clip = c;
      }
      if (label->HasBorder() && WriteCellBackground(piece, *label)) out += piece;
      if (auto* picture = dynamic_cast<CZTBoxPicture*>(label)) WritePictureElement(piece, *picture, clip, nested);
      else WriteLabelElement(piece, *label, clip, nested);
      out += piece;
    } else if (auto* sub = dynamic_cast<CZTSubBox*>(element.get())) {
      WriteBoxContent(piece, sub->GetSubBoxLayoutInfo(), true);
      out += piece;
      // The owner box's further records, stacked below its own.
      for (CZTBox* record : sub->GetZTBox()->GetMRBChildList()) {
        WriteBoxContent(piece, record->GetBoxLayoutInfo(), true);
        out += piece;
      }
    }
  }
  if ((layout->GetRowCount() > 1 || layout->GetColumnCount() > 1 || box->HasCellBorder()) && !box->IsMRBInnerBox() &&
      !layout->IsSubBoxLayoutInfo()) {
    WriteBoxGridLines(piece, *box);
    out += piece;
  }
}

void CHtmlChartContext::WriteLabelElement(CString& out, CZTLabel& label, const std::optional<CDRect>& clip, bool withId) {
  out.Empty();
  CZTBox* box = label.GetZTBox();
  const XPtr<XChRecord> record = RecordOf(box);
  if (!m_chart || !record) return;
  const CString id = withId ? FormatGroupId(box->GetXPosition()) : CString();
  CDRect rect(label.GetTextOrigin() + label.GetCellOrigin(), label.GetTextSize());
  ToPageRect(rect);
  int32_t profile = RegisterHotSpot(label);
  auto* field = dynamic_cast<CZTField*>(&label);
  if (field && field->IsPicture()) {
    if (vlxpu::IPUPicture* picture = field->GetPicture()) {
      CZtImageStyle image(CZtImageStyle::kAllMembers);
      CShadowStyle shadow(CShadowStyle::kAllMembers);
      field->GetXField()->GetPictureStyle(image, true);
      field->GetXField()->GetPictureShadowStyle(shadow, true);
      WritePicture(out, picture, rect, clip, image, shadow, IsPictureLink(field->GetXField()) ? field->GetXField() : nullptr,
                   record.get(), profile, id);
    }
    return;
  }
  CTextStyle style(0x3FF);
  CShadowStyle shadow(CShadowStyle::kAllMembers);
  label.GetTextStyle(style);
  label.GetTextShadow(shadow);
  CString value, caption;
  bool truncate = false;
  if (field) {
    value = FieldText(*field, style);
    field->GetLabel(caption);
    truncate = field->IsTruncate();
  } else {
    if (!label.GetLSItem()) return;
    value = ItemText(label.GetLSItem());
  }
  CString piece;
  if (!caption.IsEmpty()) {
    const auto shown = Overlap(CDRect(rect.TopLeft(), label.GetLabelSize()), clip);
    if (!shown) return;
    WriteLabel(piece, truncate ? FitTextWithEllipsis(caption, style, *shown) : caption, *shown, &style, &shadow, false, -1,
               CString());
    out += piece;
    rect.left += label.GetLabelSize().cx;
  }
  const auto shown = Overlap(rect, clip);
  if (!shown || (value.IsEmpty() && profile == -1)) return;
  if (truncate) value = FitTextWithEllipsis(value, style, *shown);
  if (value.IsEmpty()) value = u" ";  // something for the hot spot to point at
  WriteLabel(piece, value, *shown, &style, &shadow, box->IsIntermediate(), profile, id);
  if (field && !box->IsIntermediate() && field->IsLinkField() && LinkHref(value).IsEmpty()) {
    // A name of a web site without its scheme; anything else a link may not carry stays text.
    const CString href = LinkHref(value.Left(4) == u"www." ? u"http://" + value : value);
    if (!href.IsEmpty() && !piece.IsEmpty()) piece = u"\t<a " + href + u" target='_blank'>\n" + piece + u"\t</a>\n";
  }
  out += piece;
}

void CHtmlChartContext::WritePictureElement(CString& out, CZTBoxPicture& element, const std::optional<CDRect>& clip,
                                            bool withId) {
  out.Empty();
  CZTBox* box = element.GetZTBox();
  vlxpu::IPUPicture* picture = element.GetPicture();
  const XPtr<XChRecord> record = RecordOf(box);
  if (!m_chart || !record || !picture || !element.GetLSItem()) return;
  CDRect frame(element.GetTextOrigin() + element.GetCellOrigin(), element.GetTextSize());
  ToPageRect(frame);
  CZtImageStyle image(CZtImageStyle::kAllMembers);
  CShadowStyle shadow(CShadowStyle::kAllMembers);
  element.GetLSItem()->GetImageStyle(image);
  element.GetLSItem()->GetPictureShadow(shadow);
  WritePicture(out, picture, frame, clip, image, shadow, nullptr, record.get(), RegisterHotSpot(element),
               withId ? FormatGroupId(box->GetXPosition()) : CString());
}

void CHtmlChartContext::WritePicture(CString& out, vlxpu::IPUPicture* picture, CDRect frame,
                                     const std::optional<CDRect>& clip, const CZtImageStyle& image,
                                     const CShadowStyle& shadow, XChField* address, XChRecord* record,
                                     int32_t profile, const CString& id) {
  const CZTBoxStyle style(image, &shadow, m_chart);
  const double w = style.GetBorderWidth();
  CDRect inner = frame;
  inner.DeflateRect(w, w);
  CDRect place = inner;
  std::optional<CDRect> shownClip = clip;
  const auto fit = [&](const CDSize& size) {
    const Gdiplus::RectF r = CZTBoxStyle::GetAspectRatioRect(inner, size, &image);
    frame = CDRect(r.X, r.Y, r.X + r.Width, r.Y + r.Height);
    place = frame;
    frame.InflateRect(w, w);
  };
  if (image.sizeMode == 2) {
    CDSize fitted, drawn;
    CZTBoxStyle::GetOwnSizes(picture->GetImage(), image, fitted, drawn);
    fit(fitted);
    const CDRect area = place;
    place = CDRect(CDPoint(area.left + std::max(0.0, (area.Width() - drawn.cx) / 2),
                           area.top + std::max(0.0, (area.Height() - drawn.cy) / 2)),
                   drawn);
    // A picture larger than its frame shows only what lies inside the frame.
    if (drawn.cx > fitted.cx + 1e-6 || drawn.cy > fitted.cy + 1e-6) {
      shownClip = Overlap(area, clip);
      if (!shownClip) return;
    }
  } else if (image.keepAspectRatio) {
    CDSize natural;
    if (!picture->GetNaturalSize(natural.cx, natural.cy))
      natural = {CZTBoxStyle::kDefaultPictureWidth, CZTBoxStyle::kDefaultPictureHeight};
    fit(natural);
  }
  if (!Overlap(frame, clip)) return;
  const CDRect visible = Overlap(place, shownClip).value_or(place);
  CString piece;
  WriteBoxShadow(piece, style, frame, false);
  out += piece;
  if (WriteFill(piece, &style, frame, nullptr)) out += piece;
  if (address) {
    // A picture the page can load from its own address.
    WriteImage(piece, GetFieldDisplayText(address), place, visible, profile, id);
    out += piece;
  } else if (IZtImage* source = picture->GetImage(); IsPictureSource(source) && image.sizeMode != 1) {
    // The page loads it from where the project found it; a fixed size is written as a site file.
    WriteImage(piece, source->getPath(), place, visible, profile, id);
    out += piece;
  } else if (WriteEmbeddedPicture(piece, picture, place, visible, record, profile, id)) {
    out += piece;
  }
  WriteBoxStyleOutline(piece, style, frame, false);
  out += piece;
}
