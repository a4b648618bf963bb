// The connectors of the boxes in a project file: an opened box gives back each connector as it
// was saved, and an edit of an opened box tells of and undoes its connectors as one of a box made
// by command does; the lines of an opened box's connectors answer and change as the connectors do,
// without making them, and an opened project saves them so.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "VLZtxx/ConnectorLine.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "charts/connectors/COnnector.h"
#include "objects/core/CAutoUpdate.h"
#include "orgdata/boxes/CPosition.h"
#include "tests/fixtures/FileFixtures.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

using namespace filefixtures;
using vlx::COnnector;
using vlx::CPosition;

namespace {

constexpr DWORD kCarriesExtension = 0x100000;  // the box's display flag for the extension bits

XPtr<XProject> Open(const std::vector<BYTE>& bytes, projectfakes::CHost& host) {
  IStream* stream = CMemoryStream::Create(bytes);
  CStreamReadBytes source(stream);
  stream->Release();
  XPtr<XProject> project;
  XOpenProject(&project, &host, &source, eflAny, u".ztx");
  return project;
}

// The boxes of the first chart but its top box, by id.
std::map<LONG, XPtr<XChPosition>> Boxes(XProject* project) {
  std::map<LONG, XPtr<XChPosition>> boxes;
  for (const XPtr<XChPosition>& box : ChartBoxes(project)) boxes[box->GetId()] = box;
  return boxes;
}

COnnector* Connector(XChPosition* box, LONG id) {
  XPtr<XChConnector> found;
  box->GetConnector(id, &found);
  return dynamic_cast<COnnector*>(found.get());
}

// Each box's connectors as (state word, pattern), by box id.
std::map<LONG, std::vector<std::pair<DWORD, LONG>>> States(XProject* project) {
  std::map<LONG, std::vector<std::pair<DWORD, LONG>>> states;
  for (const auto& [id, box] : Boxes(project))
    for (LONG line = 0; line < 7; ++line)
      if (COnnector* connector = Connector(box.get(), line)) states[id].emplace_back(connector->StateWord(), connector->Pattern());
  return states;
}

LONG UndoRedo(XProject* project, LONG count) {
  project->BeginUpdate(0, 0, true);
  XCommand command(kUndoRedoCode, nullptr, nullptr);
  command.value.SetTag5(count);
  project->ExecuteCommand(command);
  XUpdator* done = project->CommitUpdate();
  const LONG result = done ? done->GetResult() : -1;
  if (done) done->Clear();
  return result;
}

class ConnectorFileTest : public ::testing::Test {
protected:
  // A top box with two subordinates, a and b; b carries the extension bits. Some connectors of
  // each are changed, one of them on a and b alike.
  void SetUp() override {
    ASSERT_EQ(XCreateProject(&made, &host, true, nullptr), 0);
    const auto tops = Boxes(made);
    ASSERT_EQ(tops.size(), 1u);
    XChPosition* top = tops.begin()->second.get();
    ASSERT_TRUE(top->InsertSubordinate(&a, -1, true) && top->InsertSubordinate(&b, -1, true));
    CAutoUpdate update(made.get());
    const DWORD flags = kCarriesExtension;
    dynamic_cast<CPosition*>(b.get())->SetValueById(CPosition::kFlagsValue, &flags, 0);
    const struct {
      XChPosition* box;
      LONG line, valueId;
      DWORD value;
    } changes[] = {{a.get(), 0, COnnector::kPatternValue, LINE_DASHED},
                   {a.get(), 2, COnnector::kVisibilityValue, 1},
                   {b.get(), 2, COnnector::kVisibilityValue, 1},
                   {b.get(), 5, COnnector::kVisibilityValue, 3},
                   {b.get(), 1, COnnector::kExtensionValue, 0x280},
                   {b.get(), 6, COnnector::kPatternValue, LINE_DOTTED}};
    for (const auto& c : changes) Connector(c.box, c.line)->SetValueById(c.valueId, &c.value, 0);
  }

  projectfakes::CHost host;
  XPtr<XProject> made;
  XPtr<XChPosition> a, b;
};

TEST_F(ConnectorFileTest, EachConnectorOpensAsItWasSaved) {
  const auto saved = States(made);
  ASSERT_EQ(saved.size(), 3u);
  ASSERT_EQ(saved.at(b->GetId())[1].first, 2u | 0x280u);  // b carries its extension
  const XPtr<XProject> opened = Open(SavedStream(made.get(), eflProject7), host);
  ASSERT_TRUE(opened);
  EXPECT_EQ(States(opened), saved);
  // What an opened project saves opens the same again.
  const XPtr<XProject> again = Open(SavedStream(opened.get(), eflProject7), host);
  ASSERT_TRUE(again);
  EXPECT_EQ(States(again), saved);
}

// An opened project saves the connectors its boxes keep as values without making them; they open
// again as they were saved first.
TEST_F(ConnectorFileTest, AnOpenedProjectSavesItsKeptConnectorsWithoutMakingThem) {
  const auto saved = States(made);
  const XPtr<XProject> opened = Open(SavedStream(made.get(), eflProject7), host);
  ASSERT_TRUE(opened);
  const std::vector<BYTE> file = SavedStream(opened.get(), eflProject7);
  ASSERT_FALSE(file.empty());
  for (const auto& [id, box] : Boxes(opened)) EXPECT_TRUE(dynamic_cast<CPosition&>(*box).KeepsConnector(0)) << id;
  const XPtr<XProject> again = Open(file, host);
  ASSERT_TRUE(again);
  EXPECT_EQ(States(again), saved);
}

// Deleting a box tells of its seven connectors; undo gives them back with their states.
TEST_F(ConnectorFileTest, DeletingAnOpenedBoxTellsOfItsConnectorsAsAMadeOneDoes) {
  const XPtr<XProject> opened = Open(SavedStream(made.get(), eflProject7), host);
  ASSERT_TRUE(opened);
  for (XProject* project : {made.get(), opened.get()}) {
    const auto before = States(project);
    XPtr<XChPosition> box = Boxes(project).at(a->GetId());
    project->BeginUpdate(0, 0, true);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(box.get())));
    box = XPtr<XChPosition>();
    XUpdator* done = project->CommitUpdate();
    ASSERT_TRUE(done);
    XPtr<XIterator> deleted;
    ASSERT_TRUE(done->EnumChanged(2, vlx::kConnectorClass, &deleted));
    EXPECT_EQ(deleted->GetSize(), 7) << (project == made.get() ? "made" : "opened");
    deleted = XPtr<XIterator>();
    done->Clear();
    EXPECT_EQ(Boxes(project).count(a->GetId()), 0u);
    EXPECT_EQ(UndoRedo(project, -1), 0);
    EXPECT_EQ(States(project), before) << (project == made.get() ? "made" : "opened");
  }
}

// What a layout sets on the connectors and reads of them: the opened boxes keep their connectors
// as values throughout, and answer as the made boxes' connector objects do.
TEST_F(ConnectorFileTest, AnOpenedBoxsConnectorLinesAnswerAsTheConnectorsWithoutMakingThem) {
  const XPtr<XProject> opened = Open(SavedStream(made.get(), eflProject7), host);
  ASSERT_TRUE(opened);
  struct Read {
    unsigned hidden, arrows;
    CLineStyle line;
    CShadowStyle shadow;
    LONG offered;
    vlx::CConnectorLine::Width width;
  };
  auto changeAndRead = [](XChPosition* box, LONG id) {
    const vlx::CConnectorLine line(box, id);
    line.SetHidden(true);
    line.ShowStartArrow(id % 2 == 0);
    line.ShowEndArrow(id != 3);
    if (id > 3) line.SetHidden(false);
    CScopedProp<CLineStyle, XP_LINE> style;
    style.SetMembers(CLineStyle::kAllMembers);
    CScopedProp<CShadowStyle, XP_LINE_SHADOW> shadow;
    shadow.SetMembers(CShadowStyle::kAllMembers);
    line.ReadProp(&style);
    line.ReadProp(&shadow);
    return Read{line.IsHidden(), line.GetArrows(), style, shadow, style.AllMembers, line.ReadWidth()};
  };
  const auto madeBoxes = Boxes(made), openedBoxes = Boxes(opened);
  for (const auto& [boxId, box] : openedBoxes)
    for (LONG id = 0; id < 7; ++id) {
      ASSERT_TRUE(vlx::CConnectorLine(box.get(), id).Exists());
      const Read kept = changeAndRead(box.get(), id), object = changeAndRead(madeBoxes.at(boxId).get(), id);
      EXPECT_EQ(kept.hidden, object.hidden) << boxId << " " << id;
      EXPECT_EQ(kept.arrows, object.arrows) << boxId << " " << id;
      EXPECT_TRUE(kept.line.IsEqual(object.line)) << boxId << " " << id;
      EXPECT_TRUE(kept.shadow.IsEqual(object.shadow)) << boxId << " " << id;
      EXPECT_EQ(kept.offered, object.offered) << boxId << " " << id;
      // The width read alone is the whole read's.
      for (const Read* read : {&kept, &object}) {
        EXPECT_TRUE(read->width.exists) << boxId << " " << id;
        EXPECT_EQ(read->width.given, (read->line.members & CLineStyle::M_WIDTH) != 0) << boxId << " " << id;
        if (read->width.given) EXPECT_DOUBLE_EQ(read->width.width, read->line.width) << boxId << " " << id;
      }
      EXPECT_TRUE(dynamic_cast<CPosition*>(box.get())->KeepsConnector(id)) << boxId << " " << id;
    }
  EXPECT_FALSE(vlx::CConnectorLine(openedBoxes.begin()->second.get(), 7).Exists());
  EXPECT_FALSE(vlx::CConnectorLine(openedBoxes.begin()->second.get(), 7).ReadWidth().exists);
  // Made at last, the connectors carry what was set on their lines.
  EXPECT_EQ(States(opened), States(made));
}

}  // namespace

// A free-form box's line answers its incoming line's free-form bits, which connector 1 keeps, and
// sets them as an undoable change; a box in the layout answers none and takes none.
TEST_F(ConnectorFileTest, AFreeFormBoxsLineCarriesTheFreeFormBitsOfItsFirstConnector) {
  const XPtr<XProject> opened = Open(SavedStream(made.get(), eflProject7), host);
  ASSERT_TRUE(opened);
  auto bitsOf = [](XChPosition* box) {
    CScopedProp<CLineStyle, XP_LINE> line;
    line.SetMembers(CLineStyle::M_FREE_FORM);
    EXPECT_TRUE(GetObjectProp(box, &line));
    EXPECT_TRUE(line.members & CLineStyle::M_FREE_FORM);
    return DWORD(line.lineKind) & CLineStyle::kFreeFormBits;
  };
  auto setBits = [](XProject* project, XChPosition* box, DWORD bits) {
    XPtr<XProperty> line;
    ASSERT_TRUE(XCreateProp(&line, XP_LINE));
    dynamic_cast<CLineStyle&>(*line).lineKind = LONG(bits);
    line->SetMembers(CLineStyle::M_FREE_FORM);
    project->BeginUpdate(0, 0, true);
    project->ExecuteCommand(XCommand(line.get(), static_cast<vlx::XObj*>(box)));
    if (XUpdator* done = project->CommitUpdate()) done->Clear();
  };
  for (XProject* project : {made.get(), opened.get()}) {
    const auto boxes = Boxes(project);
    XChPosition* inLayout = boxes.at(a->GetId()).get();
    XChPosition* freeForm = boxes.at(b->GetId()).get();
    const char* which = project == made.get() ? "made" : "opened";
    EXPECT_EQ(bitsOf(freeForm), 0x280u) << which;
    EXPECT_EQ(bitsOf(inLayout), 0u) << which;
    setBits(project, freeForm, 0x480);
    EXPECT_EQ(bitsOf(freeForm), 0x480u) << which;
    EXPECT_EQ(Connector(freeForm, 1)->StateWord() & CLineStyle::kFreeFormBits, 0x480u) << which;
    EXPECT_EQ(UndoRedo(project, -1), 0) << which;
    EXPECT_EQ(bitsOf(freeForm), 0x280u) << which;
    setBits(project, inLayout, 0x100);
    EXPECT_EQ(bitsOf(inLayout), 0u) << which;
  }
}
