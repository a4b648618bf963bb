// The slide builder on a job of the test's own: text styles and measuring, the contents and
// index slides, and the sub-chart slides with their links, read from the presentation model.
#include <gtest/gtest.h>

#include "office/OfficeJobFake.h"
#include "builder/CSlideBuilder.h"
#include "platform/FixedText.h"

using namespace slides;

namespace {

LOGFONT Arial(int points) {
  LOGFONT font{};
  SetFixedText(font.lfFaceName, u"Arial");
  font.lfHeight = -points;
  font.lfWeight = 400;
  return font;
}

struct BuilderTest : ::testing::Test {
  COfficeJobFake job;
  CDataInterfaceHolder holder{&job, nullptr, false};
  std::unique_ptr<CSlideBuilder> builder;

  CSlideBuilder& Build() {
    job.outputPath = ::testing::TempDir() + "builder-test.pptx";
    builder = std::make_unique<CSlideBuilder>(holder);
    EXPECT_TRUE(builder->SetUp());
    return *builder;
  }
  const CPresentation& Slides() { return builder->Presentation(); }
  // The texts of the slide's visible shapes that are no placeholders, in shape order.
  std::vector<std::u16string> Labels(int slide) {
    std::vector<std::u16string> texts;
    for (const auto& shape : Slides().Slide(slide)->shapes)
      if (shape->visible && shape->placeholder == CShape::kNone && shape->kind == CShape::kText)
        texts.push_back(shape->text.Text().str());
    return texts;
  }
};

TEST_F(BuilderTest, TextStylesSetOnlyWhatTheStyleHolds) {
  Build();
  CSlide* slide = builder->Presentation().AddSlide(12);
  struct Case {
    const char16_t* face;
    LONG weight;
    LONG mask;
    LONG height;
    const char16_t* expectedFace;
    bool bold;
    double size;
  } cases[] = {
      {u"", 400, CTextStyle::M_HEIGHT, -14, u"Arial", false, 14},
      {u"Liberation Serif", 600, 0, -14, u"Liberation Serif", true, 0},
      {u"Arial", 599, CTextStyle::M_HEIGHT, 0, u"Arial", false, 0},
  };
  for (const auto& c : cases) {
    CShape* shape = slide->Add(CShape::kText, 0, 0, 100, 20);
    CTextStyle style(c.mask);
    style.SetFaceName(c.face);
    style.font.lfWeight = c.weight;
    style.font.lfHeight = c.height;
    ASSERT_TRUE(builder->ApplyTextStyle(shape, u"x", &style, true, kAlignRight, true));
    const CFontFormat& font = shape->text.runs.front().font;
    EXPECT_EQ(font.face->str(), c.expectedFace);
    EXPECT_EQ(*font.bold, c.bold) << c.weight;
    EXPECT_EQ(font.size, c.size);
    EXPECT_FALSE(font.color.has_value());
    EXPECT_EQ(shape->text.align, kAlignRight);
  }
}

TEST_F(BuilderTest, EntryTextsGetLeaderDotsOrAreCutWithTheirSuffix) {
  Build();
  const LOGFONT font = Arial(20);
  struct Case {
    const char16_t* text;
    const char16_t* suffix;
    const char16_t* starts;  // what the result starts with
    const char16_t* ends;    // and ends with
  } cases[] = {
      {u"Sales", u"-", u"Sales.", u"."},
      {u"A very long sub-chart name that does not fit into the label at all", u"- ", u"A very", u"...-"},
      {u"A very long chart name that does not fit into the label at all", u"", u"A very", u""},
  };
  for (const auto& c : cases) {
    CString text = c.text;
    builder->FitEntryText(font, text, 200, c.suffix);
    EXPECT_EQ(text.str().rfind(c.starts, 0), 0u) << ToUtf8(text.str());
    EXPECT_TRUE(text.str().ends_with(c.ends)) << ToUtf8(text.str());
    // What is left fits the width (in the measuring context's pixels), give or take its mark.
    EXPECT_LE(builder->MeasureLines(font, text).cx, 200 * 96 / 72 + builder->MeasureLines(font, u"...-").cx) << ToUtf8(text.str());
  }
  CString cut = u"A very long chart name that does not fit into the label at all";
  builder->FitEntryText(font, cut, 200, u"");
  EXPECT_LT(cut.GetLength(), 40);
  EXPECT_EQ(cut.Find(u"..."), -1);
}

TEST_F(BuilderTest, ACoverTitleTooLongForTheSlideIsCut) {
  Build();
  CString fits = u"Annual report";
  int height = 540;
  EXPECT_FALSE(builder->FitTextInBox(Arial(72), fits, 720, height));
  EXPECT_EQ(fits, CString(u"Annual report"));
  EXPECT_EQ(height, 72);
  CString longer;
  for (int i = 0; i < 40; ++i) longer += u"Organisation ";
  height = 540;
  EXPECT_TRUE(builder->FitTextInBox(Arial(72), longer, 720, height));
  EXPECT_LT(longer.GetLength(), 40 * 13);
  EXPECT_LE(height, 540);
}

TEST_F(BuilderTest, ContentsRunOverContinuationSlidesWithTheirEntriesInOrder) {
  job.contents.push_back({4, u"Cover", 1, {}});
  for (int i = 0; i < 30; ++i) job.contents.push_back({1, FromUtf8("Department " + std::to_string(i)), 1, {100 + i}});
  Build();
  ASSERT_TRUE(builder->AddContentsSlides(0));
  ASSERT_GE(Slides().Count(), 2);
  EXPECT_EQ(builder->FirstContentsSlide(), 1);
  EXPECT_EQ(Slides().Slide(1)->Title()->text.Text(), CString(u"Contents"));
  std::vector<std::u16string> all;
  for (int i = 1; i <= Slides().Count(); ++i) {
    if (i > 1) EXPECT_EQ(Slides().Slide(i)->Title()->text.Text(), CString(u"Contents Continued")) << i;
    // The text holder and the right column stay hidden.
    EXPECT_FALSE(Slides().Slide(i)->Placeholder(2)->visible);
    EXPECT_FALSE(Slides().Slide(i)->Placeholder(3)->visible);
    for (auto& label : Labels(i)) all.push_back(label);
    // Entries go down the slide and stay above its bottom margin.
    double last = 0;
    for (const auto& shape : Slides().Slide(i)->shapes) {
      if (shape->placeholder != CShape::kNone) continue;
      EXPECT_GT(shape->top, last);
      last = shape->top;
      EXPECT_LT(shape->top, 540 - 36);
    }
  }
  ASSERT_EQ(all.size(), job.contents.size());
  EXPECT_EQ(all[0].rfind(u"Cover.", 0), 0u);
  EXPECT_EQ(all[30].rfind(u"Department 29.", 0), 0u);
}

TEST_F(BuilderTest, DeeperLevelsAreIndentedUpToTheLimit) {
  for (int level = 1; level <= 30; ++level) job.contents.push_back({1, u"x", level, {}});
  Build();
  builder->AddContentsSlides(0);
  std::vector<double> lefts;
  for (int i = 1; i <= Slides().Count(); ++i)
    for (const auto& shape : Slides().Slide(i)->shapes)
      if (shape->placeholder == CShape::kNone) lefts.push_back(shape->left);
  ASSERT_EQ(lefts.size(), 30u);
  const int limit = 2 * (720 - 36 - 36) / 3;
  EXPECT_EQ(lefts[0], 36);
  EXPECT_EQ(lefts[1], 36 + limit / 20);
  EXPECT_EQ(lefts[29], limit);
}

struct IndexCase {
  int columns;
  bool downOver;
  std::vector<double> lefts;  // of the first entries, in order
};

TEST_F(BuilderTest, IndexEntriesFillTheirColumnsInTheJobsOrder) {
  const IndexCase cases[] = {
      {3, false, {36, 240, 480, 36}},  // left, middle, right, then the next row
      {2, false, {36, 360, 36, 360}},
      {2, true, {36, 36, 36, 36}},  // a column is filled first
  };
  for (const auto& c : cases) {
    job.index.clear();
    for (int i = 0; i < 60; ++i) job.index.push_back({FromUtf8("Person " + std::to_string(i)), {}});
    job.indexColumns = c.columns;
    job.downOver = c.downOver;
    Build();
    builder->AddIndexSlides();
    const CSlide* slide = Slides().Slide(1);
    ASSERT_EQ(slide->Title()->text.Text(), CString(u"Index"));
    std::vector<double> lefts;
    for (int number = 3; number <= slide->ShapeCount() && lefts.size() < c.lefts.size(); ++number)
      lefts.push_back(slide->Item(number)->left);
    EXPECT_EQ(lefts, c.lefts) << c.columns << c.downOver;
    if (Slides().Count() > 1) EXPECT_EQ(Slides().Slide(2)->Title()->text.Text(), CString(u"Index Continued"));
  }
  job.index.clear();
  Build();
  builder->AddIndexSlides();
  EXPECT_EQ(Slides().Count(), 0);
}

TEST_F(BuilderTest, IndexNumbersLinkTheSlidesOfTheirSubChartsAndKeepTheLastThatFit) {
  job.metafiles = {{7, u""}, {8, u""}};
  job.index = {{u"Ann", {7, 8}}, {u"Bob", {}}, {u"Cid", {8, 9}}};
  job.indexColumns = 1;
  Build();
  builder->QueueSubchart(7, 1, u"7");
  builder->QueueSubchart(8, 1, u"8");
  builder->BuildQueuedSubcharts(u"Creating index", true);
  ASSERT_EQ(Slides().Count(), 3);
  const CSlide* index = Slides().Slide(3);
  std::vector<std::pair<std::u16string, int>> numbers;
  for (const auto& shape : index->shapes)
    if (shape->click.IsSet()) numbers.push_back({shape->text.Text().str(), shape->click.slideIndex});
  // Right to left per entry; Bob has none; Cid's sub-chart 9 has no slide and no number.
  const std::vector<std::pair<std::u16string, int>> expected = {{u"2", 2}, {u"1, ", 1}, {u"2", 2}};
  EXPECT_EQ(numbers, expected);
  // An entry without numbers gets no leader dots.
  bool bob = false;
  for (const auto& shape : index->shapes) bob = bob || shape->text.Text() == CString(u"Bob");
  EXPECT_TRUE(bob);

  COfficeJobFake many;
  many.indexColumns = 3;
  for (LONGLONG id = 1; id <= 12; ++id) many.metafiles[id] = u"";
  std::vector<LONGLONG> all;
  for (LONGLONG id = 1; id <= 12; ++id) all.push_back(id);
  many.index = {{u"Everyone", all}};
  many.outputPath = ::testing::TempDir() + "many.pptx";
  CDataInterfaceHolder manyHolder(&many, nullptr, false);
  CSlideBuilder crowded(manyHolder);
  crowded.SetUp();
  for (LONGLONG id = 1; id <= 12; ++id) crowded.QueueSubchart(id, 1, u"");
  crowded.BuildQueuedSubcharts(u"", true);
  std::vector<int> linked;
  for (const auto& shape : crowded.Presentation().Slide(13)->shapes)
    if (shape->click.IsSet()) linked.push_back(shape->click.slideIndex);
  ASSERT_FALSE(linked.empty());
  ASSERT_LT(linked.size(), 12u);
  EXPECT_EQ(linked.front(), 12);  // the rightmost, the last sub-chart's
  EXPECT_EQ(linked.back(), 13 - int(linked.size()));
}

}  // namespace

namespace {

// Mail addresses and bare web addresses get their scheme; what a published page or PDF file does
// not follow is no link on a slide either.
TEST(LinkAddressTest, MailAndWebAddressesGetTheirSchemeAndOnlyFollowedOnesStay) {
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"ann@example.com", "mailto:ann@example.com"},
      {u"mailto:ann@example.com", "mailto:ann@example.com"},
      {u"www.example.com", "http://www.example.com"},
      {u"https://example.com/a", "https://example.com/a"},
      {u"FTP://example.com/a", "FTP://example.com/a"},
      {u"file:///srv/charts/a.pdf", "file:///srv/charts/a.pdf"},
      {u"/srv/charts/a.pdf", "/srv/charts/a.pdf"},
      {u"C:\\Charts\\a.pdf", "C:\\Charts\\a.pdf"},
      {u"@handle", ""},
      {u"javascript:alert(1)", ""},
      {u"JavaScript:alert(1)", ""},
      {u"vbscript:msgbox", ""},
      {u"data:text/html,<script>alert(1)</script>", ""},
      {u"ms-excel:ofe|u|https://example.com/a.xlsx", ""},
      {u"notes.txt", ""},
  };
  for (const auto& [text, address] : cases) EXPECT_EQ(CSlideBuilder::LinkAddress(text), address) << address;
}

}  // namespace

namespace {

CHFTag Piece(const char16_t* text, int tag = -1, int align = 0) {
  CHFTag piece;
  piece.text = text;
  piece.tag = tag;
  piece.style = CTextStyle(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT);
  piece.style.SetFaceName(u"Arial");
  piece.style.font.lfHeight = -10;
  piece.style.align = uint8_t(align);
  return piece;
}

TEST_F(BuilderTest, HeadersAndFootersTakeTheirBandsAndFillTheirSlideFields) {
  job.metafiles = {{7, u""}, {8, u""}};
  job.headerFooters[{7, 1}] = {Piece(u"Page "), Piece(u"", 0), Piece(u" of "), Piece(u"", 1)};
  job.headerFooters[{8, 1}] = {Piece(u"Left")};
  job.headerFooters[{8, 2}] = {Piece(u"Centre")};
  job.headerFooters[{8, 6}] = {Piece(u"Right foot")};
  Build();
  builder->QueueSubchart(7, 1, u"");
  builder->QueueSubchart(8, 1, u"");
  builder->Finish(true, true);
  auto find = [&](int slide, const char16_t* text) -> const CShape* {
    for (const auto& shape : Slides().Slide(slide)->shapes)
      if (shape->text.Text().str().find(text) != std::u16string::npos) return shape.get();
    return nullptr;
  };
  // One header spans the usable width; the count of slides is filled in at the end.
  const CShape* page = find(1, u"Page ");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->width, 720 - 36 - 36);
  ASSERT_EQ(page->text.runs.size(), 4u);
  EXPECT_EQ(page->text.runs[1].kind, CTextSpan::kSlideNumber);
  EXPECT_EQ(page->text.runs[3].text, CString(u"2"));
  // Two headers: a quarter on the left, half in the centre; the footer's box is moved up over the
  // bottom margin, and one footer alone spans the width.
  const int unit = (720 - 36 - 36) / 4;
  const CShape* left = find(2, u"Left");
  const CShape* centre = find(2, u"Centre");
  const CShape* foot = find(2, u"Right foot");
  ASSERT_TRUE(left && centre && foot);
  EXPECT_EQ(left->width, unit);
  EXPECT_EQ(centre->left, 36 + unit);
  EXPECT_EQ(centre->width, 2 * unit);
  EXPECT_EQ(foot->width, 720 - 72);
  EXPECT_LE(foot->top + foot->height, 540 - 36 + 0.01);
  EXPECT_EQ(left->top, 0);  // the top margin of the contents and index slides
}

TEST_F(BuilderTest, ContentsNumbersThatReachTheSlidesEdgeEndInAnEllipsis) {
  std::vector<LONGLONG> ids;
  for (LONGLONG id = 1; id <= 40; ++id) {
    job.metafiles[id] = u"";
    ids.push_back(id);
  }
  job.contents = {{1, u"Everything", 1, ids}};
  Build();
  builder->AddContentsSlides(0);
  for (LONGLONG id : ids) builder->QueueSubchart(id, 1, u"");
  builder->Finish(true, true);
  std::vector<std::u16string> numbers;
  for (const auto& shape : Slides().Slide(1)->shapes)
    if (shape->placeholder == CShape::kNone && shape->text.Text() != CString() && shape->text.Text().str()[0] != u'E')
      numbers.push_back(shape->text.Text().str());
  ASSERT_GE(numbers.size(), 2u);
  EXPECT_EQ(numbers.front(), u"2, ");
  EXPECT_EQ(numbers.back(), u"...");
  EXPECT_LT(numbers.size(), ids.size() + 1);
}

}  // namespace
