#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"
#include "SampleChart.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"

using htmltest::Count;

TEST(BoxContent, TheTopBoxShowsItsTextsAndItsPhotoWrittenOnce) {
  htmltest::CSampleChart sample;
  ASSERT_TRUE(sample.subChart);
  std::vector<CZTBox*> boxes;
  htmltest::CollectBoxes(sample.chart->GetRootGroupBox(), boxes);
  ASSERT_FALSE(boxes.empty());
  CZTBox* top = boxes.front();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("html-content-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  CHtmlChartContext context(CString(folder.u16string()) + u"/", sample.chart.get(), keeper, published, -1, false,
                            false, false, 0, 2, false, false);
  CString out;
  context.WriteBoxContent(out, top->GetBoxLayoutInfo(), false);
  EXPECT_GE(out.Find(u">Helen Carter<"), 0) << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u"<image "), 1) << ToUtf8(out.str());
  // A top-level box's elements carry no id.
  EXPECT_EQ(Count(out, u" id='Group"), 0);
  context.WriteBoxContent(out, top->GetBoxLayoutInfo(), false);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
  std::filesystem::remove_all(folder);

  // Every box shows its name.
  for (CZTBox* box : boxes) {
    if (box->GetName().IsEmpty() || box->IsIntermediate() || !box->IsVisible()) continue;
    context.WriteBoxContent(out, box->GetBoxLayoutInfo(), false);
    // The box's name begins with the person's name that its first field shows.
    CString name = box->GetName();
    if (name.Find(u'.') > 0) name = name.Left(name.Find(u'.'));
    EscapeHtml(name, false);
    EXPECT_GE(out.Find(u">" + name), 0) << ToUtf8(name.str()) << ToUtf8(out.str());
  }
}
