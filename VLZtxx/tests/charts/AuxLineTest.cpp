// Auxiliary lines over real charts: one connection shared by a part in every chart, the parts'
// defaults, properties and stored values, and deletion with undo.
#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "charts/auxlines/CAuxFmt.h"
#include "charts/auxlines/CAuxLine.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/CDrawingDefaults.h"
#include "orgdata/tree/CHierarchy.h"
#include "orgdata/tree/CRecord.h"
#include "tests/fixtures/ChartFixture.h"
#include "tests/fixtures/FileFixtures.h"

using namespace chartfixture;
using vlx::CAuxFmt;
using vlx::CAuxLine;

namespace {

class AuxLineTest : public ChartTest {
protected:
  AuxLineTest() {
    for (int i = 0; i < 3; ++i) charts.push_back(NewChart());
  }
  vlx::CHierarchy* Hierarchy() { return dynamic_cast<vlx::CHierarchy*>(hierarchy.get()); }
  // Outside any update of the caller's: the hierarchy makes the line one step.
  XPtr<CAuxLine> NewLine() {
    XPtr<XChAuxLine> made;
    charts[1]->CreateAuxLine(&made);
    return XPtr<CAuxLine>(dynamic_cast<CAuxLine*>(made.get()));
  }
  static std::vector<CAuxLine*> Parts(vlx::CChart* chart) {
    std::vector<CAuxLine*> parts;
    XPtr<XIterator> lines;
    chart->EnumAuxLines(&lines);
    for (XPtr<vlx::XObj> line; lines && lines->GetNext(&line) && line;)
      parts.push_back(dynamic_cast<CAuxLine*>(XPtr<XDataUnknown>(line.get()).get()));
    return parts;
  }
  CAuxFmt* Connection(LONG id) {
    XPtr<XDataUnknown> found;
    Hierarchy()->FindRelated(vlx::kAuxLineFormatClass, id, &found);
    return dynamic_cast<CAuxFmt*>(found.get());
  }
  LONG UndoSteps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return XIterCount(steps);
  }
  // The record the drawing defaults' auxiliary-line list holds for the kind.
  vlx::CDataUnknown* Default(EXProperty kind, LONG ref) {
    XPtr<XDataUnknown> store;
    project->GetSubObject(vlx::kDefaultsClass, vlx::CDrawingDefaults::kStoreId, &store);
    auto* map = dynamic_cast<vlx::CDesignMap*>(store.get());
    auto* list = map ? dynamic_cast<vlx::CDesignList*>(map->Lists().Find(-1)) : nullptr;
    auto* item = list ? dynamic_cast<vlx::CDesignItem*>(list->Items().Find(kind)) : nullptr;
    return item ? item->RefAt(vlx::CDesignItem::kFirstRef + 16 * ref).get() : nullptr;
  }

  std::vector<XPtr<vlx::CChart>> charts;
};

}  // namespace

TEST_F(AuxLineTest, OneConnectionAndAPartPerChartWithTheDrawingDefaults) {
  XPtr<CAuxLine> line = NewLine();
  ASSERT_TRUE(line);
  CAuxFmt* connection = Connection(line->GetKey());
  ASSERT_NE(connection, nullptr);
  for (const auto& chart : charts) {
    const std::vector<CAuxLine*> parts = Parts(chart.get());
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->GetKey(), line->GetKey());
    EXPECT_EQ(parts[0]->Connection(), connection);
    EXPECT_TRUE(parts[0]->Points().empty());
    EXPECT_EQ(parts[0]->Switch(), 0);
  }
  ASSERT_NE(Default(XP_LINE, 2), nullptr);
  EXPECT_EQ(line->Record(CAuxLine::kLineValue), Default(XP_LINE, 2));
  EXPECT_EQ(line->Record(CAuxLine::kStartArrowValue), Default(XP_LINE, 0));
  EXPECT_EQ(line->Record(CAuxLine::kEndArrowValue), Default(XP_LINE, 1));
  EXPECT_EQ(line->Record(CAuxLine::kShadowValue), Default(XP_LINE_SHADOW, 0));
  CLineStyle style(CLineStyle::kAllMembers);
  ASSERT_TRUE(line->GetLineStyle(style));
  EXPECT_EQ(style.style, LINE_DOTTED);

  Undo();
  EXPECT_TRUE(line->IsDeleted());
  for (const auto& chart : charts) EXPECT_TRUE(Parts(chart.get()).empty());
  Undo(1);  // redo
  ASSERT_EQ(Parts(charts[0].get()).size(), 1u);
  EXPECT_EQ(Parts(charts[0].get())[0]->Connection(), connection);

  // Removing one part leaves the connection and the other charts alone.
  Delete(Parts(charts[0].get())[0]);
  EXPECT_TRUE(Parts(charts[0].get()).empty());
  EXPECT_EQ(Parts(charts[2].get()).size(), 1u);
  EXPECT_FALSE(connection->IsDeleted());
  Undo();
  EXPECT_EQ(Parts(charts[0].get()).size(), 1u);
}

TEST_F(AuxLineTest, DeletingTheConnectionTakesEveryPartAndUndoRestoresAll) {
  XPtr<CAuxLine> line = NewLine();
  ASSERT_TRUE(line);
  const LONG id = line->GetKey();
  XPtr<CAuxFmt> connection(Connection(id));
  Delete(connection.get());
  EXPECT_TRUE(connection->IsDeleted());
  for (const auto& chart : charts) EXPECT_TRUE(Parts(chart.get()).empty());
  EXPECT_EQ(line->Connection(), nullptr);  // nothing keeps a deleted connection

  Undo();
  ASSERT_EQ(Connection(id), connection.get());
  for (const auto& chart : charts) {
    const std::vector<CAuxLine*> parts = Parts(chart.get());
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->Connection(), connection.get());
  }
  // The restored connection knows its parts again: deleting it once more empties every chart.
  Delete(connection.get());
  for (const auto& chart : charts) EXPECT_TRUE(Parts(chart.get()).empty());
}

// The delete command takes a line from every chart, through its connection; undo brings it back.
TEST_F(AuxLineTest, TheDeleteCommandTakesTheLineFromEveryChart) {
  XPtr<CAuxLine> line = NewLine();
  ASSERT_TRUE(line);
  XPtr<CAuxFmt> connection(Connection(line->GetKey()));
  project->ExecuteCommand(XCommand(static_cast<XChAuxLine*>(Parts(charts[2].get())[0])));
  EXPECT_TRUE(connection->IsDeleted());
  for (const auto& chart : charts) EXPECT_TRUE(Parts(chart.get()).empty());
  Undo();
  for (const auto& chart : charts) EXPECT_EQ(Parts(chart.get()).size(), 1u);
}

TEST_F(AuxLineTest, PropertiesGoWhereTheyLive) {
  XPtr<CAuxLine> line = NewLine();
  ASSERT_TRUE(line);
  vlx::CDataUnknown* oldLine = line->Record(CAuxLine::kLineValue);
  XPtr<CPropT<CLineStyle, XP_LINE>> width;
  ASSERT_TRUE((CPropT<CLineStyle, XP_LINE>::Create(&width)));
  width->width = 3.0 / 72.0;
  width->SetMembers(CLineStyle::M_WIDTH | CLineStyle::M_DIRECTION);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    line->CallWriteProp(width.get());
  }
  EXPECT_NE(line->Record(CAuxLine::kLineValue), oldLine);  // a new shared record; the old one is unchanged
  CLineStyle style(CLineStyle::kAllMembers);
  ASSERT_TRUE(line->GetLineStyle(style));
  EXPECT_DOUBLE_EQ(style.width, 3.0 / 72.0);
  EXPECT_EQ(style.style, LINE_DOTTED);
  XPtr<CPropT<CLineStyle, XP_LINE>> asked;
  CPropT<CLineStyle, XP_LINE>::Create(&asked);
  ASSERT_TRUE(line->ReadProp(asked.get(), 0));
  EXPECT_EQ(asked->AllMembers, 0x3D);  // the direction is never offered

  XPtr<CPropT<CAuxLineStyle, XP_AUX_LINE>> aux;
  ASSERT_TRUE((CPropT<CAuxLineStyle, XP_AUX_LINE>::Create(&aux)));
  const double points[] = {0.5, 1.0, 1.5};
  aux->displacement.SetArray(3, points);
  aux->auxFlag = 1;
  aux->edgeTwo = EDGE_BOTTOM_DOWN;
  aux->SetMembers(CAuxLineStyle::M_AUX_FLAG | CAuxLineStyle::M_DISPLACEMENT | CAuxLineStyle::M_EDGE_TWO);
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    line->CallWriteProp(aux.get());
  }
  EXPECT_EQ(line->Switch(), 1);
  EXPECT_EQ(line->Points(), (std::vector<double>{0.5, 1.0, 1.5}));
  EXPECT_EQ(Connection(line->GetKey())->Edge(1), 5);
  EXPECT_EQ(Parts(charts[0].get())[0]->Switch(), 0);  // each chart keeps its own look

  // The same points within the tolerance record nothing.
  const LONG steps = UndoSteps();
  const double nearly[] = {0.5 + 1e-12, 1.0, 1.5};
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    line->SetValueById(CAuxLine::kPointsValue, nearly, 3);
  }
  EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(AuxLineTest, WritesItsRecordIdsSwitchAndPoints) {
  XPtr<CAuxLine> line = NewLine();
  ASSERT_TRUE(line);
  const LONG unknown = 987654;
  Set(line.get(), CAuxLine::kShadowValue, unknown);  // a record the project does not know
  EXPECT_EQ(line->Record(CAuxLine::kShadowValue), nullptr);
  CRecordingWriter writer;
  line->EnumValues(&writer);
  EXPECT_EQ(writer.Ids(), (std::vector<LONG>{26, 42, 58, 74, 80, 105}));
  EXPECT_EQ(writer.As<LONG>(CAuxLine::kShadowValue), -1);
  EXPECT_EQ(writer.As<LONG>(CAuxLine::kLineValue), line->Record(CAuxLine::kLineValue)->GetKey());
  CRecordingWriter refs;
  line->EnumRefs(&refs);
  ASSERT_EQ(refs.refs.size(), 4u);  // the connection, then the three records it still holds
  EXPECT_EQ(refs.refs[0], static_cast<vlx::XObj*>(static_cast<XDataUnknown*>(Connection(line->GetKey()))));
}

TEST_F(AuxLineTest, APartWithoutItsConnectionAnswersOnlyItsOwnFields) {
  XPtr<CAuxLine> alone;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    alone = XPtr<CAuxLine>(dynamic_cast<CAuxLine*>(
        project->Create(static_cast<XDataUnknown*>(charts[0].get()), vlx::kAuxLineClass, 4242, nullptr)));
  }
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->Connection(), nullptr);
  CAuxLineStyle style(CAuxLineStyle::kAllMembers);
  ASSERT_TRUE(alone->GetAuxLineStyle(style));
  EXPECT_EQ(style.members, CAuxLineStyle::M_AUX_FLAG | CAuxLineStyle::M_DISPLACEMENT);
}

TEST_F(AuxLineTest, SavedAndOpenedTheLineKeepsItsPartsAndValues) {
  const LONG from = 7001, to = 7002;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    for (LONG id : {from, to}) project->Create(static_cast<XDataUnknown*>(Hierarchy()), vlx::kRecordClass, id, nullptr);
  }
  XPtr<CAuxLine> line = NewLine();
  ASSERT_TRUE(line);
  const LONG id = line->GetKey();
  const double points[] = {0.25, 0.5};
  Set(Connection(id), CAuxFmt::kStartRecordValue, from);
  Set(Connection(id), CAuxFmt::kEndRecordValue, to);
  Set(Connection(id), CAuxFmt::kEndEdgeValue, static_cast<signed char>(5));
  Set(line.get(), CAuxLine::kSwitchValue, BYTE{1});
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    line->SetValueById(CAuxLine::kPointsValue, points, 2);
  }

  filefixtures::CTempFolder folder;
  const std::u16string file = folder.File("aux.ztx");
  ASSERT_EQ(XSaveProjectFile(static_cast<XProject*>(project.get()), file.c_str(), eflByExtension, true), 0);
  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  XPtr<XChScenario> scenarioBack;
  XPtr<XChHierarchy> hierarchyBack;
  ASSERT_TRUE(opened->GetScenario(scenario->GetId(), &scenarioBack));
  ASSERT_TRUE(scenarioBack->GetHierarchy(hierarchy->GetId(), &hierarchyBack));
  auto* read = dynamic_cast<vlx::CHierarchy*>(hierarchyBack.get());
  ASSERT_NE(read, nullptr);
  XPtr<XDataUnknown> connection;
  ASSERT_TRUE(read->FindRelated(vlx::kAuxLineFormatClass, id, &connection));
  auto* joined = dynamic_cast<CAuxFmt*>(connection.get());
  EXPECT_EQ(joined->Record(0)->GetKey(), from);
  EXPECT_EQ(joined->Record(1)->GetKey(), to);
  EXPECT_EQ(joined->Edge(1), 5);
  for (const auto& chart : charts) {
    XPtr<XChart> chartBack;
    XPtr<XIterator> all;
    read->EnumRelated(vlx::kChartClass, &all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next) && next;)
      if (XPtr<XChart>(next.get())->GetId() == chart->GetId()) chartBack = XPtr<XChart>(next.get());
    ASSERT_TRUE(chartBack);
    const std::vector<CAuxLine*> parts = Parts(dynamic_cast<vlx::CChart*>(chartBack.get()));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->Connection(), joined);
    const bool edited = chart->GetId() == charts[1]->GetId();
    EXPECT_EQ(parts[0]->Switch(), edited ? 1 : 0);
    EXPECT_EQ(parts[0]->Points(), (edited ? std::vector<double>{0.25, 0.5} : std::vector<double>{}));
  }
}

TEST_F(AuxLineTest, DeletingARecordTheLineJoinsTakesEveryPartAndUndoRestoresThem) {
  const LONG from = 7101;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Create(static_cast<XDataUnknown*>(Hierarchy()), vlx::kRecordClass, from, nullptr);
  }
  XPtr<CAuxLine> line = NewLine();
  ASSERT_TRUE(line);
  XPtr<CAuxFmt> connection(Connection(line->GetKey()));
  Set(connection.get(), CAuxFmt::kStartRecordValue, from);
  XPtr<XDataUnknown> record;
  ASSERT_TRUE(Hierarchy()->FindRelated(vlx::kRecordClass, from, &record));
  Delete(dynamic_cast<vlx::CDataUnknown*>(record.get()));
  EXPECT_TRUE(connection->IsDeleted());
  for (const auto& chart : charts) EXPECT_TRUE(Parts(chart.get()).empty());
  Undo();
  EXPECT_EQ(connection->Record(0), dynamic_cast<vlx::CRecord*>(record.get()));
  for (const auto& chart : charts) {
    const std::vector<CAuxLine*> parts = Parts(chart.get());
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->Connection(), connection.get());
  }
}
