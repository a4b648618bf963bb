// Every value of a special column goes through the branch-style keywords, the sequence keys and
// the link rules: no text makes them read outside it, a key is never negative and neither the
// shown text nor the link is longer than the value.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ZT5Wizard/CSpecialColumnApplier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const CString text(units);
  CSpecialColumnApplier::GetBranchStyle(text);
  int32_t first = -1, second = -1;
  bool pair = false;
  if (CSpecialColumnApplier::ParseSequenceKey(text, first, second, pair))
    FuzzCheck(first >= 0 && second >= 0, "a sequence key below zero");
  CString shown, link;
  CSpecialColumnApplier::SplitLink(text, shown, link);
  FuzzCheck(shown.GetLength() <= text.GetLength() && link.GetLength() <= text.GetLength(), "a link part longer than the value");
  if (size >= 4) {
    const LONG before = static_cast<LONG>(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24);
    const LONG banded = CSpecialColumnApplier::BandedStyle(before, data[0]);
    FuzzCheck((banded & 0x1F) == 0x16 && (banded >> 16) <= 8, "a banded style outside the banded family");
  }
  return 0;
}
