// The data of a box that the site's profile page shows when the box is clicked: one hidden
// parameter per profile item with its label and the box's value, both as formatted HTML.
#include "HtmlOut/HtmlText.h"
#include "ImgKit/IZtImage.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/content/CComparer.h"
#include "chart/CHtmlChartContext.h"
#include "photos/CBoxPhotoKeeper.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

const WCHAR kPictureAttribute[] = u"IsPicture=\"true\"";

bool IsLinkField(XChField* field) {
  XPtr<XChFieldDef> definition;
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  return field->GetFieldDef(&definition) && definition && definition->GetFieldDefStyle(style) &&
         (style.members & CFieldDefStyle::M_HYPERLINKED) && (style.flags & CFieldDefStyle::F_HYPERLINKED);
}

IZtImage* FieldImage(XChField* field) {
  XVariant value;
  GetFieldValue(field, value);
  auto* picture = dynamic_cast<vlxpu::IPUPicture*>(GetVariantObject(value));
  IZtImage* image = picture ? picture->GetImage() : nullptr;
  const int state = image ? image->getState() : IMG_STATE_FAILED;
  return state == IMG_STATE_PENDING || state == IMG_STATE_DOWNLOADING || state == IMG_STATE_FAILED ? nullptr : image;
}

CString ImageTag(const CString& source) {
  CString escaped = source;
  EscapeHtml(escaped, false);
  return u"<img src=\"" + escaped + u"\">";
}

XPtr<XChField> FieldOf(XIterator* fields, LONG definitionId) {
  fields->Restart();
  for (XPtr<vlx::XObj> next; fields->GetNext(&next); next = nullptr)
    if (auto* field = dynamic_cast<XChField*>(next.get()); field && field->GetId() == definitionId) return XPtr<XChField>(field);
  return nullptr;
}

}  // namespace

bool IsPictureLink(XChField* field) {
  XPtr<XChFieldDef> definition;
  return field && field->GetType() == eftPicture && field->GetFieldDef(&definition) && definition &&
         IsPictureAddress(GetFieldDisplayText(field));
}

void ProfileFontTag(const CTextStyle& style, COLORREF background, CString& out) {
  out = u"<font style=\"" + TextAlignCss(style.align) + u"; WIDTH:100%; VERTICAL-ALIGN: " +
        VerticalAlignName(style.align) + u"; BACKGROUND-COLOR: " + ColorToHtml(background) + u"; COLOR: " +
        ColorToHtml(style.color) + u"; " + FontFamilyCss(style.font.lfFaceName) +
        FormatText("; FONT-WEIGHT: %d; ", int(style.font.lfWeight)) + TextDecorationCss(style.font) +
        FormatText("; FONT-SIZE: %d;\">", int(FontLineHeight(style.font)));
}

CString CHtmlChartContext::PictureFileOf(IZtImage* image, LONG recordId) {
  if (const CString* known = m_photoKeeper.GetPhotoFile(recordId, image)) return *known;
  const CString name = ImageFileName(image->getImgType(), u"");
  m_photoKeeper.AddPhoto(recordId, image, name, false);
  // The profile page shows the file whatever the boxes show.
  if (WritePictureFile(image, name)) m_photoKeeper.MarkPhotoWritten(recordId, image);
  return name;
}

void CHtmlChartContext::WriteBoxProfileData(CString& out, CZTBox& box) {
  out.Empty();
  XChPosition* position = box.GetXPosition();
  XProject* project = m_chart ? m_chart->GetXProject() : nullptr;
  if (!project || !position || m_profileId < 0 || box.IsIntermediate()) return;
  XPtr<XChProfile> profile;
  XPtr<XChRecord> record;
  if (!project->GetProfile(m_profileId, &profile) || !profile || !position->GetRecord(&record) || !record ||
      record->GetId() < 0)
    return;
  XPtr<XIterator> items, fields;
  profile->EnumProfileItems(&items);
  position->EnumFields(&fields);
  if (!items || !fields) return;
  CString list;
  for (XPtr<vlx::XObj> next; items->GetNext(&next); next = nullptr) {
    auto* item = dynamic_cast<XChProfileItem*>(next.get());
    if (!item) continue;
    CProfileItemStyle look(CProfileItemStyle::M_MERGE_COLUMNS | CProfileItemStyle::M_LABEL_FILL |
                           CProfileItemStyle::M_VALUE_FILL);
    item->GetItemStyle(look, position);
    CTextStyle labelStyle(0x3FF), valueStyle(0x3FF);
    item->GetTextStyle(true, labelStyle, position);
    item->GetTextStyle(false, valueStyle, position);
    XPtr<XChFieldDef> definition;
    const bool defined = item->GetId() >= 0 && project->GetFieldDef(item->GetId(), &definition) && definition;
    auto* named = dynamic_cast<XObject*>(definition.get());
    CString label = named ? named->GetName() : CString(u"--invalid name--");
    EscapeHtml(label, false);
    CString attributes = look.mergeColumns ? CString(u"Merged=\"true\" ") : CString();
    CString value;
    bool picture = false;
    if (defined) {
      const XPtr<XChField> field = FieldOf(fields.get(), item->GetId());
      if (!field) continue;
      XPtr<XChFieldDef> fieldDefinition;
      if (int(field->GetType()) < 0 || !field->GetFieldDef(&fieldDefinition) || !fieldDefinition) continue;
      const CString text = GetFieldDisplayText(field.get());
      value = text;
      EscapeHtml(value, false);
      IZtImage* image = FieldImage(field.get());
      if (value.IsEmpty()) value = image ? PictureFileOf(image, record->GetId()) : CString(u"&nbsp;");
      if (IsPictureLink(field.get())) {
        attributes += kPictureAttribute;
        picture = true;
        value = ImageTag(text);
      }
      if (field->GetType() == eftPicture) {
        attributes += kPictureAttribute;
        picture = true;
        if (image) value = ImageTag(PictureFileOf(image, record->GetId()));
      }
      if (IsLinkField(field.get())) {
        // Only addresses a link may carry: a script address stays text.
        const CString href = LinkHref(text);
        if (!href.IsEmpty())
          value = u"<a " + href + (text.Find(u'@') >= 0 ? CString() : CString(u" target=\"_blank\"")) + u">" + value +
                  u"</a>";
      }
    }
    CString tag;
    if (!labelStyle.wordWrap) label = u"<NOBR>" + label + u"</NOBR>";
    ProfileFontTag(labelStyle, look.labelFill.color, tag);
    label = tag + label + u"</font>";
    if (!picture) {
      if (!valueStyle.wordWrap) value = u"<NOBR>" + value + u"</NOBR>";
      ProfileFontTag(valueStyle, look.valueFill.color, tag);
      value = tag + value + u"</font>";
    }
    CString element;
    ParamElement(element, label, value, 3, attributes);
    if (!list.IsEmpty()) list += u"\n";
    list += element;
  }
  if (!list.IsEmpty()) out = u"\t\t<a name='Profile'>\n" + list + u"\n\t\t</a>\n";
}
