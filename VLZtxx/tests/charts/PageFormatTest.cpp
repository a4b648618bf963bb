// The sub-chart page record and the default page of a project.
#include <gtest/gtest.h>

#include "VLZtxx/records/CSubChartStyle.h"
#include "charts/formats/CSubChartFmt0.h"
#include "charts/formats/LocaleCodes.h"
#include "tests/fixtures/FormatFakes.h"

using namespace formatfakes;
using namespace projectfakes;

namespace {

class PageFormatTest : public ::testing::Test {
protected:
  static XPtr<XPropT<CSubChartStyle>> Page(DWORD flags) {
    auto page = Prop<CSubChartStyle>(0x1FF73);
    page->pageFlags = flags;
    page->orientation = 1;
    page->paperSize = 1;
    page->pageAcross = 2;
    page->masterScale = 80;
    return page;
  }
  XPtr<XPropT<CSubChartStyle>> Default() {
    XPtr<vlx::CSubChartFmt0> record(new vlx::CSubChartFmt0(project.get(), &host));
    auto page = Prop<CSubChartStyle>(0x1FF73);
    Fill(record.get(), page.get());
    return page;
  }

  CLocaleHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(PageFormatTest, DefaultPaperFollowsTheMeasurementSystem) {
  host.locale.texts[vlx::locale::kMeasure] = u"0";
  auto metric = Default();
  EXPECT_EQ(metric->paperSize, 9);
  EXPECT_DOUBLE_EQ(metric->printableSize.first, 11.692913385826772);
  EXPECT_DOUBLE_EQ(metric->printableSize.second, 8.267716535433072);
  EXPECT_EQ(metric->orientation, 2);
  EXPECT_EQ(metric->pageFlags, 0x233u);
  EXPECT_DOUBLE_EQ(metric->margins.bottom, 0.25);
  EXPECT_EQ(metric->scale, 100);

  for (const char16_t* measure : {u"1", u""}) {
    host.locale.texts[vlx::locale::kMeasure] = measure;
    auto us = Default();
    EXPECT_EQ(us->paperSize, 1);
    EXPECT_DOUBLE_EQ(us->printableSize.first, 11.0);
    EXPECT_DOUBLE_EQ(us->printableSize.second, 8.5);
  }
}

TEST_F(PageFormatTest, UnusedFlagBitsDoNotMakeANewRecord) {
  XDataUnknown* record = project->GetCached(Page(0x41).get(), vlx::kPageFmtClass);
  ASSERT_TRUE(record);
  EXPECT_EQ(record, project->GetCached(Page(0x41 | 0x4 | 0x400 | 0x800 | 0xE000).get(), vlx::kPageFmtClass));
  EXPECT_NE(record, project->GetCached(Page(0x42).get(), vlx::kPageFmtClass));

  auto alone = Prop<CSubChartStyle>(0x10000);
  ASSERT_TRUE(Fill(record, alone.get()));
  EXPECT_EQ(alone->members, 0x10000);
  EXPECT_EQ(alone->masterScale, 80);
  auto offset = Prop<CSubChartStyle>(0x40);  // the further pair only comes with the flags
  Fill(record, offset.get());
  EXPECT_EQ(offset->members, 0);
}

TEST_F(PageFormatTest, StoredOrderAndTheCustomSize) {
  XDataUnknown* record = project->GetCached(Page(0).get(), vlx::kPageFmtClass);
  EXPECT_EQ(Written(record).Ids(),
            (std::vector<LONG>{0x12, 0x29, 0x39, 0x52, 0x62, 0x89, 0x98, 0xA2, 0xB2, 0xC2, 0xD2, -1}));

  auto custom = Page(0);
  custom->paperSize = 0;
  custom->paperExtent = {5.0, 7.0};
  const CRecordingWriter written = Written(project->GetCached(custom.get(), vlx::kPageFmtClass));
  EXPECT_EQ(written.Ids()[5], 0x79);

  // A custom size ahead of its paper code is dropped; a code other than 0 clears it.
  CRecordingWriter early;
  const double size[2] = {5.0, 7.0};
  const int16_t code = 0;
  early.VisitValue(0x62, &code, 0);
  early.VisitValue(0x79, size, 2);
  const int16_t letter = 1;
  early.VisitValue(0x62, &letter, 0);
  XPtr<XDataUnknown> back = Replayed(project, vlx::kPageFmtClass, early);
  auto read = Prop<CSubChartStyle>(0x400);
  Fill(back.get(), read.get());
  EXPECT_EQ(read->paperSize, 1);
  EXPECT_DOUBLE_EQ(read->paperExtent.first, 0.0);
}
