#include "publish/targets/PbTargets.h"
#include "publish/targets/PublishOptionLabels.h"
#include "platform/UserLanguage.h"

namespace {

using namespace optionlabel;

constexpr int32_t kFontEmbedding = 1111;

constexpr PublishOption kPdfOptions[] = {
    {1151, -1, ExpandChart, u"ExpandChart.htm", kOptionCheck, 0},
    {1048, -1, PageLayout, u"BookOrWall.htm", kOptionGroup, 0},
    {10001, 1048, Wall, u"Wall.htm", kOptionChoice, 0},
    {10002, 1048, Book, u"Book.htm", kOptionChoice, 0},
    {1119, 10002, BoxSizes, u"AutoBoxSize.htm", kOptionGroup, 0},
    {10005, 1119, BoxSizeAuto, u"BoxSizeAuto.htm", kOptionChoice, 0},
    {10006, 1119, BoxSizeConsistent, u"BoxSizeConsistently.htm", kOptionChoice, 0},
    {1068, 10002, Orientation, u"PortraitOrLandscape.htm", kOptionGroup, 0},
    {10003, 1068, Portrait, u"Portrait.htm", kOptionChoice, 0},
    {10004, 1068, Landscape, u"Landscape.htm", kOptionChoice, 0},
    {kFontEmbedding, -1, FontEmbedding, u"FontEmbed.htm", kOptionGroup, 0},
    {10005, kFontEmbedding, DescriptorOnly, u"DescrOnly.htm", kOptionChoice, 0},
    {10006, kFontEmbedding, Outlines, u"Outlines.htm", kOptionChoice, 0},
    {1191, -1, NavigationArrows, u"DrillButtonPDF.htm", kOptionCheck, 0},
    {1112, -1, ImageCompression, u"ImgCmpr.htm", kOptionCheck, 0},
    {1115, -1, GrayScale, u"GrayScale.htm", kOptionCheck, 0},
    {1116, -1, Ascii, u"Ascii.htm", kOptionCheck, 0},
    {1114, -1, MaximizeChartArea, u"MaxChartArea.htm", kOptionCheck, 0},
    {-1, -1, 0, u"OptionsPDF.htm", 0, 0},
};

std::vector<PublishOption> BuildPdfOptions() {
  const bool english = GetUserLanguageCode() == "en";
  std::vector<PublishOption> options;
  for (const PublishOption& option : kPdfOptions) {
    if (english || (option.id != kFontEmbedding && option.parent != kFontEmbedding)) options.push_back(option);
  }
  return options;
}

}  // namespace

CPdfTarget::CPdfTarget()
    : CTableTarget({8, u"PDF", u"pdf", 4169, 4731, {1048, 1049, 1050, 1051, 1068, 1112, 1116}}, kPdfOptions) {}

const PublishOption* CPdfTarget::GetOptions() {
  if (m_built.empty()) m_built = BuildPdfOptions();
  return m_built.data();
}
