// Saving a box of a project as a design template: the file opens as a design template, a new
// project made from it has the source's fields and boxes, and the open project stays as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "VLZtxx/files/ProjectFiles.h"
#include "vlx/XCommand.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CLineStyle.h"
#include "copy/CBoxDsnTemplateBuilder.h"
#include "copy/CBranchTemplateBuilder.h"
#include "orgdata/boxes/CPosition.h"
#include "tests/fixtures/FileFixtures.h"

using namespace filefixtures;
using namespace projectfakes;

namespace {

class SaveAsTemplateTest : public ::testing::Test {
protected:
  SaveAsTemplateTest() {
    XCreateProject(&project, &host, true, nullptr);
    XPtr<XChFieldDef> extra;
    project->CreateFieldDef(&extra, -1);
    project->ExecuteCommand(XCommand(u"Department", extra.get()));
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    XPtr<XChPosition> top(subChart ? static_cast<XChPosition*>(subChart->GetTopBox()) : nullptr);
    if (top && top->GetKind() >= 2 && top->GetKind() <= 4) box = top;
    else if (top) top->Insert(2, &box);
    if (box) box->Insert(2, &child);
  }
  LONG Steps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return XIterCount(steps);
  }
  void RaiseShadow(XChPosition* of) {
    XPtr<XProperty> raised;
    ASSERT_TRUE(XCreateProp(&raised, XP_BOX_SHADOW));
    dynamic_cast<CShadowStyle&>(*raised).style = SHADOW_RAISED;
    raised->SetMembers(CShadowStyle::M_STYLE);
    project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(raised.get()), of));
  }
  template <class Style>
  void Give(XChPosition* to, EXProperty kind, const Style& style) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, kind));
    dynamic_cast<Style&>(*property) = style;
    property->SetMembers(style.members);
    project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(property.get()), to));
  }
  void GiveLine(XChPosition* to, COLORREF color) {
    CLineStyle line(CLineStyle::M_COLOR);
    line.color = color;
    Give(to, XP_LINE, line);
  }
  // The property a branch template keeps for the kind at the relative level (-1 the root).
  template <class Style>
  static bool Stored(XProject* of, EXProperty kind, LONG level, Style& style) {
    XPtr<XChEasyDesign> design;
    XPtr<XProperty> held;
    if (!of->GetEasyDesign((static_cast<LONG>(kind) << 16) | (level & 0xFFFF), &design) || !design || !XCreateProp(&held, kind))
      return false;
    held->SetMembers(held->GetAllMembers());
    if (!GetObjectProp(design.get(), held.get())) return false;
    style = dynamic_cast<Style&>(*held);
    return true;
  }
  static COLORREF StoredLine(XProject* of, LONG level) {
    CLineStyle line;
    return Stored(of, XP_LINE, level, line) ? line.color : 0xFF000000;
  }
  static LONG Boxes(XProject* of) { return of->CountBoxes(nullptr); }
  static bool HasField(XProject* of, const std::u16string& name) {
    XPtr<XIterator> list;
    of->EnumFieldDefs(&list);
    XPtr<vlx::XObj> item;
    for (list->Restart(); list->GetNext(&item) && item;)
      if (dynamic_cast<XObject*>(item.get())->GetName().GetString() == name) return true;
    return false;
  }

  CBackingHost host;
  CTempFolder folder;
  XPtr<XProject> project;
  XPtr<XChPosition> box, child;
};

}  // namespace

TEST_F(SaveAsTemplateTest, ADesignTemplateOfABoxOpensAndFillsANewProject) {
  ASSERT_TRUE(box && child);
  const LONG steps = Steps(), boxes = Boxes(project.get());
  const std::u16string file = folder.File("look.ztxt");
  XPtr<XProject> made;
  ASSERT_EQ(XSaveProjectAsTemplate(box.get(), file.c_str(), &made), 0);
  ASSERT_TRUE(made);
  EXPECT_EQ(Steps(), steps);  // the open project is as it was
  EXPECT_EQ(Boxes(project.get()), boxes);

  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  EXPECT_EQ(opened->GetVersion()->GetTemplateKind(), ettDesign);
  XPtr<XIterator> scenarios;
  opened->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(scenarios && (scenarios->Restart(), scenarios->GetNext(&first)) && first);
  XPtr<XIterator> persons;
  XPtr<XChScenario>(first.get())->EnumPersons(&persons);
  EXPECT_EQ(persons ? XIterCount(persons) : 0, 0);  // no personal data

  XPtr<XProject> fresh;
  ASSERT_EQ(XCreateProject(&fresh, &host, true, opened.get()), 0);
  EXPECT_TRUE(HasField(fresh.get(), u"Department"));
  EXPECT_EQ(Boxes(fresh.get()), 2);  // the box and its branch
}

TEST_F(SaveAsTemplateTest, WithoutObjectNothingAndWithoutFileNameNoFile) {
  XPtr<XProject> made;
  EXPECT_EQ(XSaveProjectAsTemplate(nullptr, folder.File("x.ztxt").c_str(), &made), -2);
  EXPECT_FALSE(made);
  const std::u16string bare = folder.File("");
  ASSERT_EQ(XSaveProjectAsTemplate(box.get(), bare.c_str(), &made), 0);
  EXPECT_TRUE(made);  // built and handed out, written nowhere
  struct stat info {};
  EXPECT_NE(::stat((folder.path + "/.ztxt").c_str(), &info), 0);
}

// A box template carries the box's look and the fields it shows, and nothing of its branch.
TEST_F(SaveAsTemplateTest, ABoxTemplateGivesANewChartTheBoxLook) {
  ASSERT_TRUE(box && child);
  RaiseShadow(box.get());
  const LONG steps = Steps();
  host.boxFolder = FromUtf8(folder.path + "/box");
  ASSERT_EQ(::mkdir((folder.path + "/box").c_str(), 0700), 0);
  const std::u16string file = folder.File("box/look.ztxt");
  XPtr<XProject> made;
  ASSERT_EQ(XSaveProjectAsTemplate(box.get(), file.c_str(), &made), 0);
  EXPECT_EQ(Steps(), steps);

  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  EXPECT_EQ(opened->GetVersion()->GetTemplateKind(), ettBox);
  XPtr<XProject> fresh;
  ASSERT_EQ(XCreateProject(&fresh, &host, true, opened.get()), 0);
  EXPECT_TRUE(HasField(fresh.get(), u"Name"));
  EXPECT_TRUE(HasField(fresh.get(), u"Title"));
  EXPECT_EQ(Boxes(fresh.get()), 1);  // a new chart, not the source's branch
  XPtr<XChBoxDesign> design;
  EXPECT_FALSE(fresh->GetBoxDesign(0, &design));  // turned into the chart's formats
  std::vector<EShadowStyle> shadows;
  fresh->ForEachBox(
      [](XChPosition* each, void* into) {
        CShadowStyle shadow(CShadowStyle::M_STYLE);
        if (each->GetKind() >= 2 && each->GetKind() <= 4 && each->GetShadowStyle(shadow, 0))
          static_cast<std::vector<EShadowStyle>*>(into)->push_back(shadow.style);
      },
      &shadows);
  EXPECT_EQ(shadows, std::vector<EShadowStyle>{SHADOW_RAISED});
}

// From a structural node the look is the highest box's; the builder hands its template out once.
TEST_F(SaveAsTemplateTest, ABoxTemplateOfTheRootTakesTheTopBoxOnce) {
  ASSERT_TRUE(box && child);
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChPosition> root(static_cast<XChPosition*>(subChart->GetTopBox()));
  ASSERT_TRUE(root && root->GetKind() >= 5);
  XPtr<XIterator> tops;
  root->EnumChildren(&tops);
  XPtr<vlx::XObj> firstTop;
  ASSERT_TRUE(tops && (tops->Restart(), tops->GetNext(&firstTop)) && firstTop);
  RaiseShadow(XPtr<XChPosition>(firstTop.get()).get());  // the first box met at the highest level
  vlx::CBoxDsnTemplateBuilder builder(&host);
  XPtr<XProject> first, second;
  ASSERT_EQ(builder.Build(&first, root.get()), 0);
  XPtr<XChBoxDesign> design;
  XPtr<XChDesignList> list;
  XPtr<XChDesignItem> shadow;
  ASSERT_TRUE(first->GetBoxDesign(0, &design) && design->GetDesignList(-1, &list));
  ASSERT_TRUE(list->GetItem(XP_BOX_SHADOW, &shadow));
  XPtr<XProperty> held;
  ASSERT_TRUE(XCreateProp(&held, XP_BOX_SHADOW));
  held->SetMembers(CShadowStyle::M_STYLE);
  ASSERT_TRUE(dynamic_cast<XProped&>(*shadow).GetProp(0, held.get()));
  EXPECT_EQ(dynamic_cast<CShadowStyle&>(*held).style, SHADOW_RAISED);
  EXPECT_EQ(builder.Build(&second, box.get()), -3);
  EXPECT_FALSE(second);
}

// A branch template keeps, level by level below the box's parent, the formats of the first box met
// there; a new project from it starts with the sample organisation in those formats.
TEST_F(SaveAsTemplateTest, ABranchTemplateKeepsEachLevelsFirstFormatsAndStartsTheSample) {
  ASSERT_TRUE(box && child);
  XPtr<XChPosition> second, below, belowSecond;
  ASSERT_TRUE(box->Insert(2, &second) && second && child->Insert(2, &below) && below && second->Insert(2, &belowSecond) && belowSecond);
  GiveLine(child.get(), 0x00FF00);
  GiveLine(below.get(), 0x0000FF);
  GiveLine(second.get(), 0xFF0000);  // each met after the first box of its level
  GiveLine(belowSecond.get(), 0x00FFFF);
  CBranchLayout branch(CBranchLayout::M_STYLE | CBranchLayout::M_DISPLACEMENT);
  branch.style = 11;
  branch.displacement = {0.5, 0.25};
  Give(child.get(), XP_BRANCH_LAYOUT, branch);
  const LONG steps = Steps();
  host.branchFolder = FromUtf8(folder.path + "/branch");
  ASSERT_EQ(::mkdir((folder.path + "/branch").c_str(), 0700), 0);
  const std::u16string file = folder.File("branch/look.ztxt");
  XPtr<XProject> made;
  ASSERT_EQ(XSaveProjectAsTemplate(box.get(), file.c_str(), &made), 0);
  EXPECT_EQ(Steps(), steps);

  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  EXPECT_EQ(opened->GetVersion()->GetTemplateKind(), ettBranch);
  EXPECT_EQ(StoredLine(opened.get(), 2), 0x00FF00u);
  EXPECT_EQ(StoredLine(opened.get(), 3), 0x0000FFu);
  EXPECT_EQ(StoredLine(opened.get(), 4), 0xFF000000u);  // no box that deep
  CBranchLayout kept;
  ASSERT_TRUE(Stored(opened.get(), XP_BRANCH_LAYOUT, 2, kept));
  EXPECT_EQ(kept.style, 11);
  EXPECT_EQ(kept.displacement, (std::pair{0.0, 0.0}));
  XVariant arrow;
  EXPECT_TRUE(opened->GetParameterValue(1216, 4, arrow));

  XPtr<XProject> fresh;
  ASSERT_EQ(XCreateProject(&fresh, &host, true, opened.get()), 0);
  EXPECT_TRUE(HasField(fresh.get(), u"Name"));
  EXPECT_TRUE(HasField(fresh.get(), u"Title"));
  EXPECT_EQ(Boxes(fresh.get()), 9);
  EXPECT_FALSE(fresh->EnumUndoSteps(nullptr));
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  ASSERT_TRUE(fresh->GetFirstSubChart(&subChart) && subChart->GetChart(&chart) && chart);
  for (auto [level, color] : {std::pair{2, 0x00FF00u}, {3, 0x0000FFu}}) {
    XPtr<XChBoxDesign> design;
    XPtr<XChDesignList> list;
    XPtr<XChDesignItem> item;
    ASSERT_TRUE(chart->GetBoxDesign(level, &design) && design->GetDesignList(-1, &list) && list->GetItem(XP_LINE, &item)) << level;
    XPtr<XProperty> line;
    ASSERT_TRUE(XCreateProp(&line, XP_LINE));
    line->SetMembers(CLineStyle::M_COLOR);
    ASSERT_TRUE(GetObjectProp(item.get(), line.get())) << level;
    EXPECT_EQ(dynamic_cast<CLineStyle&>(*line).color, color) << level;
  }
}

// From the root node the root's formats stand for the assistants and the first level until a box
// of those levels comes; nothing below level 15 is kept.
TEST_F(SaveAsTemplateTest, ABranchTemplateOfTheRootAndOfADeepBranch) {
  ASSERT_TRUE(box && child);
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChPosition> root(static_cast<XChPosition*>(subChart->GetTopBox()));
  GiveLine(root.get(), 0x112233);
  GiveLine(child.get(), 0x445566);
  XPtr<XChPosition> deepest = child;
  for (int i = 0; i < 16; ++i) {
    XPtr<XChPosition> below;
    ASSERT_TRUE(deepest->Insert(2, &below) && below);
    deepest = below;
  }
  XPtr<XProject> made;
  ASSERT_EQ(vlx::CBranchTemplateBuilder(&host).Build(&made, root.get()), 0);
  EXPECT_EQ(StoredLine(made.get(), -1), 0x112233u);
  EXPECT_EQ(StoredLine(made.get(), 0), 0x112233u);   // no assistant met
  EXPECT_NE(StoredLine(made.get(), 1), 0x112233u);   // the top box replaced it
  EXPECT_EQ(StoredLine(made.get(), 2), 0x445566u);
  EXPECT_NE(StoredLine(made.get(), 15), 0xFF000000u);
  EXPECT_EQ(StoredLine(made.get(), 16), 0xFF000000u);
  XPtr<XProject> none;
  vlx::CBranchTemplateBuilder once(&host);
  ASSERT_EQ(once.Build(&none, box.get()), 0);
  EXPECT_EQ(once.Build(&none, box.get()), -3);
  EXPECT_FALSE(none);
}
