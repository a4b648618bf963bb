#include "site/SiteFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "HtmlOut/HtmlText.h"
#include "HtmlStrings.h"
#include "platform/CodePage.h"
#include "platform/ModuleLibrary.h"

namespace fs = std::filesystem;

namespace {

fs::path PathOf(const CString& path) { return fs::path(path.str()); }

void Report(IGlobalProgress* progress, UINT id, const CString& detail) {
  ReportHtmlMessage(progress, HtmlString(id) + detail);
}

// Where the comment says the page was saved from: the internet zone.
constexpr char16_t kSiteAddress[] = u"about:internet";

bool DeleteEntries(const fs::path& folder, IGlobalProgress* progress) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const fs::path path = entry->path();
    if (entry->is_directory(error) && !entry->is_symlink(error)) {
      if (!DeleteFolder(CString(path.u16string()), false, progress)) return false;
    } else if (!fs::remove(path, error) || error) {
      Report(progress, IDS_HTML_REMOVE_FILE_ERROR, CString(path.u16string()));
      return false;
    }
  }
  return !error;
}

}  // namespace

CString HtmlDataFolder() { return FromUtf8(GetDataFolder() + "/HtmlData/"); }

std::string EncodedText(const CString& text, int32_t encoding) {
  // In one pass: a page can be tens of megabytes.
  const std::u16string& in = text.str();
  std::u16string lines;
  lines.reserve(in.size() + in.size() / 16);
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == u'\r' && i + 1 < in.size() && in[i + 1] == u'\n') continue;
    if (in[i] == u'\n') lines += u'\r';
    lines += in[i];
  }
  if (encoding == 1) {
    std::string bytes("\xFF\xFE", 2);
    bytes.reserve(2 + lines.size() * 2);
    for (const char16_t c : lines) bytes += {char(c & 0xFF), char(c >> 8)};
    return bytes;
  }
  if (encoding == 2) return ToUtf8(lines);
  CStringA ansi;
  WideToMultiByte(lines, GetAnsiCodePage(), ansi);
  return std::string(ansi.GetString(), size_t(ansi.GetLength()));
}

bool WriteHtmlFile(const CString& path, const CString& text, int32_t encoding, IGlobalProgress* progress) {
  std::ofstream file(PathOf(path), std::ios::binary | std::ios::trunc);
  const std::string bytes = EncodedText(text, encoding);
  if (!file || !file.write(bytes.data(), std::streamsize(bytes.size())) || !(file.close(), file)) {
    Report(progress, IDS_HTML_CREATE_FILE_ERROR, path);
    return false;
  }
  return true;
}

CString MarkOfTheWebComment(const WCHAR* lineEnd) {
  const CString address(kSiteAddress);
  return FormatText("<!-- saved from url=(%04d)", address.GetLength()) + address + u" -->" + lineEnd;
}

void AddMarkOfTheWeb(const CString& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) return;
  const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  if (old.size() < 2) return;
  const CString comment = MarkOfTheWebComment(u"\r\n");
  std::string contents;
  if (old.compare(0, 2, "\xFF\xFE", 2) == 0) {
    contents = "\xFF\xFE";
    for (const char16_t c : comment.str()) contents += {char(c & 0xFF), char(c >> 8)};
    contents.append(old, 2);
  } else {
    contents = ToUtf8(comment.str()) + old;  // the comment is ASCII
  }
  std::ofstream(PathOf(path), std::ios::binary | std::ios::trunc).write(contents.data(), std::streamsize(contents.size()));
}

bool CopyFileChecked(const CString& source, const CString& target, IGlobalProgress* progress) {
  std::error_code error;
  if (!fs::exists(PathOf(source), error)) {
    Report(progress, IDS_HTML_FILE_NOT_FOUND, source);
    return false;
  }
  if (!fs::copy_file(PathOf(source), PathOf(target), fs::copy_options::overwrite_existing, error) || error) {
    CString text = HtmlString(IDS_HTML_COPY_ERROR);
    for (const CString* path : {&source, &target}) {
      const int at = text.Find(u"%s");
      if (at >= 0) text = text.Left(at) + *path + text.Mid(at + 2);
    }
    ReportHtmlMessage(progress, text);
    return false;
  }
  return true;
}

bool DeleteFolder(const CString& folder, bool keepFolder, IGlobalProgress* progress) {
  if (folder.IsEmpty()) {
    Report(progress, IDS_HTML_INTERNAL_ERROR, CString());
    return false;
  }
  CString path = folder;
  if (path.GetLength() > 1 && (path.Right(1) == u"/" || path.Right(1) == u"\\")) path = path.Left(path.GetLength() - 1);
  std::error_code error;
  if (!fs::is_directory(PathOf(path), error)) {
    Report(progress, IDS_HTML_FOLDER_NOT_FOUND, path);
    return false;
  }
  if (!DeleteEntries(PathOf(path), progress)) return false;
  if (!keepFolder && (!fs::remove(PathOf(path), error) || error)) {
    Report(progress, IDS_HTML_REMOVE_FOLDER_ERROR, path);
    return false;
  }
  return true;
}
