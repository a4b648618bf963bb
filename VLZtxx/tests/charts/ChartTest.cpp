// The chart object: its parts, its level designs, its values by id, what it writes per file
// version, and its deletion with undo.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/ClassIds.h"
#include "orgdata/formulas/CExpressionOnDemand.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/designs/CDesignChanges.h"
#include "charts/designs/CDesignItem.h"
#include "orgdata/boxes/FormatPart.h"
#include "orgdata/boxes/XDesignFormats.h"
#include "orgdata/tree/CPerson.h"
#include "tests/fixtures/ChartFixture.h"
#include "vlx/XChDrawing.h"
#include "vlx/XCast.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"

using namespace chartfixture;
using vlx::CChart;

namespace {

std::vector<LONG> IdsBetween(const CRecordingWriter& writer, LONG low, LONG high) {
  std::vector<LONG> ids;
  for (LONG id : writer.Ids())
    if (id >= low && id <= high) ids.push_back(id);
  return ids;
}

}  // namespace

TEST_F(ChartTest, NewChartTakesItsDefaultsAndEntersTheScenario) {
  XPtr<CChart> chart = NewChart();
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->GetChartFlags(), CChart::kInitialFlags);
  EXPECT_EQ(chart->GetKey64() >> 32, vlx::kProjectClass);
  EXPECT_FALSE(chart->HasName());  // made while changes are recorded
  EXPECT_EQ(ChartIds(), std::vector<LONG>{chart->GetId()});
  XPtr<XChScenario> owner;
  EXPECT_EQ(chart->GetScenario(&owner), scenario->GetId());

  CTextStyle second;
  ASSERT_TRUE(chart->GetTextStyle2(second));
  EXPECT_EQ(std::u16string(second.font.lfFaceName), u"Tahoma");
  EXPECT_EQ(second.font.lfHeight, -8);
  CChartStyle style;
  ASSERT_TRUE(chart->GetChartStyle(style));
  EXPECT_EQ(style.members, 0x3FF);
  EXPECT_EQ(style.boxAlignment, 5);
  EXPECT_EQ(style.drillLabel, -1);
  EXPECT_TRUE(style.useBoxColors);
}

TEST_F(ChartTest, LevelDesignsAreMadeWithTheirParentLevels) {
  XPtr<CChart> chart = NewChart();
  struct Case {
    LONG asked;
    std::vector<LONG> added;
  };
  EXPECT_EQ(chart->BoxDesignLevels(), std::vector<LONG>{-1});  // the sub-chart level comes with the chart
  for (const Case& c : {Case{3, {1, 2, 3}}, Case{0, {0}}, Case{20, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
                        Case{15, {}}}) {
    const std::vector<LONG> before = chart->BoxDesignLevels();
    EXPECT_TRUE(chart->GetBoxDesign(c.asked, nullptr)) << c.asked;
    std::vector<LONG> added;
    for (LONG level : chart->BoxDesignLevels())
      if (std::find(before.begin(), before.end(), level) == before.end()) added.push_back(level);
    EXPECT_EQ(added, c.added) << c.asked;
  }
  EXPECT_FALSE(chart->GetBoxDesign(-2, nullptr));
  EXPECT_EQ(chart->BoxDesignLevels().size(), 17u);
}

// The chart remembers the items it found; one that goes must not be answered again.
TEST_F(ChartTest, DesignItemsAnswerAsTheDesignFindsThemWithTheirFormatRecords) {
  XPtr<CChart> chart = NewChart();
  const auto findNow = [&](LONG kind) {
    XPtr<XChDesignItem> keep;
    return vlx::FindDesignItem(chart.get(), -1, -1, kind, keep);
  };
  for (LONG kind : {XP_BOX, XP_LINE, XP_TEXT}) {
    const vlx::XChartTree::DesignFormats found = chart->GetDesignFormats(-1, -1, kind);
    EXPECT_EQ(found.item, findNow(kind)) << kind;
    EXPECT_EQ(found.formats, found.item ? vlx::XCast<vlx::XDesignFormats>(found.item) : nullptr) << kind;
    EXPECT_EQ(chart->GetDesignItem(-1, -1, kind), found.item) << kind;
  }
  const XPtr<vlx::CDataUnknown> box(chart->GetDesignItem(-1, -1, XP_BOX));
  ASSERT_TRUE(box);
  EXPECT_TRUE(chart->GetDesignFormats(-1, -1, XP_BOX).formats->FormatRecord(vlx::XDesignFormats::kFirstRef));
  Delete(box.get());
  ASSERT_EQ(findNow(XP_BOX), nullptr);
  const vlx::XChartTree::DesignFormats after = chart->GetDesignFormats(-1, -1, XP_BOX);
  EXPECT_EQ(after.item, nullptr);
  EXPECT_EQ(after.formats, nullptr);
}

// The chart keeps what new boxes take from its default design: an item that changes its records
// gives the next new box the new ones, and the boxes made before keep theirs.
TEST_F(ChartBoxesTest, ANewBoxTakesTheRecordsItsDesignHoldsNow) {
  using vlx::CPosition;
  using vlx::XDesignFormats;
  auto* item = dynamic_cast<vlx::CDesignItem*>(chart->GetDesignItem(-1, -1, XP_BOX));
  ASSERT_TRUE(item);
  const auto sameAsItem = [&](CPosition* box) {
    return box->Format(CPosition::kBackground) == item->FormatRecord(XDesignFormats::kFirstRef) &&
           box->Format(CPosition::kBoxFormat) == item->FormatRecord(XDesignFormats::kSecondRef);
  };
  const XPtr<CPosition> first = Box(top), second = Box(top);
  EXPECT_TRUE(sameAsItem(first.get()));
  EXPECT_TRUE(sameAsItem(second.get()));
  const XPtr<vlx::CDataUnknown> before = item->FormatRecord(XDesignFormats::kSecondRef);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<XProperty> change;
    ASSERT_TRUE(XCreateProp(&change, XP_BOX));
    auto& style = dynamic_cast<CBoxStyle&>(*change);
    style.shape = SHAPE_OCTAGON;
    style.lineColor = 0x123456;
    change->SetMembers(CBoxStyle::M_SHAPE | CBoxStyle::M_LINE_COLOR);
    item->WriteProp(change.get());
  }
  ASSERT_NE(item->FormatRecord(XDesignFormats::kSecondRef), before);
  const XPtr<CPosition> third = Box(top);
  EXPECT_TRUE(sameAsItem(third.get()));
  EXPECT_EQ(first->Format(CPosition::kBoxFormat), before);
}

// A write of a design entry kept as one that left its target as it was holds only while no
// design or format record changes; one kept under a revision gone by is not kept.
TEST_F(ChartTest, AWriteThatChangedNothingIsForgottenWhenADesignOrARecordChanges) {
  XPtr<CChart> chart = NewChart();
  auto* item = dynamic_cast<vlx::CDesignItem*>(chart->GetDesignItem(-1, -1, XP_BOX));
  ASSERT_TRUE(item);
  const vlx::XChartTree::EntryWrite write{2, -1, XP_LINE, 4, {item, chart.get()}};
  vlx::XChartTree::EntryWrite other = write;
  other.records[2] = item;

  const std::uint64_t stale = chart->EntryWritesRevision();
  chart->KeepWroteNothing(write, stale);
  EXPECT_TRUE(chart->WroteNothing(write));
  EXPECT_FALSE(chart->WroteNothing(other));

  const auto boxStyle = [](EBoxShape shape) {
    XPtr<XProperty> style;
    EXPECT_TRUE(XCreateProp(&style, XP_BOX));
    dynamic_cast<CBoxStyle&>(*style).shape = shape;
    style->SetMembers(CBoxStyle::M_SHAPE);
    return style;
  };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a record made", [&] { ASSERT_TRUE(project->GetCached(boxStyle(SHAPE_OCTAGON).get(), vlx::kBoxFmtClass)); }},
      {"an item's values written", [&] {
         CAutoUpdate update(static_cast<XProject*>(project.get()));
         item->WriteProp(boxStyle(SHAPE_RHOMBUS).get());
       }},
      {"an item deleted", [&] { Delete(item); }},
  };
  for (const auto& [change, make] : changes) {
    chart->KeepWroteNothing(write, chart->EntryWritesRevision());
    ASSERT_TRUE(chart->WroteNothing(write)) << change;
    make();
    EXPECT_FALSE(chart->WroteNothing(write)) << change;
  }
  chart->KeepWroteNothing(other, stale);
  EXPECT_FALSE(chart->WroteNothing(other));
}

// Records kept for many levels, keys and kinds come back each under its own, and none
// outlives a design change.
TEST_F(ChartTest, KeptDefaultsAnswerEachLevelKeyAndKindApart) {
  XPtr<CChart> chart = NewChart();
  const auto each = [](const std::function<void(LONG, LONG, LONG, DWORD)>& visit) {
    DWORD mark = 1;
    for (LONG level = -1; level <= 20; ++level)
      for (LONG key = -1; key <= 3; ++key)
        for (LONG kind : {XP_BOX, XP_LINE, XP_TEXT, XP_IMAGE}) visit(level, key, kind, mark++);
  };
  each([&](LONG level, LONG key, LONG kind, DWORD mark) {
    vlx::XChartTree::DefaultRecords records;
    records.taken = mark;
    chart->KeepDefaults(level, key, kind, records);
  });
  each([&](LONG level, LONG key, LONG kind, DWORD mark) {
    const vlx::XChartTree::DefaultRecords* kept = chart->KeptDefaults(level, key, kind);
    ASSERT_TRUE(kept) << level << " " << key << " " << kind;
    EXPECT_EQ(kept->taken, mark) << level << " " << key << " " << kind;
  });
  EXPECT_FALSE(chart->KeptDefaults(21, 0, XP_TEXT));
  EXPECT_FALSE(chart->KeptDefaults(0, 4, XP_TEXT));
  EXPECT_FALSE(chart->KeptDefaults(0, 0, XP_IMAGE_SHADOW));
  vlx::CDesignChanges::Note();
  EXPECT_FALSE(chart->KeptDefaults(-1, -1, XP_BOX));
}

TEST_F(ChartTest, DuplicateChildIdsAreRefused) {
  XPtr<CChart> chart = NewChart();
  chart->GetBoxDesign(2, nullptr);
  XPtr<vlx::CDataUnknown> design(new CLevelDesign(chart.get(), 2));
  EXPECT_FALSE(chart->AcceptChild(design.get()));
  XPtr<XDataUnknown> found;
  ASSERT_TRUE(chart->FindRelated(vlx::kBoxDesignClass, 2, &found));
  EXPECT_NE(found.get(), static_cast<XDataUnknown*>(design.get()));  // the live design stays
}

// A scenario files one person of each id: a second one of a held id is refused, and so is the
// person it holds already, whether it holds a few persons or many.
TEST_F(ChartTest, AScenarioRefusesASecondPersonOfAnIdAndThePersonItHolds) {
  for (const size_t count : {1, 40}) {
    std::vector<XPtr<XChPerson>> held(count);
    for (XPtr<XChPerson>& each : held) scenario->CreatePerson(&each);
    auto* person = dynamic_cast<vlx::CPerson*>(held.back().get());
    ASSERT_TRUE(person);
    const XPtr<vlx::CPerson> twin(new vlx::CPerson(scenario.get(), person->GetId()));
    EXPECT_FALSE(scenario->AcceptChild(person)) << count;
    EXPECT_FALSE(scenario->AcceptChild(twin.get())) << count;
    XPtr<XDataUnknown> found;
    ASSERT_TRUE(scenario->FindRelated(vlx::kPersonClass, person->GetId(), &found));
    EXPECT_EQ(found.get(), static_cast<XDataUnknown*>(person)) << count;
  }
}

TEST_F(ChartTest, ValuesSendTheirNotices) {
  XPtr<CChart> chart = NewChart();
  CRecordingWriter written;
  chart->Enumerate(&written);
  const LONG shadow = written.As<LONG>(CChart::kShadowValue);
  struct Case {
    LONG id;
    LONG value;
    BYTE displayMode;
    DWORD expected;
  };
  // The second text style, the shadow and the two fields are silent unless the display mode is 2.
  for (const Case& c : {Case{CChart::kStyle1Value, 7, 0, CChart::kLookChanged}, Case{CChart::kShadowValue, -1, 0, 0},
                        Case{CChart::kShadowValue, shadow, 2, CChart::kLookChanged},
                        Case{CChart::kSplitExtraValue, 7, 0, CChart::kSettingsChanged}}) {
    Set(chart.get(), CChart::kDisplayModeValue, c.displayMode);
    project->BeginUpdate(0, 0, true);
    chart->SetValueById(c.id, &c.value, 0);
    XUpdator* description = project->CommitUpdate();
    ASSERT_TRUE(description);
    EXPECT_EQ(description->GetObjectFlags(static_cast<XChart*>(chart.get())) & 0x7FFFF, c.expected) << c.id;
    description->Clear();
  }
  const DWORD flags = 0x8000;
  EXPECT_EQ(chart->SetValueById(CChart::kFlagsValue, &flags, 0), static_cast<LONG>(CChart::kFlagsChanged));
  EXPECT_EQ(chart->SetValueById(CChart::kFlagsValue, &flags, 0), 0);
}

TEST_F(ChartTest, SplitModeChangeResetsTheParameterAndUndoGivesItBack) {
  XPtr<CChart> chart = NewChart();
  Set(chart.get(), CChart::kSplitModeValue, LONG{2});
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    chart->SetValueById(CChart::kSplitTextValue, u"Dept", 4);
  }
  Set(chart.get(), CChart::kSplitModeValue, LONG{0});
  EXPECT_EQ(chart->GetSplitParameter().GetLong(), 2);
  Undo();
  EXPECT_EQ(chart->GetSplitMode(), 2);
  EXPECT_EQ(std::u16string(chart->GetSplitParameter().GetText()), u"Dept");
}

TEST_F(ChartTest, WritingLeavesOutWhatOlderVersionsCannotRead) {
  XPtr<CChart> chart = NewChart();
  struct Case {
    DWORD version;
    size_t from212To276;
    size_t from288To442;
  };
  // A new chart is not split, so no split parameter is written.
  for (const Case& c : {Case{0x700F2, 5, 10}, Case{0x600F2, 5, 0}, Case{0x101F2, 0, 0}}) {
    CRecordingWriter writer(c.version);
    chart->Enumerate(&writer);
    EXPECT_EQ(IdsBetween(writer, 212, 276).size(), c.from212To276) << std::hex << c.version;
    EXPECT_EQ(IdsBetween(writer, 288, 442).size(), c.from288To442) << std::hex << c.version;
  }
}

TEST_F(ChartTest, WrittenValuesReadBackEqual) {
  XPtr<CChart> source = NewChart();
  Set(source.get(), CChart::kStyle1Value, LONG{2});
  Set(source.get(), CChart::kColoursValue, (ULONGLONG{0x00FF00} << 32) | 0x0000FF);
  Set(source.get(), CChart::kByte1Value, BYTE{1});
  Set(source.get(), CChart::kDisplayModeValue, BYTE{2});
  Set(source.get(), CChart::kSplitModeValue, LONG{2});
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    source->SetValueById(CChart::kSplitTextValue, u"Region", 0);
    source->SetValueById(vlx::CDataTNamed::kNameValue, u"Sales", 0);
  }
  CRecordingWriter written;
  source->Enumerate(&written);

  XPtr<CChart> target = NewChart();
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    for (const CRecordingWriter::Value& value : written.values)
      if (value.id >= 0 && value.id != vlx::CDataTNamed::kKeyValue)
        target->SetValueById(value.id, value.bytes.data(), value.length);
  }
  CRecordingWriter again;
  target->Enumerate(&again);
  auto withoutKey = [](const CRecordingWriter& writer) {
    std::vector<std::pair<LONG, std::vector<unsigned char>>> values;
    for (const auto& value : writer.values)
      if (value.id != vlx::CDataTNamed::kKeyValue) values.emplace_back(value.id, value.bytes);
    return values;
  };
  EXPECT_EQ(withoutKey(again), withoutKey(written));
  EXPECT_EQ(target->GetName(), CString(u"Sales"));
}

TEST_F(ChartTest, DeletingAChartAndUndoingRestoresItsPartsAndPlace) {
  XPtr<CChart> first = NewChart(), second = NewChart(), third = NewChart();
  first->GetBoxDesign(1, nullptr);
  XPtr<XChDrawing> drawing;
  XPtr<XChAuxLine> line;
  ASSERT_NE(first->CreateDrawing(&drawing, nullptr, 0), -1);
  ASSERT_TRUE(first->CreateAuxLine(&line));
  const auto count = [](CChart* chart, auto enumerate) {
    XPtr<XIterator> items;
    (chart->*enumerate)(&items);
    return XIterCount(items);
  };
  const std::vector<LONG> order = ChartIds();
  ASSERT_EQ(order.size(), 3u);
  project->ClearUndoHistory(true, true);

  Delete(first.get());
  EXPECT_EQ(ChartIds(), (std::vector<LONG>{order[1], order[2]}));
  EXPECT_TRUE(first->BoxDesignLevels().empty());
  EXPECT_EQ(count(first.get(), &CChart::EnumDrawings), 0);
  EXPECT_EQ(count(first.get(), &CChart::EnumAuxLines), 0);
  Undo();
  EXPECT_EQ(ChartIds(), order);
  EXPECT_EQ(first->BoxDesignLevels(), (std::vector<LONG>{-1, 1}));
  EXPECT_EQ(count(first.get(), &CChart::EnumDrawings), 1);
  EXPECT_EQ(count(first.get(), &CChart::EnumAuxLines), 1);
}

TEST_F(ChartTest, ScenarioMovesChartsByRelation) {
  XPtr<CChart> a = NewChart(), b = NewChart(), c = NewChart();
  const vlx::XPlacePair toEnd{static_cast<XDataUnknown*>(a.get()), nullptr};
  Set(scenario.get(), CChart::kBefore, toEnd, vlx::kChartClass);
  EXPECT_EQ(ChartIds(), (std::vector<LONG>{b->GetId(), c->GetId(), a->GetId()}));
  const vlx::XPlacePair afterB{static_cast<XDataUnknown*>(a.get()), static_cast<XDataUnknown*>(b.get())};
  Set(scenario.get(), CChart::kAfter, afterB, vlx::kChartClass);
  EXPECT_EQ(ChartIds(), (std::vector<LONG>{b->GetId(), a->GetId(), c->GetId()}));
  Set(scenario.get(), CChart::kBefore, toEnd, LONG{-41});  // a wrong class moves nothing
  EXPECT_EQ(ChartIds(), (std::vector<LONG>{b->GetId(), a->GetId(), c->GetId()}));
}

TEST_F(ChartTest, ReferencesFollowObjectsThatComeAndGo) {
  XPtr<CChart> chart = NewChart();
  XPtr<XChIndex> index;
  const LONG made = project->CreateIndex(&index);
  ASSERT_NE(made, -1);
  Set(chart.get(), CChart::kIndexValue, made);
  ASSERT_EQ(chart->GetIndex(nullptr), made);
  Delete(dynamic_cast<vlx::CDataUnknown*>(XPtr<XDataUnknown>(index.get()).get()));
  EXPECT_NE(chart->GetIndex(nullptr), made);  // the project's first other directory, or none

  XPtr<XChFieldDef> field;
  const LONG fieldId = project->CreateFieldDef(&field, -1);
  ASSERT_NE(fieldId, -1);
  Set(chart.get(), CChart::kSplitModeValue, LONG{1});
  Set(chart.get(), CChart::kSplitFieldValue, fieldId);
  ASSERT_EQ(chart->GetSplitParameter().GetObject(), static_cast<vlx::XObj*>(field.get()));
  Delete(dynamic_cast<vlx::CDataUnknown*>(XPtr<XDataUnknown>(field.get()).get()));
  EXPECT_EQ(chart->GetSplitMode(), 0);  // the split by that field becomes a split by number
  EXPECT_EQ(chart->GetSplitParameter().GetLong(), 2);
}

TEST_F(ChartTest, ScenarioChartWithTheOptionStartsWithANamedSubChartAndAFirstBox) {
  XPtr<XChart> made;
  ASSERT_NE(scenario->CreateChart(&made, nullptr, nullptr, u"Plan", true), -1);
  XPtr<XChSubChart> main;
  ASSERT_TRUE(made->GetMainSubChart(&main));
  EXPECT_EQ(dynamic_cast<vlx::CSubChart*>(main.get())->GetName(), CString(u"Sub-chart1"));
  vlx::CPosition* top = main->GetTopBox();
  ASSERT_TRUE(top);
  ASSERT_EQ(top->ChildrenInOrder().size(), 1u);
  vlx::CPosition* first = top->ChildrenInOrder().front();
  EXPECT_EQ(first->GetKind(), vlx::CPosition::kOrdinary);
  XPtr<XChOffice> office;
  EXPECT_TRUE(first->GetOffice(&office) && office);

  XPtr<XChart> plain;
  ASSERT_NE(scenario->CreateChart(&plain, nullptr, nullptr, nullptr, false), -1);
  ASSERT_TRUE(plain->GetMainSubChart(&main));
  EXPECT_TRUE(main->GetTopBox()->ChildrenInOrder().empty());
}

TEST_F(ChartTest, SplitFormulaLoadsFromItsStoredFormAndIsRetypedWithItsField) {
  XPtr<CChart> chart = NewChart();
  XPtr<XChFieldDef> field;
  ASSERT_NE(project->CreateFieldDef(&field, -1), -1);
  const CExpression naming(new expression::CExprValueNode(field.get()), nullptr);
  const std::vector<BYTE> stored = vlx::CExpressionOnDemand::Bytes(naming, vlx::kCurrentFileVersion);
  Set(chart.get(), CChart::kSplitModeValue, LONG{3});
  auto setFormula = [&](const std::vector<BYTE>& bytes) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    chart->SetValueById(CChart::kSplitFormulaValue, bytes.data(), static_cast<LONG>(bytes.size()));
  };
  setFormula(stored);
  auto* formula = dynamic_cast<CExpression*>(chart->GetSplitParameter().GetObject());
  ASSERT_TRUE(formula);
  CSplitStyle style;
  ASSERT_TRUE(chart->GetSplitStyle(style));
  EXPECT_NE(style.splitValue.GetObject(), static_cast<vlx::XObj*>(formula));  // handed out as a copy
  struct Writer : CRecordingWriter {
    void VisitOnDemand(XOnDmnd* value) override { value->Deliver(this); }
  } writer;
  chart->Enumerate(&writer);
  std::vector<unsigned char> written;
  for (const auto& value : writer.values)
    if (value.id == CChart::kSplitFormulaValue) written = value.bytes;
  EXPECT_EQ(written, stored);
  EXPECT_NE(std::find(writer.refs.begin(), writer.refs.end(), static_cast<vlx::XObj*>(field.get())), writer.refs.end());

  setFormula({1, 2, 3});  // damaged: no formula
  EXPECT_EQ(chart->GetSplitParameter().Tag(), XVariant::kEmpty);
  Undo();
  ASSERT_TRUE(dynamic_cast<CExpression*>(chart->GetSplitParameter().GetObject()));

  auto formulaBytes = [&] {
    auto* now = dynamic_cast<CExpression*>(chart->GetSplitParameter().GetObject());
    return now ? vlx::CExpressionOnDemand::Bytes(*now, vlx::kCurrentFileVersion) : std::vector<BYTE>();
  };
  Delete(dynamic_cast<vlx::CDataUnknown*>(XPtr<XDataUnknown>(field.get()).get()));
  EXPECT_FALSE(formulaBytes().empty());
  EXPECT_NE(formulaBytes(), stored);  // retyped without the field
  Undo();
  EXPECT_EQ(formulaBytes(), stored);
}
