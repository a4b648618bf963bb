#pragma once
// The record that goes out with a rich text to the spell checker: the runs of the text, so that a
// corrected text gets its formats back, and the pass that collected it.
#include <vector>

#include "ZTChart/richtext/RichHelper.h"
#include "platform/Types.h"

struct CSpellItem {
  // Titles of the second pass are read, and so written, in master-page mode.
  static constexpr LONG kSecondTitlePass = 2;

  std::vector<CRichHelper::CRichRange> ranges;
  LONG kind = 0;
};
