#include "tools/deltareports/Reporters.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/CodePage.h"

namespace DeltaReports {

namespace fs = std::filesystem;

bool CanCreateFile(const CString& path) {
  if (path.IsEmpty()) return false;
  const fs::path target(ToUtf8(path.str()));
  std::error_code error;
  if (fs::is_directory(target, error)) return false;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
  return !fs::exists(target, error) || ::access(target.c_str(), W_OK) == 0;
}

CString WorkbookPath(const CString& path) {
  const std::u16string& text = path.str();
  if (text.size() < 4) return path;
  std::u16string end = text.substr(text.size() - 4);
  for (char16_t& c : end)
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
  if (end != u".xls") return path;
  CString workbook = path;
  workbook += u"x";
  return workbook;
}

bool FitsAnsi(const CString& text) {
  CStringA bytes;
  CString back;
  return WideToMultiByte(text.str(), CP_ACP, bytes) &&
         MultiByteToWide(std::string_view(bytes.GetString(), size_t(bytes.GetLength())), CP_ACP, back) &&
         back.str() == text.str();
}

// --- Text ---

bool CTxtReporter::Open(const CString& path) {
  if (!CanCreateFile(path)) return false;
  UINT flags = modeCreate | modeWrite | typeText;
  if (m_bUnicode) flags |= modeWriteUnicode;
  return CStdioFileEx::Open(path.GetString(), flags) != FALSE;
}

bool CTxtReporter::Close() {
  m_bClosed = true;
  return CStdioFileEx::Close();
}

void CTxtReporter::WriteLine(const CString& text) {
  WriteString(text.GetString());
  WriteString(u"\n");
}

void CTxtReporter::WriteRow(const std::vector<CString>& cells) {
  CString line;
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::u16string& cell = cells[i].str();
    if (i > 0) line += m_chSeparator;
    if (!m_bUnicode && !FitsAnsi(cells[i])) ++m_nLossy;
    if (cell.find_first_of(std::u16string{m_chSeparator, u'"', u'\r', u'\n'}) == std::u16string::npos) {
      line += cells[i];
      continue;
    }
    line += u'"';
    for (char16_t c : cell) {
      if (c == u'"') line += u'"';
      line += c;
    }
    line += u'"';
  }
  WriteLine(line);
}

void CTxtReporter::Release() {
  if (!m_bClosed) Abort();
  delete this;
}

// --- Workbook ---

bool CXlsReporter::Open(const CString& path) {
  m_strPath = WorkbookPath(path);
  return CanCreateFile(m_strPath);
}

void CXlsReporter::WriteLine(const CString& text) {
  std::vector<CString> cells;
  const std::u16string& line = text.str();
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find(u'\t', start);
    cells.emplace_back(line.substr(start, tab == std::u16string::npos ? std::u16string::npos : tab - start).c_str());
    if (tab == std::u16string::npos) break;
    start = tab + 1;
  }
  m_arrRows.push_back(std::move(cells));
}

// Written beside the target and renamed over it, so that a failed write keeps the old file.
bool CXlsReporter::Close() {
  const std::string target = ToUtf8(m_strPath.str());
  if (target.empty()) return false;
  const std::string temporary = target + ".part.xlsx";
  lxw_workbook* workbook = workbook_new(temporary.c_str());
  if (!workbook) return false;
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  bool written = sheet != nullptr;
  lxw_row_t row = 0;
  for (const CString& title : m_arrTitles)
    if (written) written = worksheet_write_string(sheet, row++, 0, ToUtf8(title.str()).c_str(), nullptr) == LXW_NO_ERROR;
  std::vector<size_t> widths;
  for (const auto& cells : m_arrRows) {
    for (size_t column = 0; column < cells.size() && written; ++column) {
      if (column > LXW_COL_MAX - 1) break;
      const std::string text = ToUtf8(cells[column].str());
      if (!text.empty())
        written = worksheet_write_string(sheet, row, lxw_col_t(column), text.c_str(), nullptr) == LXW_NO_ERROR;
      if (widths.size() <= column) widths.resize(column + 1, 0);
      widths[column] = std::max(widths[column], cells[column].str().size());
    }
    ++row;
  }
  // Widths in characters, as the spreadsheet counts them, with a little room.
  for (size_t column = 0; column < widths.size() && written; ++column)
    worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), double(std::min<size_t>(widths[column], 250)) + 1.0,
                         nullptr);
  const lxw_error closed = workbook_close(workbook);
  if (!written || closed != LXW_NO_ERROR || std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace DeltaReports
