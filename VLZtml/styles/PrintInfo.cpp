#include "styles/PrintInfo.h"

#include <array>
#include <vector>

#include "styles/CStyleReadContext.h"
#include "styles/StyleWriteContext.h"
#include "values/MarkupA85.h"
#include "vlx/XProperty.h"

namespace {

// The device-mode block carries only the orientation and the paper size, 16 bits each.
constexpr size_t kDevModeSize = 220, kOrientationAt = 76, kPaperSizeAt = 78;

void put16(std::array<BYTE, kDevModeSize>& block, size_t at, int32_t value) {
  block[at] = static_cast<BYTE>(value & 0xFF);
  block[at + 1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

int32_t get16(const std::vector<BYTE>& block, size_t at) { return static_cast<int16_t>(block[at] | (block[at + 1] << 8)); }

}  // namespace

namespace ZT4_WRITE {

ChCopPrintInfo::ChCopPrintInfo(const CSubChartStyle& style)
    : m_margins(style.margins),
      m_centerHorizontally(style.pageFlags & CSubChartStyle::F_CENTER_HORIZONTALLY),
      m_centerVertically(style.pageFlags & CSubChartStyle::F_CENTER_VERTICALLY),
      m_overAndDown(style.pageFlags & CSubChartStyle::F_DOWN_THEN_OVER),
      m_uniformMasterScaling(style.pageFlags & CSubChartStyle::F_UNIFORM_MASTER_SCALING),
      m_pageOverlap(style.pageOverlap),
      m_pageAcross(style.pageAcross),
      m_pageDown(style.pageDown),
      m_paperSize(style.paperSize),
      m_orientation(style.orientation) {}

bool ChCopPrintInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopPrintInfo*>(&other);
  return o && IsNearlyEqual(o->m_margins.left, m_margins.left) && IsNearlyEqual(o->m_margins.top, m_margins.top) &&
         IsNearlyEqual(o->m_margins.right, m_margins.right) && IsNearlyEqual(o->m_margins.bottom, m_margins.bottom) &&
         o->m_centerHorizontally == m_centerHorizontally && o->m_centerVertically == m_centerVertically &&
         o->m_overAndDown == m_overAndDown && o->m_uniformMasterScaling == m_uniformMasterScaling &&
         IsNearlyEqual(o->m_pageOverlap, m_pageOverlap) &&
         o->m_pageAcross == m_pageAcross && o->m_pageDown == m_pageDown && o->m_paperSize == m_paperSize &&
         o->m_orientation == m_orientation;
}

bool ChCopPrintInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "printInfo", indent);
  std::array<BYTE, kDevModeSize> devMode{};
  put16(devMode, kOrientationAt, m_orientation);
  put16(devMode, kPaperSizeAt, m_paperSize);
  const std::string text = ZT4::EncodeA85Text(devMode.data(), devMode.size());
  xmlNodePtr block = context.CreateElement("devmode");
  xmlAddChild(block, xmlNewCDataBlock(context.Document().Get(), BAD_CAST text.data(), static_cast<int>(text.size())));
  xmlAddChild(element, block);
  xmlNodePtr margins = context.CreateElement("margins");
  context.SetRealAttribute(margins, "left", m_margins.left);
  context.SetRealAttribute(margins, "top", m_margins.top);
  context.SetRealAttribute(margins, "right", m_margins.right);
  context.SetRealAttribute(margins, "bottom", m_margins.bottom);
  xmlAddChild(element, margins);
  if (!m_centerHorizontally) context.SetAttribute(element, "centerHorizontally", "false");
  if (!m_centerVertically) context.SetAttribute(element, "centerVertically", "false");
  if (m_overAndDown) context.SetAttribute(element, "printOverAndDown", "true");
  if (m_uniformMasterScaling) context.SetAttribute(element, "uniformMasterScaling", "true");
  context.SetRealAttribute(element, "pageOverlap", m_pageOverlap);
  if (m_pageAcross > 1) context.SetIntAttribute(element, "pageAcross", m_pageAcross);
  if (m_pageDown > 1) context.SetIntAttribute(element, "pageDown", m_pageDown);
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

namespace {

// The writer names a centring only when it is off, so a missing one is on.
void readCentring(CStyleReadContext& context, xmlNodePtr node, const char* path, CSubChartStyle& style, DWORD flag, LONG bit) {
  std::string word;
  const bool off = context.ReadKeyword(node, path, word) && word == "false";
  style.pageFlags = off ? style.pageFlags & ~flag : style.pageFlags | flag;
  style.members |= bit;
}

// A page option the writer names only when it is on.
void readSwitch(CStyleReadContext& context, xmlNodePtr node, const char* path, CSubChartStyle& style, DWORD flag) {
  std::string word;
  if (context.ReadKeyword(node, path, word)) style.pageFlags = word == "false" ? style.pageFlags & ~flag : style.pageFlags | flag;
}

}  // namespace

void ReadPrintInfo(CStyleReadContext& context, xmlNodePtr node, CSubChartStyle& style) {
  if (context.SelectFirst(node, "ztml:margins")) {
    context.ReadRealAttribute(node, "ztml:margins/@left", style.margins.left);
    context.ReadRealAttribute(node, "ztml:margins/@top", style.margins.top);
    context.ReadRealAttribute(node, "ztml:margins/@right", style.margins.right);
    context.ReadRealAttribute(node, "ztml:margins/@bottom", style.margins.bottom);
    style.members |= CSubChartStyle::M_MARGINS;
  }
  readCentring(context, node, "@centerHorizontally", style, CSubChartStyle::F_CENTER_HORIZONTALLY, CSubChartStyle::M_CENTER_HORIZONTALLY);
  readCentring(context, node, "@centerVertically", style, CSubChartStyle::F_CENTER_VERTICALLY, CSubChartStyle::M_CENTER_VERTICALLY);
  readSwitch(context, node, "@printOverAndDown", style, CSubChartStyle::F_DOWN_THEN_OVER);
  readSwitch(context, node, "@uniformMasterScaling", style, CSubChartStyle::F_UNIFORM_MASTER_SCALING);
  double overlap = 0;
  if (context.ReadRealAttribute(node, "@pageOverlap", overlap) && overlap >= 0) {
    style.pageOverlap = overlap;
    style.members |= CSubChartStyle::M_PAGE_OVERLAP;
  }
  LONG count = 0;
  if (context.ReadIntAttribute(node, "@pageAcross", count) && count > 0) {
    style.pageAcross = count;
    style.members |= CSubChartStyle::M_PAGE_ACROSS;
  }
  count = 0;
  if (context.ReadIntAttribute(node, "@pageDown", count) && count > 0) {
    style.pageDown = count;
    style.members |= CSubChartStyle::M_PAGE_DOWN;
  }
  std::string text;
  std::vector<BYTE> devMode;
  if (context.ReadKeyword(node, "ztml:devmode", text) && DecodeA85Text(text, devMode) && devMode.size() >= 80) {
    style.paperSize = get16(devMode, kPaperSizeAt);
    style.orientation = get16(devMode, kOrientationAt);
    style.members |= CSubChartStyle::M_PAPER_SIZE | CSubChartStyle::M_ORIENTATION;
  }
}

}  // namespace ZT4
