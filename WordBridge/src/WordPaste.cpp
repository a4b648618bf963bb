// The clipboard's text as a new word-processor document: one paragraph per line, tabs kept,
// which is what a word processor makes of pasted plain text.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "WordBridge/WordBridge.h"
#include "platform/UserFolders.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/XmlWriter.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DesktopOpener.h"

namespace {

constexpr size_t kMaxClipboardBytes = size_t(256) << 20;

std::string escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    default: out += c;
    }
  }
  return out;
}

bool xmlChar(char32_t c) {
  return c == 0x9 || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
}

// A paragraph per line; runs of text between the tabs.
std::string documentXml(const std::u16string& text) {
  std::string body;
  std::u16string line;
  auto paragraph = [&body](const std::u16string& units) {
    body += "<w:p>";
    std::u16string run;
    auto flush = [&]() {
      if (run.empty()) return;
      body += "<w:r><w:t xml:space=\"preserve\">" + escape(ToUtf8(run)) + "</w:t></w:r>";
      run.clear();
    };
    for (char16_t c : units) {
      if (c == u'\t') {
        flush();
        body += "<w:r><w:tab/></w:r>";
      } else if (xmlChar(c) || (c >= 0xD800 && c <= 0xDFFF)) {
        run += c;
      }
    }
    flush();
    body += "</w:p>";
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      paragraph(line);
      line.clear();
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty() || body.empty()) paragraph(line);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
         body + "<w:sectPr/></w:body></w:document>";
}

std::u16string clipboardText() {
  std::vector<BYTE> bytes;
  if (!GetClipboardBytes(CF_UNICODETEXT, bytes, kMaxClipboardBytes)) return {};
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  if (const size_t zero = text.find(u'\0'); zero != std::u16string::npos) text.resize(zero);
  return text;
}

bool save(const std::string& path, const std::u16string& text) {
  ooxml::CPackageWriter package;
  package.AddDefault("xml", "application/xml");
  package.AddPart("word/document.xml",
                  "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
                  documentXml(text));
  package.AddRelationship("", ooxml::reltype::kOfficeDocument, "word/document.xml");
  std::string error;
  return package.Save(path, error);
}

// A ".doc" name gets its ".docx" beside it: no binary document is written.
std::string documentPath(const CString& path) {
  std::string name = ToUtf8(path.str());
  if (name.size() >= 4) {
    std::string ending = name.substr(name.size() - 4);
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ending == ".doc") name = name.substr(0, name.size() - 4) + ".docx";
  }
  return name;
}

}  // namespace

bool g_fnDoWordPaste(const WCHAR* path, bool show) {
  const bool hasPath = path && *path;
  if (!hasPath && !show) return true;
  const std::string target = hasPath ? documentPath(CString(path)) : NewExportFile("Pasted", ".docx");
  if (target.empty()) return false;
  if (!save(target, clipboardText())) {
    if (!hasPath) unlink(target.c_str());
    return false;
  }
  if (show) AfxOpenWithDesktop(FromUtf8(target));
  return true;
}
