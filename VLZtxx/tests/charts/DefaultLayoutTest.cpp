// A new project's boxes show its two default fields through the project's default layout, also
// after the project was saved and opened again.
#include <gtest/gtest.h>

#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "charts/boxlayout/CL6Root.h"
#include "charts/boxlayout/CreateDefaultL6Layout.h"
#include "tests/fixtures/FileFixtures.h"
#include "vlx/ILSBoxLayout.h"

using namespace filefixtures;
using namespace projectfakes;

namespace {

// The captions of the fields a layout shows, grid row by grid row.
std::vector<std::u16string> Shown(vlxl6::ILSBoxLayout* form) {
  std::vector<std::u16string> captions;
  for (LONG row = 0; form && row < form->GetCount(0, true); ++row)
    for (LONG column = 0; column < form->GetCount(0, false); ++column) {
      nsLayoutBox::ICell* cell = form->GetFormCell(row, column);
      for (LONG i = 0; cell && i < cell->GetTermCount(); ++i) {
        vlxl6::ILSItem* item = cell->GetTerm(i)->GetLSItem();
        if (!item || item->GetItemType() != vlx::kL6FieldItem) continue;
        XVariant caption;
        item->GetCaption(caption);
        captions.emplace_back(caption.GetText());
      }
    }
  return captions;
}

std::vector<std::u16string> ShownBy(XChPosition* box) {
  XPtr<vlxl6::ILSBoxLayout> form;
  return box && box->GetL6BoxLayout(&form, 0) ? Shown(form) : std::vector<std::u16string>{u"<no layout>"};
}

// The box under the chart's root: the one box of a new chart.
XPtr<XChPosition> FirstBox(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (!project->GetFirstSubChart(&subChart) || !subChart || !subChart->GetChart(&chart)) return {};
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  XPtr<XIterator> children;
  XPtr<vlx::XObj> first;
  if (tree && tree->GetRootPosition()) tree->GetRootPosition()->EnumChildren(&children);
  if (children) children->GetNext(&first);
  return XPtr<XChPosition>(dynamic_cast<XChPosition*>(first.get()));
}

vlx::CL6Root* DefaultLayout(XProject* project) {
  XPtr<XDataUnknown> found;
  auto* owner = dynamic_cast<vlx::CDataUnknown*>(dynamic_cast<vlx::CProject*>(project)->GetProjectObject());
  if (!owner || !owner->GetSubObject(vlx::kLayoutRootClass, vlx::CL6Root::kDefaultLayoutKey, &found)) return nullptr;
  return dynamic_cast<vlx::CL6Root*>(found.get());
}

const std::vector<std::u16string> kNameAndTitle{u"Name", u"Title"};

class DefaultLayoutTest : public ::testing::Test {
protected:
  XPtr<XProject> Filled() {
    XPtr<XProject> project;
    EXPECT_EQ(XCreateProject(&project, &host, true, nullptr), 0);
    return project;
  }
  CHost host;
};

}  // namespace

TEST_F(DefaultLayoutTest, ANewProjectsBoxShowsNameAndTitle) {
  const XPtr<XProject> project = Filled();
  ASSERT_TRUE(project);
  vlx::CL6Root* pattern = DefaultLayout(project);
  ASSERT_TRUE(pattern);
  EXPECT_EQ(Shown(pattern), kNameAndTitle);
  EXPECT_EQ(pattern->Count(vlx::CL6Root::kGridColumns), 1);
  EXPECT_FALSE(pattern->IsEditable());
  EXPECT_FALSE(vlx::CreateDefaultL6Layout(dynamic_cast<vlx::CProject*>(project.get())));  // one is kept
  EXPECT_EQ(DefaultLayout(project), pattern);

  const XPtr<XChPosition> box = FirstBox(project);
  ASSERT_TRUE(box);
  EXPECT_EQ(ShownBy(box), kNameAndTitle);
  XPtr<vlxl6::ILSBoxLayout> form;
  ASSERT_TRUE(box->GetL6BoxLayout(&form, 0));
  EXPECT_NE(form.get(), static_cast<vlxl6::ILSBoxLayout*>(pattern));  // the box holds a shared copy
  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
}

TEST_F(DefaultLayoutTest, SavedAndOpenedTheBoxStillShowsNameAndTitle) {
  const XPtr<XProject> project = Filled();
  ASSERT_TRUE(project);
  CTempFolder folder;
  const std::u16string file = folder.File("fields.ztx");
  ASSERT_EQ(XSaveProjectFile(project.get(), file.c_str(), eflByExtension, true), 0);
  EXPECT_TRUE(DefaultLayout(project));  // saving keeps it, though no box uses it itself
  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.c_str(), eflAny, ettNone), 0);
  ASSERT_TRUE(opened);
  EXPECT_EQ(Shown(DefaultLayout(opened)), kNameAndTitle);  // a box added later starts from it
  const XPtr<XChPosition> box = FirstBox(opened);
  EXPECT_EQ(ShownBy(box), kNameAndTitle);
  XPtr<vlxl6::ILSBoxLayout> form;
  ASSERT_TRUE(box && box->GetL6BoxLayout(&form, 0));
  EXPECT_FALSE(dynamic_cast<vlx::CL6Root*>(form.get())->IsEditable());  // read, then shared again
}

// A project made empty, as a reader or a test makes it, gets its default layout with its first
// chart: the box shows the fields the project has by then.
TEST_F(DefaultLayoutTest, AChartMadeInAnEmptyProjectShowsItsFields) {
  XPtr<XProject> project;
  ASSERT_EQ(XCreateProject(&project, &host, false, nullptr), 0);
  for (auto [name, schema] : {std::pair{u"Name", efsName}, {u"Title", efsTitle}}) {
    XPtr<XChFieldDef> field;
    ASSERT_NE(project->CreateFieldDef(&field, -1), -1);
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, XP_FIELD_DEF));
    auto& style = dynamic_cast<CFieldDefStyle&>(*property);
    style.schema = schema;
    style.owner = efoPerson;
    style.members = CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER;
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), field.get()));
    project->ExecuteCommand(XCommand(name, field.get()));
  }
  ASSERT_FALSE(DefaultLayout(project));
  XPtr<XChScenario> scenario;
  ASSERT_NE(project->CreateNamedScenario(&scenario, u"", true), -1);
  EXPECT_EQ(Shown(DefaultLayout(project)), kNameAndTitle);
  EXPECT_EQ(ShownBy(FirstBox(project)), kNameAndTitle);
}
