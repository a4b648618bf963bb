#include "panels/HtmlProfileCtl.h"

#include "ImgKit/IZtImage.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr const char16_t* kOpen = u"[@";
constexpr const char16_t* kClose = u"@]";

// A value as page text: what it says, never markup.
CString AsPageText(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    switch (text[i]) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      default: out += CString(std::u16string(1, text[i]).c_str());
    }
  }
  return out;
}

bool EndsWithNoCase(const CString& text, const CString& tail) {
  return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()).CompareNoCase(tail) == 0;
}

}  // namespace

void TFldDefIdHolder::GetHtml(CHtmlProfileCtl& source, CString& html) {
  CXFieldVal* value = source.FindValue(m_fieldId);
  html = AsPageText(value ? TextOf(*value) : TextWithoutValue(source));
}

CString TFldValHtml::TextOf(CXFieldVal& value) { return value.getFormatedValue(); }

CString TFldLinkHtml::LinkText(const CString& link) {
  CString test = link;
  test.Trim();
  test.MakeLower();
  const int at = test.Find(u'@');
  const bool mail = at > 0 && at < test.GetLength() - 1 && test.Left(6) != u"ftp://";
  return mail && test.Left(7) != u"mailto:" ? CString(u"mailto:") + link : link;
}

CString TFldLinkHtml::TextOf(CXFieldVal& value) { return LinkText(value.getLink()); }

CString TImgSrcHtml::TextOf(CXFieldVal& value) {
  IZtImage* image = value.getZtImage();
  if (!image) return CString();
  switch (image->getSourceKind()) {
    case IMG_SOURCE_LOCAL: return CString(u"file://") + image->getPath();
    case IMG_SOURCE_URL: return image->getPath();
    default: return CString();  // pictures held in the project have no file to name
  }
}

CHtmlProfileCtl::CHtmlProfileCtl() = default;

CHtmlProfileCtl::~CHtmlProfileCtl() { DestroyWindow(); }

BOOL CHtmlProfileCtl::Create(CWnd* parent, const RECT& rect, UINT id) {
  return CHtmlView::Create(nullptr, nullptr, WS_CHILD, rect, parent, id);
}

void CHtmlProfileCtl::SetProfile(XChProfile* profile) {
  m_profile = XPtr<XChProfile>(profile);
  Load();
}

void CHtmlProfileCtl::SetPosition(XChPosition* position) {
  m_position = XPtr<XChPosition>(position);
  m_values = position ? XPtr<CXFieldValVector>(new CXFieldValVector(position)) : XPtr<CXFieldValVector>();
  Show();
}

CXFieldVal* CHtmlProfileCtl::FindValue(LONG fieldId) const {
  for (int i = 0; m_values && i < m_values->getCount(); ++i)
    if (XChFieldDef* fieldDef = m_values->getAt(i)->getFieldDef(); fieldDef && fieldDef->GetId() == fieldId)
      return m_values->getAt(i);
  return nullptr;
}

void CHtmlProfileCtl::Load() {
  m_pieces.clear();
  m_names.clear();
  m_placeholders = 0;
  CProfileStyle style(CProfileStyle::M_PROFILE_TYPE | CProfileStyle::M_HTML_PROFILE);
  if (!m_profile || !m_profile->GetProfileStyle(style) || style.profileType != CProfileStyle::PROFILE_HTML ||
      style.htmlProfile.Tag() != XVariant::kText)
    return;
  const CString address = style.htmlProfile.GetText();
  if (address.IsEmpty()) return;
  Navigate2(address);
  CString text;
  if (!GetDocumentText(text) || text.IsEmpty() || !m_project) return;
  XPtr<XIterator> fieldDefs;
  m_project->EnumFieldDefs(&fieldDefs);
  for (XPtr<vlx::XObj> item; fieldDefs && fieldDefs->GetNext(&item);) {
    auto* fieldDef = dynamic_cast<XChFieldDef*>(item.get());
    auto* named = dynamic_cast<XObject*>(item.get());
    if (fieldDef && named && !named->GetName().IsEmpty()) m_names.emplace(named->GetName(), fieldDef->GetId());
  }
  Parse(text);
  Show();
}

void CHtmlProfileCtl::Parse(const CString& text) {
  CString rest = text;
  while (!rest.IsEmpty()) {
    const int open = rest.Find(kOpen);
    const int close = open < 0 ? -1 : rest.Find(kClose, open + 2);
    if (close < 0) {
      m_pieces.push_back(std::make_unique<TSmplHtmlTxt>(rest));
      return;
    }
    ++m_placeholders;
    const CString left = rest.Left(open), name = rest.Mid(open + 2, close - open - 2);
    const auto found = name.IsEmpty() ? m_names.end() : m_names.find(name);
    if (found != m_names.end() && found->second >= 0) {
      m_pieces.push_back(std::make_unique<TSmplHtmlTxt>(left));
      const bool tail = left.GetLength() >= 7;
      if (tail && EndsWithNoCase(left, u"src=\"")) m_pieces.push_back(std::make_unique<TImgSrcHtml>(found->second));
      else if (tail && EndsWithNoCase(left, u"href=\"")) m_pieces.push_back(std::make_unique<TFldLinkHtml>(found->second));
      else m_pieces.push_back(std::make_unique<TFldValHtml>(found->second));
    } else {
      m_pieces.push_back(std::make_unique<TSmplHtmlTxt>(rest.Left(close + 2)));
    }
    rest = rest.Mid(close + 2);
  }
}

CString CHtmlProfileCtl::Render() {
  CString page;
  for (const auto& piece : m_pieces) {
    CString html;
    piece->GetHtml(*this, html);
    page += html;
  }
  return page;
}

void CHtmlProfileCtl::Show() {
  if (!m_pieces.empty()) SetDocumentText(Render());
}
