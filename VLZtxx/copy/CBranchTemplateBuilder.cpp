#include "copy/CBranchTemplateBuilder.h"

#include <cstdlib>

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CDesignItemStyle.h"
#include "orgdata/boxes/BoxWalk.h"
#include "orgdata/boxes/CPosition.h"
#include "project/BranchSample.h"
#include "project/CProject.h"
#include "project/TemplateBuilding.h"
#include "vlx/XChDesign.h"
#include "vlx/XCommand.h"
#include "vlx/XIFHolder.h"

namespace vlx {

using namespace templates;

namespace {

constexpr LONG kBranchTemplate = 2;
constexpr LONG kAssistantLevel = 0;
constexpr LONG kDeepestLevel = 15;
constexpr DWORD kSkippedBoxFlag = 0x20;
// The formats a branch template keeps per level.
constexpr EXProperty kLevelKinds[] = {XP_LINE, XP_LINE_SHADOW, XP_BRANCH_LAYOUT, XP_SPACING};

XVariant Long(LONG value) {
  XVariant variant;
  variant.SetTag5(value);
  return variant;
}

}  // namespace

CBranchTemplateBuilder::CBranchTemplateBuilder(XIFHolder* holder) {
  XCreateProject(&m_template, holder, false, nullptr);
  if (auto* made = dynamic_cast<CProject*>(m_template.get())) made->SetOrigin(kTemplateFileType, kBranchTemplate);
}

LONG CBranchTemplateBuilder::Build(XProject** out, XChPosition* source) {
  if (out) *out = nullptr;
  auto* made = dynamic_cast<CProject*>(m_template.get());
  if (!out || !made || !source) return kNoOut;
  made->BeginBulkUpdate();
  m_done.clear();
  if (IsOrdinaryBox(source->GetKind())) {
    source->GetParent(&m_root);
    m_baseLevel = vlxutils::GetPositionLevel(source);
  } else {
    m_root = XPtr<XChPosition>(source);
    m_baseLevel = 1;
  }
  if (m_root) collectBranch(m_root.get());
  made->EndBulkUpdate();
  storePreview();
  *out = m_template.get();
  (*out)->AddRef();
  m_template = XPtr<XProject>();
  return 0;
}

// The sample's picture becomes the template's preview; none leaves the preview empty.
void CBranchTemplateBuilder::storePreview() {
  BYTE* buffer = nullptr;
  LONG size = 0;
  int width = 0, height = 0;
  const int type = MakeTemplatePreview(m_template.get(), &buffer, &size, &width, &height, false);
  CProjectFileInfo::Preview preview;
  if (type > 0 && buffer && size > 0 && width > 0 && height > 0)
    preview = {static_cast<DWORD>(type), static_cast<DWORD>(width), static_cast<DWORD>(height),
               std::vector<BYTE>(buffer, buffer + size)};
  std::free(buffer);
  dynamic_cast<CProject&>(*m_template).SetPreview(std::move(preview));
}

// Preorder: the first box met at a level gives that level its formats. Levels are counted only as
// deep as the formats go.
void CBranchTemplateBuilder::collectBranch(XChPosition* top) {
  WalkPreorder(XPtr<XChPosition>(top), [this](const XPtr<XChPosition>& node, std::vector<XPtr<XChPosition>>& below) {
    collectNode(node.get());
    XPtr<XIterator> children;
    node->EnumChildren(&children);
    XIterForEach(children.get(), [&below](XObj* item) {
      if (XPtr<XChPosition> child(item); child) below.push_back(child);
    });
    return true;
  });
}

void CBranchTemplateBuilder::collectNode(XChPosition* node) {
  const LONG kind = node->GetKind();
  if (node == m_root.get()) {
    XPtr<XChPosition> owner(node);
    if (kind == CPosition::kGroupNode) node->GetParent(&owner);
    storeChartStyle(node);
    if (owner) storeLevelFormats(owner.get(), kRootLevel);
  } else if (IsOrdinaryBox(kind) && !(node->GetFlags(0) & kSkippedBoxFlag)) {
    XPtr<XChPosition> owner(node);
    if (kind == CPosition::kCoManager) node->GetCoManagerGroup(&owner);
    const LONG level = kind == CPosition::kAssistant
                           ? kAssistantLevel
                           : vlxutils::GetPositionLevel(node, m_baseLevel + kDeepestLevel) + 1 - m_baseLevel;
    if (owner) storeLevelFormats(owner.get(), level);
  }
}

// The arrow settings of the node's chart; box colours stand as two unset colours.
void CBranchTemplateBuilder::storeChartStyle(XChPosition* node) {
  XPtr<XChart> chart;
  CChartStyle style(CChartStyle::M_MAP_ORIENTATION | CChartStyle::M_BOX_ALIGNMENT | CChartStyle::M_ARROW_STYLE |
                    CChartStyle::M_USE_BOX_COLORS);
  if (!node->GetChart(&chart) || !chart || !chart->GetChartStyle(style)) return;
  const bool boxColours = style.useBoxColors != 0;
  const LONG values[] = {style.mapOrientation, style.boxAlignment, style.arrowStyle,
                         static_cast<LONG>(boxColours ? kNoColour : style.arrowFillColor),
                         static_cast<LONG>(boxColours ? kNoColour : style.arrowBorderColor)};
  for (LONG index = 0; index < 5; ++index) m_template->SetParameterValue(kChartStyleParameter, index, Long(values[index]));
}

void CBranchTemplateBuilder::storeLevelFormats(XChPosition* owner, LONG level) {
  if (level < kRootLevel || level > kDeepestLevel || !m_done.insert(level).second) return;
  for (EXProperty kind : kLevelKinds) {
    XPtr<XChEasyDesign> design;
    if (!m_template->GetEasyDesign(DesignId(kind, level), &design) || !design)
      m_template->CreateEasyDesign(&design, kind, DesignId(kind, level));
    const XPtr<XProperty> format = Property(kind);
    if (!design || !format || !GetObjectProp(owner, format.get())) continue;
    if (kind == XP_BRANCH_LAYOUT) dynamic_cast<CBranchLayout&>(*format).displacement = {0.0, 0.0};
    // A new design holds no field yet: it is told which ones before it takes them.
    CDesignItemStyle held(CDesignItemStyle::M_DESIGN_PARAM);
    held.designParam = format->GetMembers();
    Apply(m_template.get(), Property(XP_DESIGN_ITEM, held).get(), design.get());
    Apply(m_template.get(), format.get(), design.get());
  }
  // The root's formats stand for the assistants and the first level until a box of theirs comes.
  if (level != kRootLevel) return;
  storeLevelFormats(owner, kAssistantLevel);
  storeLevelFormats(owner, 1);
  m_done.erase(kAssistantLevel);
  m_done.erase(1);
}

}  // namespace vlx
