// Charts made through the project's commands and exported as a user sees them: box fills, the
// space between branches, dotted-line lists, box groups, titles in the look of the chart's design
// and split-off sub-charts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/ChartLayoutFixture.h"
#include "tests/support/RecordedDrawing.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/ChartExporter.h"
#include "ZTChart/richtext/RichHelper.h"
#include "platform/gdi/EmfPlayer.h"

using namespace elements;
namespace fs = std::filesystem;

namespace {

constexpr double kDpi = 96;
constexpr COLORREF kRed = 0x0000FF;

class ChartsFromCommandsTest : public ChartLayoutFixture {
protected:
  ChartsFromCommandsTest() : dir(fs::temp_directory_path() / ("charts-from-commands-" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~ChartsFromCommandsTest() override {
    fs::remove_all(dir);
    CRichHelper::ReleaseRichEdit();
  }
  std::u16string Path(const char* file) const { return (dir / file).u16string(); }

  // The picture of the sub-chart as the README's main command writes it, with the frame it spans.
  QImage Picture(XChSubChart* of, CDRect& frame) {
    CZTChart shown(of);
    shown.Init(nullptr, nullptr);
    shown.RemoveViewMargins();
    frame = CChartExporter::Frame(shown);
    shown.RestoreViewMargins();
    QImage png;
    EXPECT_TRUE(CZTChart::CreatePicture(Path("chart.png").c_str(), of, eflPng, true, nullptr, nullptr, nullptr));
    EXPECT_TRUE(png.load(QString::fromStdU16String(Path("chart.png"))));
    return png;
  }
  // The texts of the sub-chart's enhanced metafile with their bounds in pixels.
  std::vector<CRecordedDrawing::Text> MetafileTexts(XChSubChart* of, const CZTChartAttr* attributes = nullptr) {
    CZTChart shown(of, attributes);
    shown.Init(nullptr, nullptr);
    EXPECT_TRUE(shown.SaveAsMetafile(Path("chart.emf").c_str(), true, nullptr));
    std::ifstream in(dir / "chart.emf", std::ios::binary);
    const std::vector<uint8_t> emf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<CEmfPlayer::Record> records;
    if (!CEmfPlayer::Records(emf.data(), emf.size(), records)) return {};
    return CRecordedDrawing::TextsOf(emf, records);
  }
  static std::u16string Joined(const std::vector<CRecordedDrawing::Text>& texts) {
    std::u16string all;
    for (const auto& t : texts) all += t.text + u"|";
    return all;
  }
  // Command 14: the argument joins the target, as a dotted-line report or a member.
  void AddMember(vlx::XObj* target, vlx::XObj* member) {
    XCommand add(kAddMembersCode, nullptr, target);
    add.value.SetObject(member);
    project->ExecuteCommand(add);
  }
  void Fill(XChPosition* box, COLORREF colour) {
    SetStyle<CBoxStyle>(box, XP_BOX, CBoxStyle::M_BACKGROUND, [&](CBoxStyle& style) {
      style.background.SetStyle(CBackground::STYLE_SIMPLE);
      style.background.color = colour;
    });
  }

  fs::path dir;
};

// The box's fill shows through its content: most of the box is red in the picture.
TEST_F(ChartsFromCommandsTest, ABoxFillShowsInThePicture) {
  Fill(person, kRed);
  ChartLayoutFixture::Fill({person});
  CDRect frame;
  const QImage png = Picture(subChart.get(), frame);
  CZTChart shown(subChart.get());
  shown.Init(nullptr, nullptr);
  const CDRect r = BoxOf(shown, person)->GetRect(false);
  int red = 0, all = 0;
  for (int y = int((r.top - frame.top) * kDpi) + 2; y < int((r.bottom - frame.top) * kDpi) - 2; ++y)
    for (int x = int((r.left - frame.left) * kDpi) + 2; x < int((r.right - frame.left) * kDpi) - 2; ++x, ++all)
      red += png.pixel(x, y) == qRgb(255, 0, 0);
  ASSERT_GT(all, 100);
  EXPECT_GT(red, all * 3 / 4);
}

// The group distance is one chart-wide value: set on one box it is read on every box, and it
// keeps neighbouring branches apart.
TEST_F(ChartsFromCommandsTest, TheGroupDistanceKeepsNeighbouringBranchesApart) {
  XChPosition* a = Add(person, "a");
  XChPosition* b = Add(person, "b");
  std::vector<XChPosition*> leaves;
  for (XChPosition* head : {a, b})
    for (const char* name : {"1", "2"}) leaves.push_back(Add(head, name));
  ChartLayoutFixture::Fill({person, a, b, leaves[0], leaves[1], leaves[2], leaves[3]});
  SetStyle<CSpacingStyle>(a, XP_SPACING, CSpacingStyle::M_GRP_DISTANCE, [](CSpacingStyle& s) { s.grpDistance = 1.0; });
  CSpacingStyle read(CSpacingStyle::M_GRP_DISTANCE);
  ASSERT_TRUE(leaves[3]->GetSpacingStyle(read, 0));
  EXPECT_EQ(read.members, CSpacingStyle::M_GRP_DISTANCE);
  EXPECT_DOUBLE_EQ(read.grpDistance, 1.0);

  CZTChart shown(subChart.get());
  shown.Init(nullptr, nullptr);
  LayOutChart(shown);
  const double gap = BoxOf(shown, leaves[2])->GetRect(false).left - BoxOf(shown, leaves[1])->GetRect(false).right;
  EXPECT_GE(gap, 1.0 - 1.0 / 144);
}

// A person placed under a second manager through the project's command reports there by a
// dotted line: the box lists that manager in a metafile exported with the managers shown.
TEST_F(ChartsFromCommandsTest, ADottedLineReportMadeByCommandIsListedInTheExport) {
  XChPosition* arno = Add(person, "a");
  XChPosition* bea = Add(person, "b");
  XChPosition* xena = Add(arno, "x");
  XChPosition* again = Add(bea, "x2");
  ChartLayoutFixture::Fill({person, arno, bea, xena, again});
  SetValue(arno, name, u"Arno");
  SetValue(bea, name, u"Bea");
  SetValue(xena, name, u"Xena");
  SetStyle<CChartStyle>(chart.get(), XP_CHART, CChartStyle::M_DOTTED_REPORT | CChartStyle::M_DOTTED_FIELDS,
                        [&](CChartStyle& style) {
                          style.dottedReport = CChartStyle::DOTTED_IN_BOX;
                          XPtr<XChFieldDef> label;
                          project->GetFieldDef(name, &label);
                          style.dottedField1 = XPtr<vlx::XObj>(label.get());
                        });
  CZTChartAttr withManagers;
  withManagers.includeShowManagers = true;
  auto named = [](const std::vector<CRecordedDrawing::Text>& texts, const char16_t* name) {
    return std::count_if(texts.begin(), texts.end(), [&](const CRecordedDrawing::Text& t) { return t.text == name; });
  };
  const auto before = MetafileTexts(subChart.get(), &withManagers);
  EXPECT_EQ(Joined(before).find(u"reports"), std::u16string::npos);
  EXPECT_EQ(named(before, u"Bea"), 1);

  AddMember(xena, again);
  XPtr<XChPosition> next;
  ASSERT_TRUE(xena->GetNextDotted(&next, nullptr));
  EXPECT_EQ(next.get(), again);
  // Xena's box holds the list's title and Bea, the further manager.
  const auto after = MetafileTexts(subChart.get(), &withManagers);
  EXPECT_NE(Joined(after).find(u"reports"), std::u16string::npos) << QString::fromStdU16String(Joined(after)).toStdString();
  EXPECT_EQ(named(after, u"Bea"), 2);

  // The ring goes with a box that is deleted.
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(again)));
  EXPECT_FALSE(xena->GetNextDotted(&next, nullptr));
}

// With the project's regrouping on, the box groups are made anew from the grouping field at
// every commit that asks for it: boxes of one value form one ring, boxes without one none.
TEST_F(ChartsFromCommandsTest, BoxGroupsAreRebuiltFromTheGroupingField) {
  const LONG team = NewField(u"Team");
  std::vector<XChPosition*> boxes;
  const char16_t* const values[] = {u"Red", u"Blue", u"Red", u"", u"Blue", u"Red"};
  for (const char16_t* value : values) {
    boxes.push_back(Add(person, "m"));
    SetValue(boxes.back(), team, value);
  }
  SetStyle<CProjectStyle>(static_cast<XProject*>(project.get()), XP_PROJECT, CProjectStyle::M_PROJECT_FLAG14,
                          [](CProjectStyle& style) { style.projectFlag14 = 1; });
  XPtr<XChFieldDef> field;
  ASSERT_TRUE(project->GetFieldDef(team, &field));
  SetStyle<CFieldDefStyle>(field.get(), XP_FIELD_DEF, CFieldDefStyle::M_FLAG4, [](CFieldDefStyle& style) { style.flags = 0x10; });
  ASSERT_EQ(project->GetMarkedFieldDef(nullptr, nullptr), team);

  // Each box's next in its ring, as an index into boxes (-1: in none).
  auto rings = [&] {
    std::vector<int> next;
    for (XChPosition* box : boxes) {
      XPtr<XChPosition> to;
      const auto at = box->GetNextDotted(&to, nullptr) ? std::find(boxes.begin(), boxes.end(), to.get()) : boxes.end();
      next.push_back(at == boxes.end() ? -1 : int(at - boxes.begin()));
    }
    return next;
  };
  EXPECT_EQ(rings(), (std::vector<int>{2, 4, 5, -1, 1, 0}));

  // A later commit that regroups keeps the groups the field gives.
  SetValue(boxes[3], team, u"Blue");
  SetStyle<CFieldDefStyle>(field.get(), XP_FIELD_DEF, CFieldDefStyle::M_FLAG4, [](CFieldDefStyle& style) { style.flags = 0; });
  SetStyle<CFieldDefStyle>(field.get(), XP_FIELD_DEF, CFieldDefStyle::M_FLAG4, [](CFieldDefStyle& style) { style.flags = 0x10; });
  EXPECT_EQ(rings(), (std::vector<int>{2, 3, 5, 4, 1, 0}));
}

// A chart's title is drawn in the font and alignment the chart's design gives its titles.
TEST_F(ChartsFromCommandsTest, TheTitleTakesTheLookOfTheDesignAndIsCentred) {
  ChartLayoutFixture::Fill({person});
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(subChart->GetSubTitle(0, &title) && title);
  CTextStyle look(CTextStyle::M_FACE_NAME | CTextStyle::M_ALIGN);
  ASSERT_TRUE(title->GetTextStyle(look));
  EXPECT_EQ(std::u16string(look.font.lfFaceName), u"Times New Roman");
  project->ExecuteCommand(XCommand(u"Quarterly Review", static_cast<vlx::XObj*>(title.get())));

  CZTChart shown(subChart.get());
  shown.Init(nullptr, nullptr);
  shown.RemoveViewMargins();
  const CDRect frame = CChartExporter::Frame(shown);
  shown.RestoreViewMargins();
  bool found = false;
  for (const auto& t : MetafileTexts(subChart.get())) {
    if (t.text.find(u"Quarterly") == std::u16string::npos) continue;
    found = true;
    EXPECT_NEAR((t.bounds.left + t.bounds.right) / 2.0, frame.Width() * kDpi / 2, 0.05 * frame.Width() * kDpi);
  }
  EXPECT_TRUE(found);
}

// A box split off into a sub-chart of its own: the sub-chart's picture holds the box and both
// its subordinates.
TEST_F(ChartsFromCommandsTest, ASplitOffSubChartExportsAllItsBoxes) {
  XChPosition* s1 = Add(person, "s1");
  XChPosition* s2 = Add(person, "s2");
  ChartLayoutFixture::Fill({person, s1, s2});
  SetValue(person, name, u"Head");
  SetValue(s1, name, u"First");
  SetValue(s2, name, u"Second");
  chart->SetMultiSubCharts(true);
  XPtr<XChSubChart> below;
  ASSERT_TRUE(person->CreateSubChart(&below, true) && below);
  CZTChart shown(below.get());
  shown.Init(nullptr, nullptr);
  size_t boxes = 0;
  for (CZTGroupBox* node : AllNodes(shown, 0)) boxes += dynamic_cast<CZTBox*>(node) != nullptr;
  EXPECT_EQ(boxes, 3u);
  // The head shows as its stand-in; searching for the head's own box finds that.
  CZTElement* head = shown.Find(person, true);
  ASSERT_NE(head, nullptr);
  XPtr<XChPosition> original;
  ASSERT_TRUE(dynamic_cast<CZTGroupBox*>(head)->GetXPosition()->GetOriginal(&original));
  EXPECT_EQ(original.get(), person);
  EXPECT_EQ(dynamic_cast<CZTGroupBox*>(shown.Find(s1, true))->GetXPosition(), s1);
  const std::u16string texts = Joined(MetafileTexts(below.get()));
  for (const char16_t* name : {u"Head", u"First", u"Second"})
    EXPECT_NE(texts.find(name), std::u16string::npos) << QString::fromStdU16String(name).toStdString();
}

// Boxes made co-boxes by the user's command form one box: each keeps a layout for its records of
// its own, and the first box of the run shows every record's name inside its frame.
TEST_F(ChartsFromCommandsTest, CoBoxesShowTheirRecordsInsideTheFirstBox) {
  XChPosition* run[] = {Add(person, "a"), Add(person, "b"), Add(person, "c")};
  ChartLayoutFixture::Fill({person, run[0], run[1], run[2]});
  const char16_t* const names[] = {u"Arno", u"Bea", u"Cleo"};
  for (int i = 0; i < 3; ++i) {
    SetValue(run[i], name, names[i]);
    SetLayoutFlags(run[i], CPosLayout::M_MULTI_RECORD, CPosLayout::F_MULTI_RECORD);
  }
  for (XChPosition* box : run) {
    CL6PosStyle first(CL6PosStyle::M_LAYOUT2), again(CL6PosStyle::M_LAYOUT2);
    ASSERT_TRUE(box->GetL6PosStyle(first, 0) && box->GetL6PosStyle(again, 0));
    EXPECT_TRUE(first.layout2);
    EXPECT_EQ(first.layout2.get(), again.layout2.get());  // held, not made anew for each question
  }
  CZTChart shown(subChart.get());
  shown.Init(nullptr, nullptr);
  shown.RemoveViewMargins();
  const CDRect frame = CChartExporter::Frame(shown);
  shown.RestoreViewMargins();
  CZTBox* head = BoxOf(shown, run[0]);
  ASSERT_TRUE(head && head->IsMultiRecord());
  CDRect r = head->GetRect(false);
  r.OffsetRect(-frame.left, -frame.top);
  std::u16string inside;
  for (const auto& t : MetafileTexts(subChart.get()))
    if (t.bounds.left >= int(r.left * kDpi) - 1 && t.bounds.right <= int(r.right * kDpi) + 1 &&
        t.bounds.top >= int(r.top * kDpi) - 1 && t.bounds.bottom <= int(r.bottom * kDpi) + 1)
      inside += t.text + u"|";
  for (const char16_t* shownName : names)
    EXPECT_NE(inside.find(shownName), std::u16string::npos) << QString::fromStdU16String(inside).toStdString();
}

}  // namespace
