#include "tools/refresh/RefreshLog.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <new>
#include <vector>

#include "platform/AtomicFile.h"

namespace Refresh {

void CRefreshLog::WriteLine(const CString& text) {
  // A log that cannot grow loses the line; the refresh goes on.
  try {
    m_text += text.str();
    m_text += u"\r\n";
  } catch (const std::bad_alloc&) {
  }
}

void CRefreshLog::WriteLogHeader() {
  WriteLine(u"Refresh log file for chart: " + m_chartPath);
  const std::time_t now = std::time(nullptr);
  char stamp[64] = {};
  std::strftime(stamp, sizeof stamp, "%x %X", std::localtime(&now));
  WriteLine(u"Date: " + FromUtf8(stamp));
}

CString CRefreshLog::LogPathFor(const CString& chartPath) {
  const std::filesystem::path chart(ToUtf8(chartPath.str()));
  const std::string name = "refresh_" + chart.stem().string() + "_log.txt";
  return FromUtf8((chart.parent_path() / name).string());
}

bool CRefreshLog::Save() {
  if (m_text.empty()) return false;
  std::vector<uint8_t> bytes{0xFF, 0xFE};
  bytes.reserve(2 + m_text.size() * 2);
  for (const char16_t unit : m_text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  const CString path = LogPathFor(m_chartPath);
  if (!CAtomicFile::Write(ToUtf8(path.str()), bytes)) return false;
  m_logPath = path;
  m_written = true;
  return true;
}

}  // namespace Refresh
