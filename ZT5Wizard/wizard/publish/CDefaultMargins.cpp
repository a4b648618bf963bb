#include "wizard/publish/CDefaultMargins.h"

#include <algorithm>
#include <cmath>

#include "PubKit/CPubDocStructure.h"
#include "PubKit/PubParams.h"
#include "vlx/IPidMgr.h"

namespace {

constexpr int kMarginIds[] = {pubparam::MarginLeft, pubparam::MarginTop, pubparam::MarginRight, pubparam::MarginBottom};
constexpr double kThousandths = 1000.0;

double Side(const CDRect& rect, int side) {
  const double sides[] = {rect.left, rect.top, rect.right, rect.bottom};
  return sides[side];
}

}  // namespace

void CDefaultMargins::getPgSize(CDSize& size) {
  CPubDocStructure job(m_project);
  job.SetPidManager(m_store);
  if (!job.GetPDFPaperSize(size)) size = CDSize(8.5, 11);
}

double CDefaultMargins::GetMaxMargin(int side) {
  CDSize size;
  getPgSize(size);
  return (side % 2 == 0 ? size.cx : size.cy) / 3;
}

void CDefaultMargins::getMaxMargins(CDRect& margins) {
  margins = CDRect(GetMaxMargin(0), GetMaxMargin(1), GetMaxMargin(2), GetMaxMargin(3));
}

double CDefaultMargins::GetMargin(int side) {
  const double stored = m_store->GetParamLong(kMarginIds[side], -1) / kThousandths;
  const double inRange = std::clamp(stored, 0.0, GetMaxMargin(side));
  if (inRange != stored) SetMargin(side, inRange);
  return inRange;
}

void CDefaultMargins::SetMargin(int side, double inches) {
  const double inRange = std::clamp(inches, 0.0, GetMaxMargin(side));
  m_store->PutParamLong(kMarginIds[side], LONG(std::floor(inRange * kThousandths + 0.5)), -1);
}

void CDefaultMargins::getMargins(CDRect& margins) {
  margins = CDRect(GetMargin(0), GetMargin(1), GetMargin(2), GetMargin(3));
}

void CDefaultMargins::setMargins(const CDRect& margins) {
  for (int side = 0; side < 4; ++side) SetMargin(side, Side(margins, side));
}
