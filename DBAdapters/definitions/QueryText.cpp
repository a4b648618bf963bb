#include "DBAdapters/QueryText.h"

#include <algorithm>
#include <string>

#include "definitions/Utf16TextFile.h"

namespace dbadapter {

bool LoadQueryText(const CString& path, bool raw, CString& text) {
  text.Empty();
  std::u16string file, joined;
  if (!ReadUtf16Text(path, file)) return false;
  for (size_t start = 0; start < file.size();) {
    const size_t end = std::min(file.find(u'\n', start), file.size() - 1);
    std::u16string line = file.substr(start, end - start + 1);
    start = end + 1;
    if (!raw) {
      line.erase(0, line.find_first_not_of(u" \t\r\n"));
      line.erase(line.find_last_not_of(u" \t\r\n\\") + 1);
    }
    if (line.empty() || line.rfind(u"--", 0) == 0) continue;
    joined += line;
    if (!raw) joined += u' ';
  }
  text = CString(raw ? joined : Trimmed(joined));
  return true;
}

bool SaveQueryText(const CString& text, const CString& path, bool raw) {
  if (path.IsEmpty()) return false;
  return WriteUtf16Text(path, raw ? text.str() : Trimmed(text.str()));
}

}  // namespace dbadapter
