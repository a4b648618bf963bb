#include "ZtCommon/WelcomePanel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZtCommon/AppData.h"
#include "ZtCommon/AppMiscCallback.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "app/ZtCommonStrings.h"
#include "platform/ModuleLibrary.h"
#include "platform/UserFolders.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/WinApp.h"

namespace {

CString& ChartFolderForTest() {
  static CString folder;
  return folder;
}

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; }

int HexValue(char16_t ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Every %XX escape becomes its byte, the bytes read as UTF-8.
CString DecodeEscapes(const CString& text) {
  const std::string bytes = ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength())));
  std::string decoded;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '%' && i + 2 < bytes.size() && HexValue(char16_t(bytes[i + 1])) >= 0 &&
        HexValue(char16_t(bytes[i + 2])) >= 0) {
      decoded += char(HexValue(char16_t(bytes[i + 1])) * 16 + HexValue(char16_t(bytes[i + 2])));
      i += 2;
    } else {
      decoded += bytes[i];
    }
  }
  return FromUtf8(decoded);
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += ch;
    }
  }
  return out;
}

// Safe inside a script string: backslashes doubled, apostrophes behind a backslash.
std::string EscapeScript(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\\' || ch == '\'') out += '\\';
    out += ch;
  }
  return out;
}

std::string Utf8(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength()))); }

struct Placeholder {
  const char* name;
  int link;  // 0: the welcome folder
};
constexpr Placeholder kPlaceholders[] = {
    {"WelcomeDir", 0},
    {"ResourceCenter", CAppData::ResourcesLink},
    {"Tour", CAppData::TourLink},
    {"Support", CAppData::SupportLink},
    {"Tutorials", CAppData::TutorialsLink},
    {"CaseStudies", CAppData::CaseStudiesLink},
    {"Purchase", CAppData::PurchaseLink},
    {"LearnMore", CAppData::LearnMoreLink},
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

// --- CMyHtmlView

int CMyHtmlView::GetLinkCommand(const CString& address, CString& file) {
  CString lower = address;
  lower.MakeLower();
  file.Empty();
  if (lower.Left(8) == u"app:open") {
    file = DecodeEscapes(address.Mid(9));
    return 1;
  }
  static constexpr std::pair<const char16_t*, int> kCommands[] = {
      {u"app:cmdnew", 2},    {u"app:cmdopen", 3},   {u"app:cmdquickchart", 4}, {u"app:cmdoffers", 5},
      {u"app:cmdimport", 6}, {u"app:cmdhelp", 7},
  };
  for (const auto& [name, code] : kCommands)
    if (lower == name) return code;
  return 0;
}

void CMyHtmlView::OnBeforeNavigate2(const CString& address, BOOL* cancel) {
  CString file;
  const int code = GetLinkCommand(address, file);
  if (!code) return;
  *cancel = TRUE;
  if (auto* callback = dynamic_cast<IAppMiscCallback*>(AfxGetApp())) callback->doWelcomeAction(code, file);
}

// --- CBufferReader

bool CBufferReader::Fill(size_t count) {
  while (m_buffer.size() - m_pos < count) {
    if (m_pos > 0) {
      m_buffer.erase(0, m_pos);
      m_pos = 0;
    }
    char block[256];
    m_input.read(block, sizeof block);
    const std::streamsize got = m_input.gcount();
    if (got <= 0) return false;
    m_buffer.append(block, size_t(got));
  }
  return true;
}

int CBufferReader::Get() {
  if (!Fill(1)) return -1;
  return static_cast<unsigned char>(m_buffer[m_pos++]);
}

bool CBufferReader::TakeNoCase(std::string_view text) {
  if (!Fill(text.size())) return false;
  if (!EqualsNoCase(std::string_view(m_buffer).substr(m_pos, text.size()), text)) return false;
  m_pos += text.size();
  return true;
}

// --- CWelcomePanel

BEGIN_MESSAGE_MAP(CWelcomePanel, CFrameWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_COMMAND(CWelcomePanel::ID_HELP_WELCOME, OnHelpWelcome)
END_MESSAGE_MAP()

CWelcomePanel::CWelcomePanel(IPaletteManager* manager) : CZTPalette(manager) { m_bAutoDelete = TRUE; }

CWelcomePanel::~CWelcomePanel() { Clear(); }

CString CWelcomePanel::GetCaption() {
  CString text;
  AfxLoadString(IDS_WELCOME_CAPTION, text);
  return text;
}

bool CWelcomePanel::doCreate(XChartApp*, CWnd* parent) {
  if (!Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(), parent, kPaletteId)) return false;
  m_pHtmlView = std::make_unique<CMyHtmlView>();
  if (!m_pHtmlView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, AFX_IDW_PANE_FIRST)) m_pHtmlView.reset();
  return true;
}

void CWelcomePanel::Activate() {
  if (!GetSafeHwnd() || !m_pHtmlView || !m_pHtmlView->GetSafeHwnd()) return;
  const CString page = GetnerateHTML();
  if (!page.IsEmpty()) m_pHtmlView->Navigate2(page);
}

CString CWelcomePanel::GetWelcomeFolder() {
  return FromUtf8(GetDataFolder()) + u"/" + CChartAppImpl::GetLocalizationSubdirectoryName() + u"/Welcome";
}

void CWelcomePanel::SetChartFolderForTest(const CString& folder) { ChartFolderForTest() = folder; }

CString CWelcomePanel::GetnerateHTML() {
  Clear();
  const CString folder = GetWelcomeFolder();
  const std::string path = NewExportFile("Welcome", ".html");
  if (path.empty()) return {};
  m_pagePath = FromUtf8(path);
  std::ifstream input(Utf8(folder) + "/Welcome.html", std::ios::binary);
  std::ofstream output(path, std::ios::binary | std::ios::trunc);
  GeneratePage(input, output, Utf8(folder));
  output.close();
  if (!output) {
    Clear();
    return {};
  }
  return m_pagePath;
}

void CWelcomePanel::GeneratePage(std::istream& input, std::ostream& output, const std::string& welcomeFolder) {
  CBufferReader reader(input);
  bool exampleNext = false;
  for (;;) {
    std::string chunk;
    bool opensExample = false, ended = false;
    for (;;) {
      const int ch = reader.Get();
      if (ch < 0) {
        ended = true;
        break;
      }
      if (ch == '%') {
        bool replaced = false;
        for (const Placeholder& placeholder : kPlaceholders) {
          if (!reader.TakeNoCase(std::string(placeholder.name) + "%")) continue;
          const std::string value = placeholder.link ? Utf8(CAppData::GetWebLink(placeholder.link, CString())) : welcomeFolder;
          chunk += EscapeHtml(value);
          replaced = true;
          break;
        }
        if (!replaced) chunk += '%';
      } else if (ch == '<' && reader.TakeNoCase("EXAMPLE>")) {
        opensExample = true;
        break;
      } else if (ch == '<' && reader.TakeNoCase("/EXAMPLE>")) {
        break;
      } else {
        chunk += char(ch);
      }
    }
    if (exampleNext)
      GenerateExamples(chunk, output);
    else
      output << chunk;
    exampleNext = opensExample;
    if (ended) break;
  }
}

void CWelcomePanel::GenerateExamples(const std::string& exampleTemplate, std::ostream& output) {
  CString folder = ChartFolderForTest();
  if (folder.IsEmpty() && !GetMyChartsFolder(folder)) return;
  std::error_code error;
  std::vector<std::filesystem::path> charts;
  for (std::filesystem::directory_iterator it(Utf8(folder), error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& path = it->path();
    if (it->is_regular_file(error) && EqualsNoCase(path.extension().string(), ".ztx")) charts.push_back(path);
  }
  std::sort(charts.begin(), charts.end());
  for (const std::filesystem::path& chart : charts) {
    const CString path = FromUtf8(chart.string());
    CProjectFileInfo info;
    if (XGetProjectFileInfo(&info, path.GetString(), CProjectFileInfo::kMaskTexts) > 9) continue;
    CString text = info.texts[4];
    text.MakeLower();
    if (text.Find(u"example7") < 0) continue;
    const std::string full = chart.string(), title = chart.stem().string();
    const std::pair<std::string_view, std::string> values[] = {
        {"%Filepathname%", EscapeHtml(full)},
        {"%Filepath%", EscapeHtml(EscapeScript(full))},
        {"%FileTitleName%", EscapeHtml(title)},
        {"%FileTitle%", EscapeHtml(EscapeScript(title))},
    };
    // One pass, so that a value is never searched for placeholders itself.
    std::string block;
    for (size_t at = 0; at < exampleTemplate.size();) {
      const auto match = std::find_if(std::begin(values), std::end(values), [&](const auto& value) {
        return std::string_view(exampleTemplate).substr(at, value.first.size()) == value.first;
      });
      if (match == std::end(values)) {
        block += exampleTemplate[at++];
      } else {
        block += match->second;
        at += match->first.size();
      }
    }
    output << block;
  }
}

void CWelcomePanel::Clear() {
  if (m_pagePath.IsEmpty()) return;
  std::error_code error;
  std::filesystem::remove(Utf8(m_pagePath), error);
  m_pagePath.Empty();
}

void CWelcomePanel::OnSize(UINT, int cx, int cy) {
  if (m_pHtmlView && m_pHtmlView->GetSafeHwnd()) m_pHtmlView->MoveWindow(0, 0, cx, cy);
}

void CWelcomePanel::OnDestroy() {
  Clear();
  DetachFromManager();
}

void CWelcomePanel::OnHelpWelcome() { DoCallHelp(255, eTopic); }
