// The bundled sample project (testdata/sample/sample.ztx, made by examples/sample_project.cpp)
// opens with everything its maker put in: the box tree with names and titles, the assistant, the
// co-managers and their shared staff, the collapsed branch, the second branch style, the photo and
// the rich title. Edits of it undone save as it saved before them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PictureFakes.h"
#include "VLZtxx/L6DesignModes.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "charts/boxlayout/CL6Cell.h"
#include "charts/boxlayout/CL6Root.h"
#include "files/CBufferSaveFilter.h"
#include "files/GV5Writer.h"
#include "objects/core/CDataUnknown.h"
#include "orgdata/boxes/CPosition.h"
#include "tests/fixtures/ProjectFakes.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

using picturefakes::CFakeImageProvider;
using vlx::CPosition;

namespace {

class CSampleHost : public projectfakes::CHost {
public:
  vlxpu::IPUImageProvider* createImageProvider() const override { return const_cast<CFakeImageProvider*>(&provider); }
  CFakeImageProvider provider;
};

XVariant ValueOf(vlx::XObj* object) {
  XVariant value;
  if (auto* data = dynamic_cast<vlx::CDataUnknown*>(object)) data->GetValue(value);
  return value;
}

class SampleProjectTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    XPtr<XIterator> fields;
    project->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item;) {
      auto* field = dynamic_cast<XChFieldDef*>(item.get());
      const EFieldSchema schema = field ? field->GetSchema() : efsGeneral;
      if (schema == efsName) name = field->GetId();
      if (schema == efsTitle) title = field->GetId();
      if (schema == efsPicture) photo = field->GetId();
    }
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
    root = tree ? dynamic_cast<CPosition*>(tree->GetRootPosition()) : nullptr;
    ASSERT_TRUE(root);
  }

  XVariant Value(CPosition* box, LONG field) {
    XPtr<XChField> shown;
    XPtr<XChFieldVal> value;
    if (!box->GetField(field, &shown) || !shown || !shown->GetFieldVal(&value)) return {};
    return ValueOf(value.get());
  }
  std::string Text(CPosition* box, LONG field) { return ToUtf8(Value(box, field).GetText()); }

  // The tree in order: assistants groups in [], other groups in {}, co-manager groups in <>, each
  // box as its name, a co-manager's marked with *.
  std::string Shape(CPosition* box) {
    std::string out;
    for (CPosition* child : box->ChildrenInOrder()) {
      const std::string inner = Shape(child);
      std::string part;
      if (child->GetKind() == CPosition::kCoManagerGroup) part = "<" + inner + ">";
      else if (child->GetKind() == CPosition::kGroupNode && child->BranchStyle() == CPosition::kAssistantsStyle) part = "[" + inner + "]";
      else if (child->GetKind() == CPosition::kGroupNode) part = "{" + inner + "}";
      else part = Text(child, name) + (child->GetKind() == CPosition::kCoManager ? "*" : "") + (inner.empty() ? "" : "(" + inner + ")");
      out += (out.empty() ? "" : " ") + part;
    }
    return out;
  }
  CPosition* Find(CPosition* box, const std::string& wanted) {
    for (CPosition* child : box->ChildrenInOrder()) {
      if (child->GetKind() != CPosition::kCoManagerGroup && child->GetKind() != CPosition::kGroupNode &&
          Text(child, name) == wanted)
        return child;
      if (CPosition* found = Find(child, wanted)) return found;
    }
    return nullptr;
  }

  CSampleHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  CPosition* root = nullptr;
  LONG name = -1, title = -1, photo = -1;
};

}  // namespace

TEST_F(SampleProjectTest, ThirtyOneBoxesOverFourLevelsWithAnAssistantAndSharedCoManagers) {
  EXPECT_EQ(project->CountBoxes(nullptr), 31);
  EXPECT_EQ(Shape(root),
            "Helen Carter([Marcus Reed] "
            "Olivia Grant(Samuel Ortiz(Ada Byrne Ben Ford) Grace Liu(Kim Lee) Peter Novak Ruth Evans) "
            "Daniel Brooks(Aisha Khan(Tom Weber Lena Fischer Ravi Patel) Carlos Mendez(Mia Jensen Noah Clarke)) "
            "Sophie Laurent(Ethan Moore Chloe Adams Lucas Silva Emma Rossi) "
            "James Wilson(<Ivy Turner Leo Martin Zoe Hall Adam Scott> Nina Petrova* Omar Haddad*) "
            "Ruth Evans)");
  for (auto [who, shown] : {std::pair{"Helen Carter", "Chief Executive Officer"}, {"Marcus Reed", "Executive Assistant"},
                            {"Nina Petrova", "Logistics Co-Manager"}, {"Ben Ford", "Accountant"}}) {
    CPosition* box = Find(root, who);
    ASSERT_TRUE(box) << who;
    EXPECT_EQ(Text(box, title), shown) << who;
  }
}

TEST_F(SampleProjectTest, OneBranchIsCollapsedAndOneStandsInALeftColumn) {
  struct Case {
    const char* who;
    bool collapsed;
    LONG style;
  } cases[] = {{"Carlos Mendez", true, 0}, {"Aisha Khan", false, 0}, {"Sophie Laurent", false, 11}, {"James Wilson", false, 20}};
  for (const Case& c : cases) {
    CPosition* box = Find(root, c.who);
    ASSERT_TRUE(box) << c.who;
    CPosLayout layout(CPosLayout::M_COLLAPSED);
    ASSERT_TRUE(box->GetPosLayout(layout, 0)) << c.who;
    EXPECT_EQ((layout.flags & CPosLayout::F_COLLAPSED) != 0, c.collapsed) << c.who;
    CBranchLayout branch(CBranchLayout::M_STYLE);
    ASSERT_TRUE(box->GetBranchLayout(branch)) << c.who;
    EXPECT_EQ(branch.style & 0x1F, c.style) << c.who;
  }
}

TEST_F(SampleProjectTest, TheTopBoxShowsItsPhotoAndTheChartHasARichTitle) {
  CPosition* top = Find(root, "Helen Carter");
  ASSERT_TRUE(top && photo != -1);
  auto* picture = dynamic_cast<vlxpu::IPUPicture*>(Value(top, photo).GetObject());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetKind(), 3);  // stored in the file
  ASSERT_TRUE(picture->GetImage());
  const std::vector<BYTE>& png = host.provider.stored[CFakeImageProvider::Of(picture->GetImage())->storageKey];
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");

  CL6PosStyle style(CL6PosStyle::M_LAYOUT);
  ASSERT_TRUE(top->GetL6PosStyle(style, 0));
  auto* layout = dynamic_cast<vlxl6::ILSBoxLayout*>(style.layout.get());
  ASSERT_TRUE(layout);
  XPtr<XIterator> shown;
  layout->EnumShownFieldDefs(&shown);
  std::vector<LONG> ids;
  for (XPtr<vlx::XObj> item; shown && shown->GetNext(&item) && item;)
    if (auto* field = dynamic_cast<XChFieldDef*>(item.get())) ids.push_back(field->GetId());
  EXPECT_EQ(ids, (std::vector<LONG>{name, title, photo}));

  XPtr<XChSubTitle> heading;
  ASSERT_TRUE(subChart->GetSubTitle(0, &heading));
  XVariant rich;
  heading->GetRichText(rich, false);
  const std::u16string text = rich.GetText();
  EXPECT_NE(text.find(u"\\b\\cf1 Example Corporation"), std::u16string::npos);
  EXPECT_NE(text.find(u"Organisation chart"), std::u16string::npos);
}


namespace {

// The viewer stream of the project before its layers pack it: no save date in it.
std::vector<BYTE> SavedBytes(XProject* project) {
  XPtr<vlx::CBufferSaveFilter> buffer(new vlx::CBufferSaveFilter(project));
  XPtr<GV5::CWriter> writer(new GV5::CWriter(buffer.get(), eflViewer7));
  EXPECT_EQ(writer->Write(project), 0);
  return buffer->Bytes();
}

void InStep(XProject* project, const std::function<void()>& edit) {
  project->BeginUpdate(0, 0, true);
  edit();
  if (XUpdator* done = project->CommitUpdate()) done->Clear();
}

void UndoRedo(XProject* project, LONG count) {
  InStep(project, [&] {
    XCommand command(kUndoRedoCode, nullptr, nullptr);
    command.value.SetTag5(count);
    project->ExecuteCommand(command);
  });
}

// The box's layout as its own copy with the first cell filled Light Yellow, as the field editor
// hands it over.
XPtr<XProperty> FilledLayoutCopy(CPosition* box) {
  CL6PosStyle shown(CL6PosStyle::M_LAYOUT);
  XPtr<vlxl6::ILSBoxLayout> copy;
  auto* layout = box->GetL6PosStyle(shown, 0) ? dynamic_cast<vlxl6::ILSBoxLayout*>(shown.layout.get()) : nullptr;
  if (!layout || !layout->CreateSingleCopy(&copy) || !copy) return XPtr<XProperty>();
  vlxutils::SetL6DesignMode(copy.get(), true);
  vlx::CL6Cell* cell = dynamic_cast<vlx::CL6Root&>(*copy).GetCell(0, 0);
  auto* item = cell ? dynamic_cast<vlxl6::ILSItem*>(cell->GetItem(0)) : nullptr;
  if (!item) return XPtr<XProperty>();
  CBoxStyle fill(CBoxStyle::M_BACKGROUND);
  fill.background.style = CBackground::STYLE_SIMPLE;
  fill.background.color = 0xE0FFFF;
  item->SetBackground(fill);
  vlxutils::SetL6DesignMode(copy.get(), false);
  XPtr<XProperty> property;
  XCreateProp(&property, XP_L6_POS);
  dynamic_cast<CL6PosStyle&>(*property).layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(copy.get()));
  property->SetMembers(CL6PosStyle::M_LAYOUT);
  return property;
}

XPtr<XProperty> BoxColours(CPosition*) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_BOX);
  auto& box = dynamic_cast<CBoxStyle&>(*property);
  box.lineColor = 0x123456;
  box.background.style = CBackground::STYLE_SIMPLE;
  box.background.color = 0x654321;
  property->SetMembers(CBoxStyle::M_LINE_COLOR | CBoxStyle::M_BACKGROUND);
  return property;
}

}  // namespace

// An edit that gives a box new format records, undone: the save writes what it wrote before the
// edit, though the redo step keeps the records; redone, the save writes them again.
TEST_F(SampleProjectTest, AfterUndoTheSaveWritesWhatItWroteBeforeTheEdit) {
  const struct {
    const char* what;
    XPtr<XProperty> (*edit)(CPosition*);
  } cases[] = {{"a field's fill in the box's own layout", FilledLayoutCopy}, {"the box's colours", BoxColours}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each on the sample as it opens; the sub-chart goes before its project.
    subChart = XPtr<XChSubChart>();
    SetUp();
    CPosition* top = Find(root, "Helen Carter");
    ASSERT_TRUE(top);
    const std::vector<BYTE> before = SavedBytes(project.get());
    {
      XPtr<XProperty> property = c.edit(top);
      ASSERT_TRUE(property);
      InStep(project.get(), [&] { project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), top)); });
    }
    const std::vector<BYTE> edited = SavedBytes(project.get());
    ASSERT_NE(edited, before);
    UndoRedo(project.get(), -1);
    EXPECT_EQ(SavedBytes(project.get()), before);
    UndoRedo(project.get(), 1);
    EXPECT_EQ(SavedBytes(project.get()), edited);
    UndoRedo(project.get(), -1);
  }
}

// A box that opens a sub-chart (Aisha Khan) has its staff listed from there, never itself again,
// so a walk down the records ends.
TEST_F(SampleProjectTest, RecordsBelowABoxListItsStaffEvenWhereItOpensASubChart) {
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  auto below = [&](const std::string& who) {
    std::vector<std::string> names;
    CPosition* box = Find(root, who);
    XPtr<XChRecord> record;
    if (!box || !box->GetRecord(&record)) return names;
    XPtr<XIterator> down;
    record->EnumDown(&down);
    for (XPtr<vlx::XObj> item; down && down->GetNext(&item) && item;) {
      XPtr<XChRecord> child(item.get());
      XPtr<XChPosition> shown;
      auto* position = child && child->GetBox(chart.get(), &shown) ? dynamic_cast<CPosition*>(shown.get()) : nullptr;
      names.push_back(position ? Text(position, name) : "?");
    }
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(below("Aisha Khan"), (Names{"Tom Weber", "Lena Fischer", "Ravi Patel"}));
  EXPECT_EQ(below("Daniel Brooks"), (Names{"Aisha Khan", "Carlos Mendez"}));
  EXPECT_EQ(below("Tom Weber"), Names{});
}
