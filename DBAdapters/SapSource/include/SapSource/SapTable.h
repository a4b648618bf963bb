#pragma once
// The table file that SapAssist writes: UTF-16 little endian with its byte-order mark, lines ending
// in LF. Line 1 is the mark and the status, line 2 the column names, line 3 their types, and each
// further line one record; values are separated by TAB. The file comes from another program, so
// every line and the column count are bounded, and what breaks the form reads as unreadable.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/CString.h"

enum ESapStatus { kSapSuccess = 0, kSapWarnings = 1, kSapErrors = 2, kSapFailed = 3, kSapAborted = 4, kSapUnreadable = 5 };

// What a column's type names: a number, a date, or text.
enum ESapColumnType { kSapText, kSapNumber, kSapDate };

class CSapTableFile {
public:
  static constexpr size_t kMaxColumns = 16384;
  static constexpr size_t kMaxLineUnits = 1 << 20;

  // False when the file cannot be opened or holds an odd number of bytes.
  bool Open(const std::string& path);
  // Line 1: the status, kSapUnreadable for anything but the mark and a status that fits.
  ESapStatus ReadStatus();
  // Line 2: false when it is missing, empty or holds too many names.
  bool ReadNames(std::vector<CString>& names);
  // Line 3, one type per column at most; false when it is missing.
  bool ReadTypes(size_t columns, std::vector<ESapColumnType>& types);
  // The next record, at most `columns` values; false at the end of the file or at a line too long.
  bool ReadRecord(size_t columns, std::vector<CString>& values);

private:
  // The next line without its line end; false at the end or at a line beyond the bound.
  bool ReadLine(std::u16string& line);

  struct CClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, CClose> m_file;
};

// The TAB-separated parts of a line, at most `limit`; a TAB at the end adds none.
std::vector<CString> SplitSapLine(const std::u16string& line, size_t limit);
ESapColumnType SapColumnType(const CString& type);
