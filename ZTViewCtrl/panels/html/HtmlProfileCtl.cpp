#include "panels/html/HtmlProfileCtl.h"

#include <cstdio>
#include <filesystem>

#include "VLZtxx/records/CProfileStyle.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ResModule.h"
#include "platform/UserFolders.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr const char16_t* kOpenMark = u"[@";
constexpr const char16_t* kCloseMark = u"@]";
// Literal text shorter than this before a mark never makes it a link or a picture.
constexpr int kShortestAttribute = 7;

bool EndsWithNoCase(const CString& text, const CString& tail) {
  return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()).CompareNoCase(tail) == 0;
}

// The resource's bytes in a new private file; empty when that fails.
std::string WriteResourceFile(UINT id, const std::string& extension) {
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_RCDATA);
  HRSRC found = module ? FindResource(module, MAKEINTRESOURCEW(id), RT_RCDATA) : nullptr;
  const void* data = found ? LockResource(LoadResource(module, found)) : nullptr;
  if (!data) return {};
  std::string path = NewPrivateTempFile("~Np", extension);
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
  const DWORD size = SizeofResource(module, found);
  const bool written = file && std::fwrite(data, 1, size, file) == size;
  if (file && std::fclose(file) != 0) return {};
  if (written) return path;
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove(path, ignored);
  return {};
}

}  // namespace

CHtmlProfileCtl::CHtmlProfileCtl() = default;

CHtmlProfileCtl::~CHtmlProfileCtl() {
  ClearPieces();
  std::error_code ignored;
  if (!m_noPictureFile.empty()) std::filesystem::remove(m_noPictureFile, ignored);
  DestroyWindow();
}

BOOL CHtmlProfileCtl::Create(CWnd* parent, const RECT& rect, UINT id) {
  if (!CHtmlView::Create(nullptr, nullptr, WS_CHILD, rect, parent, id)) return FALSE;
  // Not shown with its parent until asked to.
  ShowWindow(SW_HIDE);
  return TRUE;
}

const CString& CHtmlProfileCtl::GetNoPictureAddress() {
  if (m_noPictureFile.empty() || !std::filesystem::exists(m_noPictureFile)) {
    m_noPictureFile = WriteResourceFile(IDR_NO_PICTURE, ".gif");
    m_noPictureAddress = m_noPictureFile.empty() ? CString() : CString(u"file://") + FromUtf8(m_noPictureFile);
  }
  return m_noPictureAddress;
}

void CHtmlProfileCtl::SetProfile(XChProfile* profile) {
  m_profile = XPtr<XChProfile>(profile);
  // A page still on its way is another profile's: the view drops it for the new one.
  m_parsed = m_loadPending = false;
  Load();
}

void CHtmlProfileCtl::SetPosition(XChPosition* position) {
  m_position = XPtr<XChPosition>(position);
  m_values = position ? XPtr<CXFieldValVector>(new CXFieldValVector(position)) : XPtr<CXFieldValVector>();
  Render();
}

CXFieldVal* CHtmlProfileCtl::FindValue(LONG fieldId) const {
  for (int i = 0; m_values && i < m_values->getCount(); ++i)
    if (XChFieldDef* fieldDef = m_values->getAt(i)->getFieldDef(); fieldDef && fieldDef->GetId() == fieldId)
      return m_values->getAt(i);
  return nullptr;
}

CString CHtmlProfileCtl::PageAddressOf(XChProfile* profile) {
  CProfileStyle style(CProfileStyle::M_PROFILE_TYPE | CProfileStyle::M_HTML_PROFILE);
  if (!profile || !profile->GetProfileStyle(style) || !(style.members & CProfileStyle::M_PROFILE_TYPE) ||
      style.profileType != CProfileStyle::PROFILE_HTML || style.htmlProfile.Tag() != XVariant::kText)
    return CString();
  return style.htmlProfile.GetText();
}

void CHtmlProfileCtl::ClearPieces() { m_pieces.clear(); }

void CHtmlProfileCtl::Load() {
  if (m_loadPending) return;
  ClearPieces();
  const CString address = PageAddressOf(m_profile.get());
  if (address.IsEmpty()) {
    SetDocumentText(CString());
    return;
  }
  m_loadPending = true;
  m_placeholders = 0;
  GetNoPictureAddress();
  Navigate2(address);
}

void CHtmlProfileCtl::ReadPage() {
  m_names.clear();
  m_placeholders = 0;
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
  m_parsed = true;
}

void CHtmlProfileCtl::OnNavigateComplete2(const CString&) {
  if (m_loadPending) {
    m_loadPending = false;
    ReadPage();
    Render();
  }
  FocusActiveView();
}

void CHtmlProfileCtl::OnNavigateError(const CString&, int) {
  m_loadPending = false;
  m_names.clear();
  m_placeholders = 0;
  FocusActiveView();
}

void CHtmlProfileCtl::FocusActiveView() {
  if (CZTView* view = m_app ? m_app->getActiveView() : nullptr) view->SetFocus();
}

void CHtmlProfileCtl::Parse(const CString& text) {
  CString rest = text;
  while (!rest.IsEmpty()) {
    const int open = rest.Find(kOpenMark);
    const int close = open < 0 ? -1 : rest.Find(kCloseMark, open + 2);
    if (close < 0) {
      m_pieces.push_back(std::make_unique<TSmplHtmlTxt>(rest));
      return;
    }
    ++m_placeholders;
    const CString left = rest.Left(open), name = rest.Mid(open + 2, close - open - 2);
    const auto found = name.IsEmpty() ? m_names.end() : m_names.find(name);
    if (found != m_names.end() && found->second >= 0) {
      m_pieces.push_back(std::make_unique<TSmplHtmlTxt>(left));
      const bool attribute = left.GetLength() >= kShortestAttribute;
      if (attribute && EndsWithNoCase(left, u"src=\"")) m_pieces.push_back(std::make_unique<TImgSrcHtml>(found->second, *this));
      else if (attribute && EndsWithNoCase(left, u"href=\"")) m_pieces.push_back(std::make_unique<TFldLinkHtml>(found->second));
      else m_pieces.push_back(std::make_unique<TFldValHtml>(found->second));
    } else {
      m_pieces.push_back(std::make_unique<TSmplHtmlTxt>(rest.Left(close + 2)));
    }
    rest = rest.Mid(close + 2);
  }
}

CString CHtmlProfileCtl::PageText() {
  CString page;
  for (const auto& piece : m_pieces) {
    CString html;
    piece->GetHtml(*this, html);
    page += html;
  }
  return page;
}

void CHtmlProfileCtl::Render() {
  if (!m_parsed) Load();
  if (!m_pieces.empty() && !PageAddressOf(m_profile.get()).IsEmpty()) SetDocumentText(PageText());
}
