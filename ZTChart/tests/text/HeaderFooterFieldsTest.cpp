// Field tags of headers and footers replaced by their values for a sub-chart of a real project.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "platform/OleDate.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

class CLocaleHost : public CNullHost {
public:
  XLocaleInfo* getLocaleInfo() const override { return withLocale ? &locale : nullptr; }
  mutable CFixedLocaleInfo locale;
  bool withLocale = true;
};

double FixedNow() {
  COleDateParts p;
  p.year = 2005, p.month = 3, p.day = 4, p.hour = 17, p.minute = 30, p.second = 55;
  return PartsToOleDate(p);
}

CString Tag(EAutoTextTag kind) {
  CString tag;
  GetTagString(kind, tag);
  return tag;
}

CString FormatTag(unsigned short code) {
  CString tag;
  CHFTarget::GetTagFormat(tag, code);
  return tag;
}

class HeaderFooterFieldsTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XCreateProject(&project, &host, false, nullptr), 0);
    project->BeginUpdate(0, 0, false);
    XPtr<XChScenario> scenario;
    project->CreateScenario(&scenario, nullptr);
    ASSERT_TRUE(scenario);
    scenario->CreateChart(&chart, nullptr, nullptr, u"Company", false);
    ASSERT_TRUE(chart);
    chart->SetMultiSubCharts(true);
    ASSERT_TRUE(chart->GetMainSubChart(&main) && main);
    XPtr<XChPosition> root;
    main->ForEachBox([](XChPosition* box, void* out) { if (!*static_cast<XChPosition**>(out)) *static_cast<XChPosition**>(out) = box; }, &rootRaw, false, false);
    root = rootRaw;
    ASSERT_TRUE(root);
    for (int i = 0; i < 4; ++i) {
      XPtr<XChPosition> box;
      XPtr<XChSubChart> sub;
      XPtr<XChPosition> child;
      ASSERT_TRUE(root->Insert(2, &box) && box);
      ASSERT_TRUE(box->Insert(2, &child) && child);
      ASSERT_TRUE(box->CreateSubChart(&sub, true) && sub) << i;
      subCharts.push_back(sub);
    }
    project->ExecuteCommand(XCommand(u"Sales", subCharts[1].get()));
    project->EndUpdate(0, false);
    SetOleDateClock(FixedNow);
  }
  void TearDown() override { SetOleDateClock(nullptr); }

  CString Exposed(CString text, XChSubChart* subChart) {
    ExposeAutoText(text, subChart);
    return text;
  }

  CLocaleHost host;
  XPtr<XProject> project;
  XPtr<XChart> chart;
  XPtr<XChSubChart> main;
  XChPosition* rootRaw = nullptr;
  std::vector<XPtr<XChSubChart>> subCharts;
};

}  // namespace

TEST_F(HeaderFooterFieldsTest, PageNumberAndPagesOfTheThirdOfFiveSubCharts) {
  XPtr<XIterator> all;
  chart->EnumSubCharts(&all);
  ASSERT_EQ(all->GetSize(), 5);
  all->Restart();
  std::vector<XPtr<XChSubChart>> ordered;
  for (XPtr<vlx::XObj> item; all->GetNext(&item) && item;) ordered.push_back(XPtr<XChSubChart>(item.get()));
  const CString header = CString(u"Page ") + Tag(aatPageNumber) + u" of " + Tag(aatPages);
  EXPECT_EQ(Exposed(header, ordered[2].get()), u"Page 3 of 5");
  CHFTargetList list;
  list.SetDefaultValue(aatPageNumber, u"7");
  list.SetDefaultValue(aatPages, u"12");
  CString text = header;
  list.Do(text, ordered[2].get());
  EXPECT_EQ(text, u"Page 7 of 12");
  EXPECT_EQ(Exposed(header, nullptr), u"Page  of ");
}

TEST_F(HeaderFooterFieldsTest, DateTagsTakeTheFormatTagAfterThem) {
  const CString today = Tag(aatToday);
  struct Case {
    CString text;
    const char16_t* shown;
  };
  const Case cases[] = {
      {today + FormatTag(0x8000), u"Current Date 3/4/2005"},
      {today, u"3/4/2005"},
      {today + FormatTag(0x4000 + (2 << 7) + 13) + u" / " + today + FormatTag(67), u"March 4, 2005 05:30 PM / March 4"},
      {today + u"&[0013\u0001]", u"3/4/2005&[0013\u0001]"},      // four digits: no format tag
      {today + u"&[000013\u0001]", u"3/4/2005&[000013\u0001]"},  // six digits neither
      {Tag(aatFile) + FormatTag(0x8000), u"&[32768\u0001]"},
      {Tag(aatLastPrinted) + FormatTag(0x8000), u"Last Printed 00/00/00"},
      {Tag(aatTime), u"5:30 PM"},
      {Tag(aatRefreshed), u""},
      {Tag(aatGroup), u""},
  };
  for (const Case& c : cases) EXPECT_EQ(Exposed(c.text, subCharts[0].get()), c.shown) << ToUtf8(c.text.str());
  unsigned short code = 0;
  EXPECT_TRUE(CHFTarget::GetTagFormatCode(u"&[00123\u0001]", code));
  EXPECT_EQ(code, 123);
  EXPECT_FALSE(CHFTarget::GetTagFormatCode(u"&[0012x\u0001]", code));
  CString defaultFormat;
  GetDefaultTagFormatString(aatModified, defaultFormat);
  EXPECT_EQ(defaultFormat, FormatTag(0x8000));
  defaultFormat = u"kept";
  GetDefaultTagFormatString(aatAuthor, defaultFormat);
  EXPECT_EQ(defaultFormat, u"kept");

  project->SetLastPrintedDate(FixedNow() - 1);
  EXPECT_EQ(Exposed(Tag(aatLastPrinted) + FormatTag(0x8000 + 21), subCharts[0].get()), u"Last Printed 03.03.2005");
  host.withLocale = false;  // dates need the host's locale
  EXPECT_EQ(Exposed(today + u"|" + Tag(aatTime), subCharts[0].get()), u"|");
}

// Rich text and the editors ask a field for its value directly; a default stands in for the
// date there too, and needs no locale.
TEST_F(HeaderFooterFieldsTest, DateAndTimeDefaultsAnswerWithoutALocale) {
  host.withLocale = false;
  CHFTargetList list;
  for (EAutoTextTag kind : {aatToday, aatCreated, aatModified, aatLastPrinted, aatRefreshed, aatTime}) {
    list.SetDefaultValue(kind, u"1 April");
    CString value;
    list.GetTagValue(kind, value, 0x8000, subCharts[0].get());
    EXPECT_EQ(value, u"1 April") << kind;
  }
}

TEST_F(HeaderFooterFieldsTest, FileAuthorAndSubChartFields) {
  XVersion* version = project->GetVersion();
  ASSERT_TRUE(version);
  EXPECT_EQ(Exposed(Tag(aatPath) + u"|" + Tag(aatFile) + u"|" + Tag(aatAuthor), main.get()), u"||");
  version->SetFilePath(u"/data/charts/org.ztx");
  version->RecordAuthor(u"Ann", u"ann@example.org");
  version->RecordAuthor(u"Bob", u"bob@example.org");
  struct Case {
    EAutoTextTag kind;
    XChSubChart* subChart;
    const char16_t* shown;
  };
  const Case cases[] = {
      {aatPath, main.get(), u"/data/charts/"},
      {aatFile, main.get(), u"org.ztx"},
      {aatAuthor, main.get(), u"Bob"},
      {aatEMail, main.get(), u"bob@example.org"},
      {aatChart, subCharts[1].get(), u"Company"},
      {aatSubchart, subCharts[1].get(), u"Sales"},
      {aatSubchartNum, main.get(), u"1"},
      {aatSubchartNum, subCharts[1].get(), u"1.2"},
      {aatPageNumber, main.get(), u"1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Exposed(Tag(c.kind), c.subChart), c.shown) << c.kind;
  CString path;
  GetTagValue(aatSubchartPath, path, 0, subCharts[1].get());
  CString mainName;
  GetTagValue(aatSubchart, mainName, 0, main.get());
  EXPECT_EQ(path, mainName + u"/Sales");
  CString tag = u"unchanged";
  GetTagString(static_cast<EAutoTextTag>(17), tag);
  EXPECT_EQ(tag, u"unchanged");
  EXPECT_EQ(GetTag(static_cast<EAutoTextTag>(-1)), nullptr);
}
