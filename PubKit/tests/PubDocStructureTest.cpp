// The publish job description over a parameter store: pages, order, exclusions, custom names,
// fonts and the produced page files.
#include <gtest/gtest.h>

#include "MemoryPidStore.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CBackground.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"
#include "platform/ByteIO.h"

namespace {

using Bytes = CMemoryPidStore::Bytes;

struct JobFixture : ::testing::Test {
  CMemoryPidStore store;
  CPubDocStructure job{nullptr};
  void SetUp() override { job.SetPidManager(&store); }
  std::vector<EItemType> Order() {
    EItemType order[4];
    job.GetPageOrder(order);
    return {order, order + 4};
  }
};

const std::vector<EItemType> kDefaultOrder = {kItemCover, kItemContents, kItemCharts, kItemIndex};

TEST_F(JobFixture, PageOrderFallsBackToTheDefaultUnlessSixteenBytesHoldFourPositions) {
  const std::vector<Bytes> stored = {
      {},                                                    // absent
      {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0},                  // too short
      {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0},      // a position taken twice
      {9, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0},      // out of range
  };
  for (const Bytes& bytes : stored) {
    store.blocks.clear();
    if (!bytes.empty()) store.blocks[{pubparam::PageOrder, -1}] = bytes;
    ASSERT_TRUE(job.Load());
    EXPECT_EQ(Order(), kDefaultOrder) << bytes.size();
  }
}

TEST_F(JobFixture, PageOrderRoundTripsThroughTheStore) {
  const EItemType order[4] = {kItemContents, kItemCover, kItemCharts, kItemIndex};
  job.SetPageOrder(order);
  ASSERT_TRUE(job.Save());
  EXPECT_EQ((store.blocks[{pubparam::PageOrder, -1}]), (Bytes{1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
  CPubDocStructure loaded(nullptr);
  loaded.SetPidManager(&store);
  ASSERT_TRUE(loaded.Load());
  EItemType back[4];
  loaded.GetPageOrder(back);
  EXPECT_EQ(std::vector<EItemType>(back, back + 4), std::vector<EItemType>(order, order + 4));
}

TEST_F(JobFixture, PageModeDecidesWhichItemsAreExcluded) {
  struct Case {
    const char16_t* mode;
    bool wall;
    bool coverExcluded, indexExcluded, contentsExcluded;
  } cases[] = {
      {u"0", true, true, true, true},
      {u"1", false, false, true, false},  // book: the wanted flags decide
      {u"2", false, true, true, true},
  };
  store.texts[{pubparam::IncludeTitlePage, -1}] = u"1";
  store.texts[{pubparam::IncludeContentsPage, -1}] = u"1";
  for (const Case& c : cases) {
    store.texts[{pubparam::BookOrWall, -1}] = c.mode;
    EXPECT_EQ(job.IsWallPublishMode(), c.wall);
    EXPECT_EQ(job.IsItemExcluded(kItemCover), c.coverExcluded);
    EXPECT_EQ(job.IsItemExcluded(kItemIndex), c.indexExcluded);
    EXPECT_EQ(job.IsItemExcluded(kItemContents), c.contentsExcluded);
    EXPECT_FALSE(job.IsItemExcluded(kItemCharts));
  }
  job.ExcludeItem(kItemIndex, false);
  store.texts[{pubparam::BookOrWall, -1}] = u"1";
  EXPECT_FALSE(job.IsItemExcluded(kItemIndex));
}

TEST(PubDocStructure, WithoutAStoreEveryGetterGivesItsAbsentResult) {
  CPubDocStructure job(nullptr);
  CString title;
  EXPECT_FALSE(job.Load());
  EXPECT_FALSE(job.Save());
  EXPECT_EQ(job.GetPublishTargetType(), -1);
  EXPECT_TRUE(job.IsLandscape());
  EXPECT_TRUE(job.IsActualSize());
  EXPECT_FALSE(job.IsWallPublishMode());
  EXPECT_FALSE(job.IsItemExcluded(kItemCover));
  EXPECT_FALSE(job.GetPageTitle(kItemCover, title));
  EXPECT_TRUE(job.GetPageTitle(kItemCharts, title));
  EXPECT_EQ(title, CString(u"Project"));
}

// Names of sub-charts 5 ("ab") and 7 (none), element 9 excluded, element 8 included.
const Bytes kNamesRecord = {2, 0, 0, 0,                                  // name count
                            5, 0, 0, 0, 0, 0, 0, 0, 0, 'a', 0, 'b', 0, 0, 0,  // id 5, a name follows
                            7, 0, 0, 0, 0, 0, 0, 0, 1,                   // id 7, no name
                            1, 0, 0, 0,                                  // excluded count
                            9, 0, 0, 0, 0, 0, 0, 0, 1};

TEST_F(JobFixture, NamesAndExclusionsAreStoredByteExactAndReadBack) {
  job.SetSubchartName(7, nullptr);
  job.SetSubchartName(5, u"ab");
  job.ExcludeProjElem(9, true);
  job.ExcludeProjElem(8, false);
  ASSERT_TRUE(job.Save());
  EXPECT_EQ((store.blocks[{pubparam::NamesAndExclusions, -1}]), kNamesRecord);

  CPubDocStructure loaded(nullptr);
  loaded.SetPidManager(&store);
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(std::u16string(loaded.GetSubchartName(5)), u"ab");
  EXPECT_EQ(loaded.GetSubchartName(7), nullptr);
  EXPECT_EQ(loaded.GetSubchartName(5), loaded.GetSubchartName(5));
  EXPECT_TRUE(loaded.IsElemExcluded(9));
  EXPECT_FALSE(loaded.IsElemExcluded(8));
}

TEST_F(JobFixture, ADamagedRecordKeepsWhatIsWholeAndNeverReadsPastTheEnd) {
  for (size_t cut = 0; cut < kNamesRecord.size(); ++cut) {
    store.blocks[{pubparam::NamesAndExclusions, -1}] = Bytes(kNamesRecord.begin(), kNamesRecord.begin() + cut);
    ASSERT_TRUE(job.Load());
    // Cut inside the exclusions, the list counts as missing: without a project nothing is excluded.
    EXPECT_FALSE(job.IsElemExcluded(9)) << cut;
  }
  Bytes huge = kNamesRecord;
  huge[0] = huge[1] = huge[2] = 0xFF;
  huge[3] = 0x7F;
  store.blocks[{pubparam::NamesAndExclusions, -1}] = huge;
  EXPECT_TRUE(job.Load());
}

TEST_F(JobFixture, CopiesOwnTheirNames) {
  job.SetSubchartName(5, u"first");
  CPubDocStructure copy(job);
  job.SetSubchartName(5, u"second");
  EXPECT_EQ(std::u16string(copy.GetSubchartName(5)), u"first");
  copy = job;
  job.ResetCustomSubchartNames();
  EXPECT_EQ(std::u16string(copy.GetSubchartName(5)), u"second");
}

TEST_F(JobFixture, TheFontRecordIsOneHundredAndNineBytesInItsFieldOrder) {
  XPtr<XProperty> property(new XPropT<CTextStyle>);
  auto& style = dynamic_cast<CTextStyle&>(*property);
  style.wordWrap = 1;
  style.color = 0x00112233;
  style.font = LOGFONT{};
  style.font.lfHeight = -10;
  style.font.lfWeight = 700;
  style.SetFaceName(u"Arial");
  style.align = 6;
  style.members = CTextStyle::M_FACE_NAME | CTextStyle::M_COLOR;
  job.SaveFont(pubparam::TitleFont, property.get());

  Bytes expected = {1, 0x33, 0x22, 0x11, 0, 0x81, 0, 0, 0};
  const Bytes font = {0xF6, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xBC, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  expected.insert(expected.end(), font.begin(), font.end());
  for (char16_t c : std::u16string(u"Arial")) expected.insert(expected.end(), {static_cast<BYTE>(c), 0});
  expected.resize(expected.size() + 64 - 10);
  expected.insert(expected.end(), {6, 0, 0, 0, 0x81, 0, 0, 0});
  ASSERT_EQ(expected.size(), 109u);
  EXPECT_EQ((store.blocks[{pubparam::TitleFont, -1}]), expected);

  XPtr<XProperty> read(new XPropT<CTextStyle>);
  ASSERT_TRUE(job.LoadFont(pubparam::TitleFont, read));
  const auto& back = dynamic_cast<const CTextStyle&>(*read);
  EXPECT_EQ(back.color, style.color);
  EXPECT_EQ(back.align, 6);
  EXPECT_EQ(back.members, style.members);
  EXPECT_EQ(std::u16string(back.font.lfFaceName), u"Arial");

  store.blocks[{pubparam::TitleFont, -1}].resize(105);  // the second flag is read, the mask is not
  XPtr<XProperty> cut(new XPropT<CTextStyle>);
  EXPECT_FALSE(job.LoadFont(pubparam::TitleFont, cut));
  EXPECT_EQ(dynamic_cast<const CTextStyle&>(*cut).align, 6);
}

TEST_F(JobFixture, MetafilePathsOfEachPageKind) {
  ASSERT_TRUE(job.SaveMetafilePath(kItemIndex, {CString(u"a"), CString(u"b")}, nullptr));
  EXPECT_EQ((store.texts[{pubparam::IndexMetafiles, -1}]), u"a\nb");
  EXPECT_FALSE(job.SaveMetafilePath(kItemCover, {}, nullptr));
  const LONGLONG ids[] = {11, 12};
  ASSERT_TRUE(job.SaveMetafilePath(kItemCharts, {CString(u"x"), CString(u"y")}, ids));

  std::vector<CString> paths;
  std::vector<LONGLONG> readIds;
  EXPECT_FALSE(job.GetMetafilePath(kItemIndex, paths, nullptr));
  EXPECT_EQ(paths, (std::vector<CString>{CString(u"a"), CString(u"b")}));
  EXPECT_TRUE(job.GetMetafilePath(kItemCharts, paths, &readIds));
  EXPECT_EQ(paths, (std::vector<CString>{CString(u"x"), CString(u"y")}));
  EXPECT_EQ(readIds, (std::vector<LONGLONG>{11, 12}));
}

TEST_F(JobFixture, ChartAttributesFollowTheTargetAndOptions) {
  struct Case {
    const char16_t* target;
    const char16_t* mode;
    bool pagePartsRemoved;
  } cases[] = {{u"8", u"1", true}, {u"8", u"0", false}, {u"2", u"0", false}, {u"7", u"1", false}, {u"3", u"0", true}};
  store.texts[{pubparam::MaximizeChartArea, -1}] = u"1";
  for (const Case& c : cases) {
    store.texts[{pubparam::PublishTarget, -1}] = c.target;
    store.texts[{pubparam::BookOrWall, -1}] = c.mode;
    CZTChartAttr attributes;
    ASSERT_TRUE(job.GetChartAttr(&attributes));
    EXPECT_EQ(attributes.removeHeadersFooters, c.pagePartsRemoved) << std::string(c.target, c.target + 1);
    EXPECT_EQ(attributes.removeTitle, c.pagePartsRemoved);
    EXPECT_TRUE(attributes.removeSpaces);
    EXPECT_TRUE(attributes.excludeDrillSpaces);  // no navigation arrows stored
  }
  EXPECT_FALSE(job.GetChartAttr(nullptr));
}

TEST_F(JobFixture, PdfPaperSizeNeedsBothDoubles) {
  CDSize size;
  EXPECT_FALSE(job.GetPDFPaperSize(size));
  job.SetPDFPaperSize(CDSize(210, 297));
  ASSERT_TRUE(job.GetPDFPaperSize(size));
  EXPECT_EQ(size.cx, 210);
  EXPECT_EQ(size.cy, 297);
  store.blocks[{pubparam::PdfPaperSize, -1}].resize(12);
  EXPECT_FALSE(job.GetPDFPaperSize(size));
}

TEST_F(JobFixture, ThePrintInformationIsKeptAsTheOriginal144ByteRecord) {
  CZTPrintInfo info;
  info.printMode = CZTPrintInfo::kFitToPages;
  info.landscape = true;
  info.paperWidth = 11.0;
  info.margins = CDRect(0.5, 0.25, 0.75, 1.0);
  info.pagesAcross = 3;
  info.centerVertically = false;
  info.pageGap = 1.0 / 6;
  job.SavePrintInfo(info);
  const Bytes& record = store.blocks[{pubparam::PrintInfo, -1}];
  ASSERT_EQ(record.size(), 144u);
  CByteReader at(record);
  int32_t mode = 0, across = 0;
  double width = 0, left = 0, gap = 0;
  uint8_t landscape = 0, vertical = 1;
  // Members on their own alignment: mode 0, landscape 4, paper 8, margins 64, pages 96, flags 112, gap 136.
  ASSERT_TRUE(at.I32(mode) && at.U8(landscape) && at.Skip(3) && at.F64(width) && at.Skip(48) && at.F64(left) &&
              at.Skip(24) && at.I32(across) && at.Skip(14) && at.U8(vertical) && at.Skip(21) && at.F64(gap));
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(landscape, 1);
  EXPECT_EQ(width, 11.0);
  EXPECT_EQ(left, 0.5);
  EXPECT_EQ(across, 3);
  EXPECT_EQ(vertical, 0);
  EXPECT_EQ(gap, 1.0 / 6);

  CZTPrintInfo read;
  ASSERT_TRUE(job.LoadPrintInfo(read));
  EXPECT_EQ(read.margins, info.margins);
  EXPECT_EQ(read.pagesAcross, 3);
  EXPECT_FALSE(read.centerVertically);
  EXPECT_TRUE(read.centerHorizontally);
  // A record of another length is not read.
  store.blocks[{pubparam::PrintInfo, -1}].pop_back();
  CZTPrintInfo untouched;
  untouched.scale = 3.0;
  EXPECT_FALSE(job.LoadPrintInfo(untouched));
  EXPECT_EQ(untouched.scale, 3.0);
}

TEST_F(JobFixture, ABackgroundRecordKeepsItsFixedFieldsAndACutOneGivesWhite) {
  CBackground gradient;
  gradient.SetStyle(CBackground::STYLE_GRADIENT);
  gradient.color = 0x00112233;
  gradient.fillFlags = 0x80;
  gradient.gradStyle = 3;
  gradient.gradType = 2;
  gradient.gradVar = 7;
  gradient.gradColor2 = 0x00445566;
  gradient.imageFlags = 0x100;
  gradient.imageSize = {1.5, 2.5};
  job.SaveBackground(pubparam::Background, gradient);
  const Bytes& record = store.blocks[{pubparam::Background, -1}];
  ASSERT_GE(record.size(), 45u);
  EXPECT_EQ(Bytes(record.begin(), record.begin() + 12), (Bytes{0x33, 0x22, 0x11, 0, 0x80, 0, 0, 0, 2, 0, 0, 0}));
  CBackground read;
  ASSERT_TRUE(job.LoadBackground(pubparam::Background, read));
  EXPECT_EQ(read, gradient);

  store.blocks[{pubparam::Background, -1}].resize(20);
  EXPECT_FALSE(job.LoadBackground(pubparam::Background, read));
  EXPECT_EQ(read.style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(read.color, CBackground::kWhite);
}

}  // namespace
