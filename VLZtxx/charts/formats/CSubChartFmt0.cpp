#include "charts/formats/CSubChartFmt0.h"

#include "charts/formats/LocaleCodes.h"

namespace vlx {

namespace {
constexpr uint16_t kDefaultFlags = 0x233;
constexpr double kMargin = 0.25;
constexpr int16_t kLandscape = 2;
constexpr double kA4Long = 297.0 / 25.4, kA4Short = 210.0 / 25.4;
}  // namespace

CSubChartFmt0::CSubChartFmt0(CDataUnknown* owner, XIFHolder* holder) : CSubChartFmt(owner, 0) {
  m_flags = kDefaultFlags;
  for (double& margin : m_margins) margin = kMargin;
  m_orientation = kLandscape;
  const bool metric = locale::Integer(locale::Of(holder), locale::kMeasure, 1) == 0;
  m_paperCode = metric ? kA4 : kLetter;
  m_paper[0] = metric ? kA4Long : 11.0;
  m_paper[1] = metric ? kA4Short : 8.5;
  m_across = m_down = 1;
  m_firstPercent = m_secondPercent = 100;
}

}  // namespace vlx
