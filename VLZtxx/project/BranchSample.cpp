#include "project/BranchSample.h"

#include <algorithm>
#include <cstdlib>

#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "objects/core/CAutoUpdate.h"
#include "orgdata/boxes/CPosition.h"
#include "project/CProject.h"
#include "project/TemplateBuilding.h"
#include "vlx/XBacking.h"
#include "vlx/XChDesign.h"
#include "vlx/XIFHolder.h"

namespace vlx {

using namespace templates;

namespace {

constexpr LONG kUnder = 2;
constexpr COLORREF kWhite = 0xFFFFFF;
// The order in which a sample applies the formats of each level.
constexpr EXProperty kSampleKinds[] = {XP_BRANCH_LAYOUT, XP_SPACING, XP_LINE, XP_LINE_SHADOW};

// The template's levels of the kind apply to the chart's level designs from the branch's root
// down; levels above the lowest stored one take the lowest one's format.
void ApplyBranchDesigns(XProject* branchTemplate, XProject* sample, XChart* chart, EXProperty kind, XChPosition* root) {
  LONG lowest = 16, highest = -2;
  XPtr<XIterator> designs;
  branchTemplate->EnumEasyDesigns(&designs);
  XIterForEach(designs.get(), [&](XObj* item) {
    auto* design = dynamic_cast<XChEasyDesign*>(item);
    if (!design || KindOf(design->GetId()) != kind) return;
    lowest = std::min(lowest, LevelOf(design->GetId()));
    highest = std::max(highest, LevelOf(design->GetId()));
  });
  for (LONG level = kRootLevel; level <= highest && highest > kRootLevel; ++level) {
    XPtr<XChEasyDesign> stored;
    if (!branchTemplate->GetEasyDesign(DesignId(kind, std::max(level, lowest)), &stored) || !stored) continue;
    const XPtr<XProperty> format = Property(kind);
    if (!format || !GetObjectProp(stored.get(), format.get())) continue;
    XPtr<XChBoxDesign> levelDesign;
    XPtr<XChDesignList> list;
    XPtr<XChDesignItem> item;
    if (chart->GetBoxDesign(level, &levelDesign) && levelDesign && levelDesign->GetDesignList(-1, &list) && list &&
        list->GetOrCreateItem(&item, kind, format->GetMembers()) && item)
      Apply(sample, format.get(), item.get());
    if (level == kRootLevel) Apply(sample, format.get(), root);
  }
}

// The stored arrow settings; the two colours stand for the box colours while both are unset.
void ApplyChartStyle(XProject* branchTemplate, XProject* sample, XChart* chart) {
  CChartStyle style(0);
  const auto read = [&](LONG index, LONG& value) {
    XVariant stored;
    if (!branchTemplate->GetParameterValue(kChartStyleParameter, index, stored) || stored.Tag() != XVariant::kLong) return false;
    value = stored.GetLong();
    return true;
  };
  LONG value = 0;
  if (read(0, value)) style.mapOrientation = value, style.members |= CChartStyle::M_MAP_ORIENTATION;
  if (read(1, value)) style.boxAlignment = value, style.members |= CChartStyle::M_BOX_ALIGNMENT;
  if (read(2, value)) style.arrowStyle = value, style.members |= CChartStyle::M_ARROW_STYLE;
  LONG fill = static_cast<LONG>(kNoColour), border = static_cast<LONG>(kNoColour);
  const bool hasFill = read(3, fill), hasBorder = read(4, border);
  if (hasFill || hasBorder) {
    style.arrowFillColor = static_cast<COLORREF>(fill);
    style.arrowBorderColor = static_cast<COLORREF>(border);
    style.useBoxColors = style.arrowFillColor == kNoColour && style.arrowBorderColor == kNoColour;
    style.members |= CChartStyle::M_USE_BOX_COLORS;
  }
  if (style.members) Apply(sample, Property(XP_CHART, style).get(), chart);
}

// A white box of a size that shrinks with the level, without shadow.
void FormatSampleBox(XProject* sample, XChPosition* box, LONG level) {
  CPosLayout layout(CPosLayout::M_LAYOUT_FLAG | CPosLayout::M_HIDDEN | CPosLayout::M_PICTURE_HIDDEN | CPosLayout::M_AUTO_WIDTH |
                    CPosLayout::M_AUTO_HEIGHT | CPosLayout::M_COLLAPSED | CPosLayout::M_MIN_SIZE | CPosLayout::M_LOCKED |
                    CPosLayout::M_FREE_FORM | CPosLayout::M_MULTI_RECORD | CPosLayout::M_FIXED_SIZE);
  layout.flags = 0;
  layout.minSize = level == 1 ? std::pair{0.9, 0.7} : level == 2 ? std::pair{0.7, 0.5} : level == 3 ? std::pair{0.5, 0.5} : std::pair{0.3, 0.3};
  CBoxStyle look(0x1F);
  look.background.style = CBackground::STYLE_SIMPLE;
  look.background.color = kWhite;
  look.style = BORDER_SINGLE;
  CShadowStyle shadow(CShadowStyle::M_STYLE);
  Apply(sample, Property(XP_POS_LAYOUT, layout).get(), box);
  Apply(sample, Property(XP_BOX, look).get(), box);
  Apply(sample, Property(XP_BOX_SHADOW, shadow).get(), box);
}

XPtr<XChPosition> NewChild(XChPosition* parent) {
  XPtr<XChPosition> child;
  if (!parent->Insert(kUnder, &child) || !child || !IsOrdinaryBox(child->GetKind())) return {};
  return child;
}

// Two boxes at level 1, four below the first of them, two below the first of those and one at
// level 4.
void AddSampleBoxes(XProject* sample, XChPosition* box, LONG level, bool leaf) {
  FormatSampleBox(sample, box, level);
  if (leaf) return;
  if (level == kRootLevel) {
    if (const XPtr<XChPosition> first = NewChild(box); first) {
      AddSampleBoxes(sample, first.get(), 1, false);
      if (const XPtr<XChPosition> second = NewChild(box); second) AddSampleBoxes(sample, second.get(), 1, true);
    }
    return;
  }
  if (level < 1 || level > 3) return;
  const XPtr<XChPosition> first = NewChild(box);
  if (!first) return;
  AddSampleBoxes(sample, first.get(), level + 1, false);
  for (LONG i = 0; i < 5 - 2 * level; ++i)
    if (const XPtr<XChPosition> more = NewChild(box); more) AddSampleBoxes(sample, more.get(), level + 1, true);
}

// The sample's chart: the template's formats, arrow settings and background, then the boxes.
void BuildSample(XProject* branchTemplate, XProject* sample, XChSubChart** out) {
  if (out) *out = nullptr;
  if (!branchTemplate || !sample) return;
  CAutoUpdate update(static_cast<XObj*>(sample));
  sample->CreateNamedScenario(nullptr, u"", false);
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (!sample->GetFirstSubChart(&subChart) || !subChart || !subChart->GetChart(&chart) || !chart) return;
  XChPosition* const root = subChart->GetTopPosition();
  if (!root) return;
  for (EXProperty kind : kSampleKinds) ApplyBranchDesigns(branchTemplate, sample, chart.get(), kind, root);
  ApplyChartStyle(branchTemplate, sample, chart.get());
  XIFHolder* const host = sample->GetIFHolder();
  XBacking* const backing = host ? host->getBacking() : nullptr;
  CBoxStyle background(0x1F);
  background.background.style = CBackground::STYLE_SIMPLE;
  background.background.color = backing ? backing->GetTemplatesBkColor() : kWhite;
  Apply(sample, Property(XP_BOX, background).get(), subChart.get());
  Apply(sample, Property(XP_BOX_SHADOW, CShadowStyle(CShadowStyle::M_STYLE)).get(), subChart.get());
  AddSampleBoxes(sample, root, kRootLevel, false);
  if (out) XObjCopyRef(subChart.get(), out);
}

// The template's identity (kind, path and product), so that the sample is drawn as the template.
void TakeIdentity(XProject* branchTemplate, CProject& sample) {
  XVersion* version = branchTemplate->GetVersion();
  if (!version) return;
  sample.SetOrigin(version->GetFileType(), version->GetTemplateKind());
  CString path;
  version->GetFilePath(path);
  sample.SetFilePath(path.GetString());
  if (auto* own = dynamic_cast<CProject*>(branchTemplate)) sample.SetProductText(own->GetIdentity().GetProductText().GetString());
}

constexpr int kPreviewSide = 176;
constexpr LONG kLeastPreviewBuffer = 32767;
constexpr LONG kBmpHeaders = 1078;

}  // namespace

}  // namespace vlx

void XBuildBranchSample(XProject* branchTemplate, XProject* sample, XChSubChart** subChart) {
  vlx::BuildSample(branchTemplate, sample, subChart);
}

int MakeTemplatePreview(XProject* branchTemplate, BYTE** buffer, LONG* size, int* width, int* height, bool sizeOnly) {
  if (!branchTemplate || !buffer || !size || !width || !height) return 0;
  XIFHolder* const host = branchTemplate->GetIFHolder();
  XBacking* const backing = host ? host->getBacking() : nullptr;
  XPtr<XProject> made;
  XCreateProject(&made, host, false, nullptr);
  auto* sample = dynamic_cast<vlx::CProject*>(made.get());
  if (!backing || !sample) return 0;
  XPtr<XChSubChart> subChart;
  sample->BeginBulkUpdate();
  vlx::BuildSample(branchTemplate, sample, &subChart);
  sample->EndBulkUpdate();
  if (!subChart) return 0;
  vlx::TakeIdentity(branchTemplate, *sample);
  if (*width < 1) *width = vlx::kPreviewSide;
  if (*height < 1) *height = vlx::kPreviewSide;
  if (sizeOnly) {
    *buffer = nullptr;
    *size = 0;
  } else if (!*buffer) {
    const LONG bmpSize = ((*width + 3) & ~3) * *height + vlx::kBmpHeaders;
    *size = std::max(bmpSize, vlx::kLeastPreviewBuffer);
    *buffer = static_cast<BYTE*>(std::calloc(static_cast<size_t>(*size), 1));
    if (!*buffer) return 0;
  }
  return backing->GetPreview(*buffer, *size, *width, *height, subChart.get());
}
