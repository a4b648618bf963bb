#include <unicode/ubidi.h>
#include <unicode/utf16.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "VLZtxx/TextHelpers.h"

namespace {

struct CBidiClose {
  void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

struct CRun {
  int32_t start;
  int32_t length;
  UBiDiLevel level;
};

WCHAR MirroredBracket(WCHAR c) {
  switch (c) {
    case u'(': return u')';
    case u')': return u'(';
    case u'[': return u']';
    case u']': return u'[';
    case u'{': return u'}';
    case u'}': return u'{';
    case u'<': return u'>';
    case u'>': return u'<';
    default: return c;
  }
}

// The runs of the text with their embedding levels; empty when the text reads left to right only.
std::vector<CRun> RightToLeftRuns(const WCHAR* text, int32_t length) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, CBidiClose> bidi(ubidi_openSized(length, 0, &status));
  ubidi_setPara(bidi.get(), text, length, UBIDI_LTR, nullptr, &status);
  if (U_FAILURE(status) || ubidi_getDirection(bidi.get()) == UBIDI_LTR) return {};
  std::vector<CRun> runs;
  for (int32_t start = 0; start < length;) {
    int32_t limit = 0;
    UBiDiLevel level = 0;
    ubidi_getLogicalRun(bidi.get(), start, &limit, &level);
    runs.push_back({start, limit - start, level});
    start = limit;
  }
  return runs;
}

}  // namespace

bool nsAW::GetTextOut(WCHAR* text, LONG* values) {
  if (!text || !*text) return false;
  const int32_t length = u_strlen(text);
  const std::vector<CRun> runs = RightToLeftRuns(text, length);
  if (runs.empty()) return false;

  // Each run as it will show: a right-to-left run reversed, its brackets turned round.
  std::vector<WCHAR> shownText(text, text + length);
  std::vector<LONG> shownValues(values ? values : nullptr, values ? values + length : nullptr);
  std::vector<UBiDiLevel> levels;
  for (const CRun& run : runs) {
    levels.push_back(run.level);
    if (!(run.level & 1)) continue;
    // Characters move whole: a surrogate pair keeps its order inside the reversed run.
    int32_t to = run.start;
    for (int32_t end = run.start + run.length; end > run.start;) {
      int32_t from = end - 1;
      if (from > run.start && U16_IS_TRAIL(text[from]) && U16_IS_LEAD(text[from - 1])) --from;
      for (int32_t i = from; i < end; ++i, ++to) {
        shownText[to] = end - from == 1 ? MirroredBracket(text[i]) : text[i];
        if (values) shownValues[to] = values[i];
      }
      end = from;
    }
  }

  std::vector<int32_t> visual(runs.size());
  ubidi_reorderVisual(levels.data(), static_cast<int32_t>(levels.size()), visual.data());
  int32_t at = 0;
  for (const int32_t index : visual) {
    const CRun& run = runs[index];
    std::copy_n(shownText.begin() + run.start, run.length, text + at);
    if (values) std::copy_n(shownValues.begin() + run.start, run.length, values + at);
    at += run.length;
  }
  text[at] = 0;
  return true;
}
