#include "ZTChart/elements/chart/CPrintSettings.h"

#include <algorithm>

template <class Visit>
void CPrintSettings::ForEachSelected(int n, Visit visit) const {
  int previous = -1;
  for (size_t i = 0; i < pages.size(); ++i) {
    const int token = pages[i];
    if (token >= 0) {
      if (token <= n && !visit(token)) return;
      previous = token;
      continue;
    }
    if (i + 1 == pages.size()) {  // an open range runs to the last page
      for (int p = previous + 1; p <= n; ++p)
        if (!visit(p)) return;
      return;
    }
    const int to = pages[++i];
    if (previous < to) {
      const int end = std::min(to, n);
      for (int p = previous + 1; p <= end; ++p)
        if (!visit(p)) return;
      previous = end + 1;
    } else if (to < previous) {
      for (int p = std::min(previous - 1, n); p >= to; --p)
        if (!visit(p)) return;
    }
  }
}

int CPrintSettings::GetRealCountPages(int n) const {
  if (allPages) return n;
  int count = 0;
  ForEachSelected(n, [&](int) { ++count; return true; });
  return count;
}

int CPrintSettings::GetRealPageNum(int n, int k) const {
  if (allPages) return k;
  int found = -1;
  ForEachSelected(n, [&](int page) {
    if (--k > 0) return true;
    found = page;
    return false;
  });
  return found;
}
