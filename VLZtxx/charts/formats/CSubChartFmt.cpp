#include "charts/formats/CSubChartFmt.h"

#include "VLZtxx/records/CSubChartStyle.h"
#include "vlx/XCast.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {
enum : LONG {
  kFlagsId = 0x12, kMarginsId = 0x29, kPaperId = 0x39, kOrientationId = 0x52, kCodeId = 0x62, kCustomId = 0x79,
  kSecondId = 0x89, kOverlapId = 0x98, kAcrossId = 0xA2, kDownId = 0xB2, kFirstPercentId = 0xC2, kSecondPercentId = 0xD2,
};
constexpr uint16_t kOptionBits = 0x13F8;
constexpr uint16_t kTakenBits = 0x13FB;  // the centring and the page options
constexpr int16_t kFullScale = 100;
constexpr LONG kFlagMembers = CSubChartStyle::M_CENTER_HORIZONTALLY | CSubChartStyle::M_CENTER_VERTICALLY |
                              CSubChartStyle::M_PAGE_OPTIONS;

void toRect(const double (&from)[4], CDoubleRect& to) { to = CDoubleRect{from[0], from[1], from[2], from[3]}; }
void fromRect(const CDoubleRect& from, double (&to)[4]) {
  to[0] = from.left, to[1] = from.top, to[2] = from.right, to[3] = from.bottom;
}
bool sameRect(const double (&a)[4], const CDoubleRect& b) {
  return IsNearlyEqual(a[0], b.left) && IsNearlyEqual(a[1], b.top) && IsNearlyEqual(a[2], b.right) &&
         IsNearlyEqual(a[3], b.bottom);
}
bool samePair(const double (&a)[2], const std::pair<double, double>& b) { return IsNearlyEqualPair({a[0], a[1]}, b); }
template <size_t N>
void readDoubles(double (&to)[N], const void* data, LONG length) {
  if (data && length >= static_cast<LONG>(N)) std::memcpy(to, data, sizeof to);
}
}  // namespace

CSubChartFmt::CSubChartFmt(CDataUnknown* owner, LONG key) : CDataCached(owner, key) {
  // Files older than version 7.0 do not store the second percentage.
  if (key != 0 && loadingOldFile()) m_secondPercent = kFullScale;
}

bool CSubChartFmt::loadingOldFile() {
  XProject* project = ProjectLoading() && m_pFactory ? m_pFactory->GetProject() : nullptr;
  XVersion* version = project ? project->GetVersion() : nullptr;
  return version && version->GetFileType() < kFirstCurrentFileType;
}

void CSubChartFmt::fill(CSubChartStyle& style, LONG asked) const {
  if (asked == kServed) {
    style.pageFlags = static_cast<DWORD>(static_cast<int32_t>(static_cast<int16_t>(m_flags)));
  } else {
    const auto put = [&](LONG member, DWORD bits) {
      if (asked & member) style.pageFlags = (style.pageFlags & ~bits) | (m_flags & bits);
    };
    put(CSubChartStyle::M_CENTER_HORIZONTALLY, 0x1);
    put(CSubChartStyle::M_CENTER_VERTICALLY, 0x2);
    put(CSubChartStyle::M_PAGE_OPTIONS, kOptionBits);
  }
  if ((asked & CSubChartStyle::M_CHART_OFFSET) && (asked & kFlagMembers)) style.chartOffset = {m_offset[0], m_offset[1]};
  if (asked & CSubChartStyle::M_MARGINS) toRect(m_margins, style.margins);
  if (asked & CSubChartStyle::M_PRINTABLE_SIZE) style.printableSize = {m_paper[0], m_paper[1]};
  if (asked & CSubChartStyle::M_ORIENTATION) style.orientation = m_orientation;
  if (asked & CSubChartStyle::M_PAPER_SIZE) {
    style.paperSize = m_paperCode;
    style.paperExtent = {m_custom[0], m_custom[1]};
  }
  if (asked & CSubChartStyle::M_PRINT_MARGINS) toRect(m_second, style.printMargins);
  if (asked & CSubChartStyle::M_PAGE_OVERLAP) style.pageOverlap = m_overlap;
  if (asked & CSubChartStyle::M_PAGE_ACROSS) style.pageAcross = m_across;
  if (asked & CSubChartStyle::M_PAGE_DOWN) style.pageDown = m_down;
  if (asked & CSubChartStyle::M_MASTER_SCALE) style.masterScale = m_firstPercent;
  if (asked & CSubChartStyle::M_SCALE) style.scale = m_secondPercent;
}

bool CSubChartFmt::GetValue(XVariant& value) {
  XProperty* property = PropertyOf(value);
  auto* style = XCast<CSubChartStyle>(property);
  if (!style) return false;
  LONG asked = style->members & kServed;
  // The further pair comes only with the flag word.
  if (!(asked & kFlagMembers)) asked &= ~CSubChartStyle::M_CHART_OFFSET;
  fill(*style, asked);
  style->members = asked;
  property->AllMembers = kServed;
  return true;
}

void CSubChartFmt::SetValue(const XVariant& value) {
  auto* style = XCast<CSubChartStyle>(PropertyOf(value));
  if (!style || (style->members & kServed) != kServed) return Refuse();
  m_flags = static_cast<uint16_t>((m_flags & ~kTakenBits) | (style->pageFlags & kTakenBits));
  fromRect(style->margins, m_margins);
  m_paper[0] = style->printableSize.first, m_paper[1] = style->printableSize.second;
  m_orientation = static_cast<int16_t>(style->orientation);
  m_paperCode = static_cast<int16_t>(style->paperSize);
  m_custom[0] = style->paperExtent.first, m_custom[1] = style->paperExtent.second;
  fromRect(style->printMargins, m_second);
  m_overlap = style->pageOverlap;
  m_across = static_cast<int16_t>(style->pageAcross);
  m_down = static_cast<int16_t>(style->pageDown);
  m_firstPercent = static_cast<int16_t>(style->masterScale);
  m_secondPercent = static_cast<int16_t>(style->scale);
}

bool CSubChartFmt::MatchesProp(XProperty* property) {
  auto* style = XCast<CSubChartStyle>(property);
  if (!style || (m_flags & kTakenBits) != (style->pageFlags & kTakenBits)) return false;
  if (!sameRect(m_margins, style->margins) || !samePair(m_paper, style->printableSize) ||
      !samePair(m_offset, style->chartOffset) || !sameRect(m_second, style->printMargins))
    return false;
  if (style->orientation != m_orientation || style->paperSize != m_paperCode) return false;
  if (m_paperCode == 0 && !samePair(m_custom, style->paperExtent)) return false;
  return IsNearlyEqual(m_overlap, style->pageOverlap) && style->pageAcross == m_across && style->pageDown == m_down &&
         style->masterScale == m_firstPercent && style->scale == m_secondPercent;
}

void CSubChartFmt::WriteValues(XAction* writer) {
  writer->VisitValue(kFlagsId, &m_flags, 0);
  writer->VisitValue(kMarginsId, m_margins, 4);
  writer->VisitValue(kPaperId, m_paper, 2);
  writer->VisitValue(kOrientationId, &m_orientation, 0);
  writer->VisitValue(kCodeId, &m_paperCode, 0);
  if (m_paperCode == 0) writer->VisitValue(kCustomId, m_custom, 2);
  writer->VisitValue(kSecondId, m_second, 4);
  writer->VisitValue(kOverlapId, &m_overlap, 0);
  writer->VisitValue(kAcrossId, &m_across, 0);
  writer->VisitValue(kDownId, &m_down, 0);
  writer->VisitValue(kFirstPercentId, &m_firstPercent, 0);
  writer->VisitValue(kSecondPercentId, &m_secondPercent, 0);
}

void CSubChartFmt::ReadValue(LONG valueId, const void* data, LONG length) {
  uint16_t flags = 0;
  switch (valueId) {
    case kFlagsId:
      if (ReadStored(data, flags)) m_flags = static_cast<uint16_t>((m_flags & ~kTakenBits) | (flags & kTakenBits));
      break;
    case kMarginsId: readDoubles(m_margins, data, length); break;
    case kPaperId: readDoubles(m_paper, data, length); break;
    case kOrientationId: ReadStored(data, m_orientation); break;
    case kCodeId:
      if (ReadStored(data, m_paperCode) && m_paperCode != 0) m_custom[0] = m_custom[1] = 0.0;
      break;
    case kCustomId:
      if (m_paperCode == 0) readDoubles(m_custom, data, length);
      break;
    case kSecondId: readDoubles(m_second, data, length); break;
    case kOverlapId: ReadStored(data, m_overlap); break;
    case kAcrossId: ReadStored(data, m_across); break;
    case kDownId: ReadStored(data, m_down); break;
    case kFirstPercentId: ReadStored(data, m_firstPercent); break;
    case kSecondPercentId: ReadStored(data, m_secondPercent); break;
    default: break;
  }
}

}  // namespace vlx
