#pragma once
// The project's default page format (key 0): landscape Letter, or A4 under a metric locale.
#include "charts/formats/CSubChartFmt.h"

class XIFHolder;

namespace vlx {

class CSubChartFmt0 : public CSubChartFmt {
public:
  static constexpr int16_t kLetter = 1;
  static constexpr int16_t kA4 = 9;

  CSubChartFmt0(CDataUnknown* owner, XIFHolder* holder);
};

}  // namespace vlx
