#include "site/CHtmlPersonsPageCreator.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "HtmlOut/HtmlText.h"
#include "HtmlStrings.h"
#include "ImgKit/IZtImage.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/content/CComparer.h"
#include "chart/CHtmlChartContext.h"
#include "photos/CBoxPhotoKeeper.h"
#include "site/SiteFiles.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace fs = std::filesystem;

namespace {

constexpr DWORD kHiddenFlag = 0x4;
constexpr DWORD kShowGridFlag = 0x1;

CString NameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? CString(named->GetName()) : CString();
}

// The escaped text with its blank runs kept, "&nbsp;" for none.
CString ShownText(const CString& text) {
  if (text.IsEmpty()) return u"&nbsp;";
  CString shown = text;
  EscapeHtml(shown, true);
  return shown;
}

CString Attribute(CString text) {
  EscapeHtml(text, false);
  return text;
}

bool IsLinkDefinition(XChFieldDef* definition) {
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  return definition && definition->GetFieldDefStyle(style) && (style.members & CFieldDefStyle::M_HYPERLINKED) &&
         (style.flags & CFieldDefStyle::F_HYPERLINKED);
}

bool IsUsable(IZtImage* image) {
  const int state = image ? image->getState() : IMG_STATE_FAILED;
  return state != IMG_STATE_PENDING && state != IMG_STATE_DOWNLOADING && state != IMG_STATE_FAILED;
}

IZtImage* FieldImage(XChField* field) {
  XVariant value;
  GetFieldValue(field, value);
  auto* picture = dynamic_cast<vlxpu::IPUPicture*>(GetVariantObject(value));
  IZtImage* image = picture ? picture->GetImage() : nullptr;
  return IsUsable(image) ? image : nullptr;
}

CString WordWrapAttribute(const char* side, const CTextStyle& style) {
  const bool wrap = (style.members & CTextStyle::M_WORD_WRAP) && style.wordWrap;
  return FormatText("%sWordWrap='%d' ", side, wrap ? 1 : 0);
}

CString StyleAttribute(const char* side, const CTextStyle& style, COLORREF background) {
  CString tag;
  ProfileFontTag(style, background, tag);
  return FormatText("%sStyle=\"", side) + ShownText(tag) + u"\" ";
}

// The id of an icon's picture, by its image's identity in the picture store.
CString IconAttribute(const char* side, vlx::XObj* icon) {
  auto* picture = dynamic_cast<vlxpu::IPUPicture*>(icon);
  if (!picture || !picture->GetImage()) return {};
  return FormatText(" %sIcon='%d' ", side, int(picture->GetId()));
}

// The box a sub-chart's boxes hang under: its root box, or the chart's for the main sub-chart.
XPtr<XChPosition> TopPosition(XChSubChart* subChart) {
  XPtr<XChPosition> top;
  if (!subChart || subChart->GetRootBox(&top)) return top;
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  return XPtr<XChPosition>(tree ? tree->GetRootPosition() : nullptr);
}

// The data page's text as a script: its scripts are the only way into it for pages opened as
// files. Plain ASCII, so that it reads the same whatever the encoding of the page that loads it.
CString DataScript(const CString& page) {
  CString script = u"var g_personsPage = \"";
  for (const WCHAR c : page.str()) {
    if (c == u'\\' || c == u'"') script += u'\\';
    if (c >= 0x20 && c < 0x7F) script += c;
    else script += FormatText("\\u%04x", unsigned(c));
  }
  return script + u"\";\n";
}

template <class Visit>
void ForEach(XIterator* items, Visit visit) {
  if (!items) return;
  for (XPtr<vlx::XObj> next; items->GetNext(&next); next = nullptr) visit(next.get());
}

}  // namespace

CHtmlPersonsPageCreator::CHtmlPersonsPageCreator(XProject* project, CBoxPhotoKeeper* photoKeeper,
                                                 const std::vector<LONGLONG>& subChartIds, const CString& folder,
                                                 int32_t profileId, bool indexWanted, int32_t encoding,
                                                 bool markOfTheWeb, IGlobalProgress* progress)
    : m_subChartIds(subChartIds),
      m_profileId(profileId),
      m_indexWanted(indexWanted),
      m_project(project),
      m_folder(folder),
      m_photoKeeper(photoKeeper),
      m_encoding(encoding),
      m_markOfTheWeb(markOfTheWeb),
      m_progress(progress) {}

bool CHtmlPersonsPageCreator::Create() {
  if (m_folder.IsEmpty()) {
    ReportHtmlMessage(m_progress, HtmlString(IDS_HTML_INTERNAL_ERROR));
    return false;
  }
  const CString path = m_folder + u"Persons.html";
  std::error_code error;
  if (fs::exists(fs::path(path.str()), error)) {
    ReportHtmlMessage(m_progress, HtmlString(IDS_HTML_FILE_EXISTS) + path);
    return false;
  }
  CString page;
  if (!BuildPage(page)) {
    ReportHtmlMessage(m_progress, HtmlString(IDS_HTML_RENDER_ERROR));
    return false;
  }
  if (!WriteHtmlFile(path, page, m_encoding, m_progress)) return false;
  if (!WriteHtmlFile(m_folder + u"Persons.js", DataScript(page), 2, m_progress)) return false;
  writePictures();
  return true;
}

void CHtmlPersonsPageCreator::writePictures() {
  for (const PendingPicture& picture : m_pictures) {
    if (m_photoKeeper->IsPhotoWritten(picture.recordId, picture.image)) continue;
    if (CHtmlChartContext::WritePictureFile(m_folder, picture.image, picture.name))
      m_photoKeeper->MarkPhotoWritten(picture.recordId, picture.image);
    else
      ReportHtmlMessage(m_progress, HtmlString(IDS_HTML_CREATE_FILE_ERROR) + m_folder + picture.name);
  }
  m_pictures.clear();
}

bool CHtmlPersonsPageCreator::BuildPage(CString& page) {
  page.Empty();
  m_pictures.clear();
  if (!m_project) return false;
  try {
    CString data;
    if (m_profileId != -1) data += BuildProfileInfo();
    if (m_profileId != -1 || m_indexWanted) data += BuildFields();
    data += BuildPersons();
    page = (m_markOfTheWeb ? MarkOfTheWebComment(u"\n") : CString()) +
           u"<html>\n<head>\n<meta http-equiv='pragma' CONTENT='no-cache'> \n</head>\n<body>\n"
           u"<span id='Index' style='visibility=hidden'>\n" +
           data + u"\n</span>\n</body>\n</html>\n";
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

CString CHtmlPersonsPageCreator::BuildProfileInfo() {
  XPtr<XIterator> profiles;
  m_project->EnumProfiles(&profiles);
  CString spans;
  ForEach(profiles.get(), [&](vlx::XObj* object) {
    if (auto* profile = dynamic_cast<XChProfile*>(object)) spans += BuildProfileSpan(*profile);
  });
  return u"<span id='ProfileInfo'>\n" + spans + u"</span>\n";
}

CString CHtmlPersonsPageCreator::BuildProfileSpan(XChProfile& profile) {
  CProfileStyle style(CProfileStyle::kAllMembers);
  profile.GetProfileStyle(style);
  CString page;
  if (style.profileType == CProfileStyle::PROFILE_HTML && style.htmlProfile.Tag() == XVariant::kText)
    page = style.htmlProfile.GetText();
  CString attributes = profile.GetId() == m_profileId ? CString(u"IsDefault=\"true\" ") : CString();
  CString type, items;
  if (page.IsEmpty()) {
    type = u"1";
    attributes += (style.flags & kShowGridFlag) ? u"ShowGrid='1' " : u"ShowGrid='0' ";
    XPtr<XIterator> list;
    profile.EnumProfileItems(&list);
    ForEach(list.get(), [&](vlx::XObj* object) {
      if (auto* item = dynamic_cast<XChProfileItem*>(object)) items += BuildProfileItemParam(*item);
    });
    if (items.IsEmpty()) return {};
  } else {
    type = u"2";
    const int slash = std::max(page.ReverseFind(u'\\'), page.ReverseFind(u'/'));
    const CString name = page.Mid(slash + 1);
    const CString source = page.Left(7) == u"file://" ? page.Mid(7) : page;
    const fs::path target = fs::path((m_folder + name).str());
    std::error_code error;
    const bool copied = !name.IsEmpty() && fs::copy_file(fs::path(source.str()), target,
                                                          fs::copy_options::overwrite_existing, error) && !error;
    if (copied && m_markOfTheWeb) AddMarkOfTheWeb(m_folder + name);
    attributes += u"url='" + Attribute(copied || fs::exists(target, error) ? name : page) + u"'";
  }
  return u"\t<span name='" + Attribute(NameOf(&profile)) + u"' type='" + type + u"' " + attributes + u">\n" + items +
         u"</span>\n";
}

CString CHtmlPersonsPageCreator::BuildProfileItemParam(XChProfileItem& item) {
  CProfileItemStyle look(CProfileItemStyle::kAllMembers);
  item.GetItemStyle(look, nullptr);
  CTextStyle left(0x3FF), right(0x3FF);
  item.GetTextStyle(true, left, nullptr);
  item.GetTextStyle(false, right, nullptr);
  XPtr<XChFieldDef> definition;
  const LONG fieldId = item.GetId();
  CString value;
  if (fieldId < 0 || !m_project->GetFieldDef(fieldId, &definition) || !definition) {
    value = u"RightText='" + ShownText(look.value.Tag() == XVariant::kText ? CString(look.value.GetText()) : CString()) +
            u"'";
  } else {
    value = FormatText("FieldId='%d' IsPicture='%d' IsLink='%d'", int(fieldId), definition->GetType() == eftPicture ? 1 : 0,
                       IsLinkDefinition(definition.get()) ? 1 : 0);
  }
  CString attributes = (look.members & CProfileItemStyle::M_MERGE_COLUMNS) && look.mergeColumns
                           ? CString(u"Merged=\"true\" ")
                           : CString();
  attributes += WordWrapAttribute("Left", left) + WordWrapAttribute("Right", right) +
                StyleAttribute("Left", left, look.labelFill.color) + StyleAttribute("Right", right, look.valueFill.color) +
                IconAttribute("Left", look.iconBefore.get()) + IconAttribute("Right", look.iconAfter.get());
  return u"\t\t<Param Name='" + ShownText(NameOf(&item)) + u"' " + value + u" " + attributes + u" />\n";
}

CString CHtmlPersonsPageCreator::BuildFields() {
  XPtr<XIterator> definitions;
  m_project->EnumFieldDefs(&definitions);
  CString lines, line;
  ForEach(definitions.get(), [&](vlx::XObj* object) {
    auto* definition = dynamic_cast<XChFieldDef*>(object);
    if (!definition) return;
    CString name = NameOf(object);
    name.Replace(u"\r", u" ");
    name.Replace(u"\n", u" ");
    ParamElement(line, name, nullptr, 2, FormatText("id='%d'", int(definition->GetId())));
    lines += line + u"\n";
  });
  if (lines.IsEmpty()) throw std::runtime_error("the project has no fields");
  return u"\t<span id='Fields'>\n" + lines + u"\t</span>\n";
}

CString CHtmlPersonsPageCreator::BuildPersons() {
  const LONGLONG key = m_subChartIds.empty() ? 0 : m_subChartIds.front();
  auto* subChart = m_subChartIds.empty()
                       ? nullptr
                       : dynamic_cast<XChSubChart*>(m_project->FindObject(LONG(key & 0xFFFFFFFF), LONG(key >> 32)));
  const XPtr<XChPosition> top = TopPosition(subChart);
  if (!top) throw std::runtime_error("the first published sub-chart is not in the project");
  return u"\t<span id='Persons'>\n" + BuildPositionSpan(*top, 0) + u"\t</span>";
}

CString CHtmlPersonsPageCreator::fieldParams(XChPosition& position, int tabs) {
  XPtr<XIterator> fields;
  position.EnumFields(&fields);
  CString lines, line;
  ForEach(fields.get(), [&](vlx::XObj* object) {
    auto* field = dynamic_cast<XChField*>(object);
    if (!field) return;
    XPtr<XChFieldDef> definition;
    field->GetFieldDef(&definition);
    CString name = GetFieldDisplayText(field);
    const CString value = IsLinkDefinition(definition.get()) ? name : CString();
    name.Replace(u"\r", u" ");
    name.Replace(u"\n", u" ");
    CString extra = FormatText("id='%d'", int(field->GetId()));
    if (field->GetType() == eftPicture) {
      extra += u" img";
      if (IZtImage* image = m_photoKeeper ? FieldImage(field) : nullptr) {
        XPtr<XChRecord> record;
        if (!position.GetRecord(&record) || !record) throw std::runtime_error("a picture of a box without record");
        const CString* known = m_photoKeeper->GetPhotoFile(record->GetId(), image);
        name = known ? *known : ImageFileName(image->getImgType(), u"");
        if (!known) m_photoKeeper->AddPhoto(record->GetId(), image, name, false);
        if (!m_photoKeeper->IsPhotoWritten(record->GetId(), image)) m_pictures.push_back({record->GetId(), image, name});
      }
    }
    ParamElement(line, name, value, tabs, extra);
    lines += line + u"\n";
  });
  return lines;
}

CString CHtmlPersonsPageCreator::BuildPositionSpan(XChPosition& position, int depth) {
  const LONG kind = position.GetKind();
  const bool hidden = (position.GetFlags(0) & kHiddenFlag) != 0;
  const bool written = kind >= 2 && kind <= 4 && !hidden;
  CString open, close;
  if (written) {
    const CString group = CHtmlChartContext::FormatGroupId(&position);
    XPtr<XChSubChart> subChart;
    const CString file =
        m_subChartIds.size() > 1 && position.GetSubChart(&subChart) && subChart ? ChartPageName(subChart->GetKey64()) : CString();
    open = CString(u'\t', depth + 1) + u"<span id='" + group + u"' src='" + Attribute(file) + u"#" + group +
           u"' SubChartId='" + Attribute(file) + u"'>\n" + fieldParams(position, depth + 2);
    close = CString(u'\t', depth + 1) + u"</span>\n";
  }
  CString children;
  XPtr<XChSubChart> own;
  XPtr<XChPosition> ownTop;
  if (position.GetOpenedSubChart(&own, &ownTop) && own) {
    if (ownTop && IsSubChartPublished(own->GetKey64())) children = BuildPositionSpan(*ownTop, depth);
  } else {
    const int below = hidden ? depth : depth + 1;
    LONG assistants = 0;
    const LONG count = position.GetChildCount(&assistants);
    for (LONG i = 0; i < assistants; ++i) {
      XPtr<XChPosition> child;
      if (position.GetAssistant(i, &child) != -1 && child) children += BuildPositionSpan(*child, below);
    }
    for (LONG i = 0; i < count; ++i) {
      XPtr<XChPosition> child;
      if (position.GetChild(i, &child) != -1 && child) children += BuildPositionSpan(*child, below);
    }
  }
  return open + children + close;
}

bool CHtmlPersonsPageCreator::IsSubChartPublished(LONGLONG id) const {
  return std::find(m_subChartIds.begin(), m_subChartIds.end(), id) != m_subChartIds.end();
}
