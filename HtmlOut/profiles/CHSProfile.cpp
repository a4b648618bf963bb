#include "profiles/CHSProfile.h"

#include "HtmlOut/HtmlText.h"
#include "ImgKit/IZtImage.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/content/CComparer.h"
#include "photos/CBoxPhotoKeeper.h"
#include "profiles/CHSStyleTable.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace HSProfile {
namespace {

bool IsUsable(IZtImage* image) {
  const int state = image ? image->getState() : IMG_STATE_FAILED;
  return state != IMG_STATE_PENDING && state != IMG_STATE_DOWNLOADING && state != IMG_STATE_FAILED;
}

IZtImage* PictureOf(XChField* field) {
  XPtr<XChFieldVal> shown;
  if (!field->GetFieldVal(&shown) || !shown) return nullptr;
  auto* data = dynamic_cast<XObject*>(shown.get());
  XVariant value;
  if (!data || !data->GetValue(&value)) return nullptr;
  auto* picture = dynamic_cast<vlxpu::IPUPicture*>(GetVariantObject(value));
  IZtImage* image = picture ? picture->GetImage() : nullptr;
  return IsUsable(image) ? image : nullptr;
}

// Border styles 1 to 12 as line widths; hair lines in pixels, the others in points.
int32_t BorderWidth(int32_t style) {
  static constexpr int32_t kWidths[] = {1, 1, 2, 3, 4, 3, 4, 5, 6, 4, 5, 6};
  return style >= 1 && style <= 12 ? kWidths[style - 1] : 1;
}

CString BorderCss(XChProfile* profile) {
  CBoxStyle look(CBoxStyle::kAllMembers);
  profile->GetBoxStyleFor(look, nullptr);
  const int32_t style = look.style;
  if (style == BORDER_NONE) return {};
  return u"border-style: " + CString(style <= 5 ? u"solid" : u"double") + u"; border-color: " +
         ColorToHtml(look.lineColor) + u"; border-width : " +
         FormatText(style == BORDER_HAIR ? "%dpx" : "%dpt", BorderWidth(style)) + u";";
}

CString Escaped(CString text) {
  EscapeHtml(text, false);
  return text;
}

CString ProfileDivId(XChProfile* profile) { return FormatText("prof%d", int(profile->GetId())); }

}  // namespace

std::unique_ptr<CHSProfile> CHSProfile::Read(CHSStyleTable& styles, XChPosition* position, XChProfile* profile,
                                             CBoxPhotoKeeper* keeper) {
  if (!profile) return nullptr;
  std::unique_ptr<CHSProfile> panel(new CHSProfile(profile));
  CProfileStyle style(CProfileStyle::kStandardMembers | CProfileStyle::kHtmlMembers);
  profile->GetProfileStyle(style);
  if (style.profileType == CProfileStyle::PROFILE_HTML) {
    panel->m_webPage = true;
    panel->m_pageAddress = style.htmlProfile.GetText();
    return panel;
  }
  XPtr<XIterator> items;
  profile->EnumProfileItems(&items);
  if (!items) return nullptr;
  panel->m_showGrid = (style.flags & CProfileStyle::M_SHOW_GRID) != 0;
  for (XPtr<vlx::XObj> next; items->GetNext(&next); next = nullptr) {
    auto* item = dynamic_cast<XChProfileItem*>(next.get());
    if (item && !panel->addItem(styles, position, item, keeper)) return nullptr;
  }
  return panel;
}

bool CHSProfile::addItem(CHSStyleTable& styles, XChPosition* position, XChProfileItem* item, CBoxPhotoKeeper* keeper) {
  HSProfileItem& row = m_items.emplace_back();
  CProfileItemStyle look(CProfileItemStyle::M_MERGE_COLUMNS | CProfileItemStyle::M_LABEL_FILL |
                         CProfileItemStyle::M_VALUE_FILL | CProfileItemStyle::M_VALUE);
  item->GetItemStyle(look, position);
  CTextStyle captionText(0x3FF), valueText(0x3FF);
  item->GetTextStyle(true, captionText, position);
  item->GetTextStyle(false, valueText, position);
  row.merged = look.mergeColumns != 0;
  auto* named = dynamic_cast<XObject*>(item);
  row.caption = named && named->HasName() ? named->GetName() : CString(u"--invalid name--");
  row.valueClass = styles.FontClass(valueText) + u" " + styles.ColorClass(look.valueFill.color);
  if (!row.merged) row.captionClass = styles.FontClass(captionText) + u" " + styles.ColorClass(look.labelFill.color);

  auto* data = dynamic_cast<XObject*>(m_profile.get());
  XProject* project = data ? data->GetProject() : nullptr;
  XPtr<XChFieldDef> definition;
  if (!project || !project->GetFieldDef(item->GetId(), &definition) || !definition) {
    row.fixedText = look.value.GetText();
    return true;
  }
  row.fieldId = definition->GetId();
  if (definition->GetType() != eftPicture) return true;
  row.picture = true;
  XPtr<XChField> field;
  if (!position || !position->GetField(row.fieldId, &field) || !field) return false;
  IZtImage* image = PictureOf(field.get());
  if (!image || !keeper) return true;
  XPtr<XChRecord> record;
  if (!position->GetRecord(&record) || !record) return false;
  const LONG boxKey = record->GetId();
  if (!keeper->GetPhotoFile(boxKey, image)) keeper->AddPhoto(boxKey, image, ImageFileName(image->getImgType(), u""), false);
  return true;
}

CString CHSProfile::rows() const {
  CString text;
  const size_t n = m_items.size();
  for (size_t i = 0; i < n; ++i) {
    const HSProfileItem& item = m_items[i];
    CString captionClass = item.captionClass, valueClass = item.valueClass;
    if (m_showGrid) {
      captionClass += u" prof_right_brd";
      if (i + 1 < n) {
        captionClass += u" prof_bottom_brd";
        valueClass += u" prof_bottom_brd";
      }
    }
    CString value = item.fieldId == -1 ? Escaped(item.fixedText) : item.picture ? CString(u"<img id=cell_img src=''>") : CString();
    if (value.IsEmpty()) value = u"&nbsp;";
    const CString id = FormatText("%d", int(item.fieldId));
    if (item.merged) {
      text += u"<tr>\n\t<td id='" + id + u"' colspan=2 class='" + valueClass + u"'>" + value + u"</td>\n</tr>\n";
    } else {
      const CString caption = item.caption.IsEmpty() ? CString(u"&nbsp;") : Escaped(item.caption);
      text += u"<tr>\n\t<td class='" + captionClass + u"'>" + caption + u"</td><td id='" + id + u"' class='" +
              valueClass + u"'>" + value + u"</td>\n</tr>\n";
    }
  }
  return text;
}

void CHSProfile::WriteHtml(CString& out) const {
  out.Empty();
  if (m_webPage) {
    WritePageDiv(out);
    return;
  }
  out = u"<div id='" + ProfileDivId(m_profile.get()) +
        u"' style='position:absolute; z-index:1; left: 100px; top: 100px; visibility: hidden; " +
        BorderCss(m_profile.get()) + u"'>\n<table border=0 cellspacing=0>" + rows() + u"</table>\n</div>\n";
}

void CHSProfile::WritePageDiv(CString& out) const {
  out = u"<div id='" + ProfileDivId(m_profile.get()) + u"' profileType='html' profileURL='" + Escaped(m_pageAddress) +
        u"' style='BORDER: black thin solid; position:absolute; z-index:1; left: 100px; top: 100px; "
        u"visibility: hidden;'>\n</div>\n";
}

}  // namespace HSProfile
