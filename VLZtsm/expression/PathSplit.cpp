#include "VLZtsm/PathSplit.h"

#include <algorithm>

namespace {

int LastSeparator(const CString& path) { return std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/')); }

}  // namespace

bool GetFileName(const CString* path, CString* out) {
  if (!path || !out) return false;
  *out = path->Mid(LastSeparator(*path) + 1);
  return true;
}

bool GetFilePath(const CString* path, CString* out) {
  if (!path || !out) return false;
  *out = path->Left(LastSeparator(*path) + 1);
  return true;
}
