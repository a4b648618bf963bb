#include <gtest/gtest.h>

#include <vector>

#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"
#include "SampleChart.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XIterator.h"

using htmltest::Count;

namespace {

struct CProfileDataTest : ::testing::Test {
  htmltest::CSampleChart sample;
  CBoxPhotoKeeper keeper;
  std::vector<LONGLONG> published;
  std::vector<CZTBox*> boxes;
  LONG profileId = -1, name = -1, photo = -1;

  void SetUp() override {
    ASSERT_TRUE(sample.subChart);
    htmltest::CollectBoxes(sample.chart->GetRootGroupBox(), boxes);
    XPtr<XIterator> definitions;
    sample.project->EnumFieldDefs(&definitions);
    for (XPtr<vlx::XObj> next; definitions && definitions->GetNext(&next); next = nullptr) {
      auto* def = dynamic_cast<XChFieldDef*>(next.get());
      if (!def) continue;
      if (def->GetType() == eftPicture) photo = def->GetId();
      if (def->GetType() == eftName && name == -1) name = def->GetId();
    }
    ASSERT_NE(photo, -1);
    ASSERT_NE(name, -1);
    XPtr<XChProfile> profile;
    profileId = sample.project->CreateProfile(&profile);
    ASSERT_TRUE(profile);
    profileId = profile->GetId();
    for (LONG field : {name, photo, LONG(-1)}) ASSERT_TRUE(profile->CreateProfileItem(nullptr, field, nullptr));
  }
  CHtmlChartContext Context(int32_t profile) {
    return CHtmlChartContext(u"/nowhere/", sample.chart.get(), keeper, published, profile, false, false, false, 0, 2,
                             false, false);
  }
};

}  // namespace

TEST_F(CProfileDataTest, EachBoxCarriesItsValuesForTheProfilePage) {
  CHtmlChartContext context = Context(profileId);
  CZTBox* top = boxes.empty() ? nullptr : boxes.front();
  ASSERT_NE(top, nullptr);
  CString out;
  context.WriteBoxProfileData(out, *top);
  ASSERT_EQ(out.Find(u"\t\t<a name='Profile'>\n\t\t\t<param name=\""), 0) << ToUtf8(out.str());
  EXPECT_EQ(Count(out, u"<param "), 3) << ToUtf8(out.str());
  // The name as text in its font tag, escaped once more into the attribute.
  EXPECT_GE(out.Find(u"&lt;NOBR&gt;Helen Carter&lt;/NOBR&gt;&lt;/font&gt;"), 0) << ToUtf8(out.str());
  // The photo: a picture, without its font tag, whose file the keeper knows.
  EXPECT_EQ(Count(out, u"IsPicture=\"true\""), 1);
  EXPECT_GE(out.Find(u"&lt;img src=&quot;Img"), 0) << ToUtf8(out.str());
  // An item without a definition still has its param, empty in its font tag.
  EXPECT_GE(out.Find(u"--invalid name--"), 0);
  EXPECT_GE(out.Find(u"&gt;&lt;NOBR&gt;&lt;/NOBR&gt;&lt;/font&gt;"), 0) << ToUtf8(out.str());
}

TEST_F(CProfileDataTest, NoProfilePageMeansNoData) {
  CHtmlChartContext context = Context(-1);
  CString out(u"old");
  context.WriteBoxProfileData(out, *boxes.front());
  EXPECT_TRUE(out.IsEmpty());
}
