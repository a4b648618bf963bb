#pragma once
// The text of every change a refresh makes, held in memory while the refresh runs and written
// after a successful one beside the chart's project file as "refresh_<name>_log.txt": UTF-16
// little-endian with its byte-order mark, each line ended by CR LF.
#include <string>

#include "platform/CString.h"

namespace Refresh {

class CRefreshLog {
public:
  explicit CRefreshLog(const CString& chartPath) : m_chartPath(chartPath) {}

  void WriteLine(const CString& text);
  // The chart's path and the date and time of the refresh.
  void WriteLogHeader();
  // Writes the file through a temporary one; false when nothing was logged or the file could not
  // be written, and no file is then made.
  bool Save();
  // Empty until Save wrote the file.
  const CString& GetLogPath() const { return m_logPath; }
  bool IsWritten() const { return m_written; }

  // The log's path for a chart file: its folder (the current one without a folder) and its name.
  static CString LogPathFor(const CString& chartPath);

private:
  std::u16string m_text;
  bool m_written = false;
  CString m_chartPath;
  CString m_logPath;
};

}  // namespace Refresh
