// The Profile panel over the sample: the listed profiles, the selected box's values in the grid,
// typed values and labels handed to the host, and Tab from value to value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/IPersonEdit.h"
#include "ZTViewCtrl/IProfile.h"
#include "ZTViewCtrl/ProfilePanel.h"
#include "bars/StaticToolBar.h"
#include "panels/ProfileCtl.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

// The host: records what the panel asks and answers as told.
class CProfileApp : public CWinApp, public CChartAppImpl, public IProfile, public IPersonEdit {
public:
  CProfileApp() : CWinApp(u"ProfilePanelTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
  int GetAppKind() override { return 0; }
  IProfile* getIProfile() override { return this; }
  IPersonEdit* getIPersonEditor() override { return this; }

  bool newProfile(XProject* project) override {
    made.push_back(project);
    return false;
  }
  bool modifyProfile(XProject*, XChProfile*) override { return false; }
  bool setCurrentProfile(XProject*, XChProfile* profile) override {
    current.push_back(profile);
    return accept;
  }
  bool manageProfiles(XProject*, bool, bool) override { return false; }
  void setProfileText(XProject*, vlx::XObj*, const WCHAR* text, bool label) override {
    texts.push_back({text, label});
    if (changed) changed();
  }
  void setProfileTextStyle(XProject*, vlx::XObj*, const CTextStyle&) override {}
  bool changePersonField(vlx::XObj*, LONG fieldId, const XVariant& value) override {
    fields.push_back({fieldId, value.GetText()});
    if (changed) changed();
    return accept;
  }
  bool editFieldHyperlink(XChField*) override { return false; }
  bool setPersonPicture(vlx::XObj*, vlx::XObj*, LONG) override { return false; }

  bool accept = true;
  // What the program's notice of a change does meanwhile.
  std::function<void()> changed;
  std::vector<XProject*> made;
  std::vector<XChProfile*> current;
  std::vector<std::pair<std::u16string, bool>> texts;
  std::vector<std::pair<LONG, std::u16string>> fields;
};

std::u16string NameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? std::u16string(named->GetName().GetString()) : std::u16string();
}

class ProfilePanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    name = FieldNamed(u"Name");
    title = FieldNamed(u"Title");
    ASSERT_TRUE(name >= 0 && title >= 0);
    first = NewProfile(u"Card", {name, -1, title});
    second = NewProfile(u"Short", {title});
    NewProfile(u"Hidden", {name}, true);
    helen = BoxShowing(u"Helen Carter");
    ASSERT_TRUE(helen);
    ASSERT_TRUE(frame.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 400), nullptr, 0));
    panel = new CProfilePanel(nullptr);
    ASSERT_TRUE(panel->doCreate(&app, &frame, CProfilePanel::kPaletteId));
    panel->MoveWindow(CRect(0, 0, 380, 380));
  }
  void TearDown() override {
    panel->DestroyWindow();  // deletes the panel
    frame.DestroyWindow();
  }

  LONG FieldNamed(const std::u16string& wanted) {
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
      if (NameOf(next.get()) == wanted) return dynamic_cast<XChFieldDef*>(next.get())->GetId();
    return -1;
  }
  XPtr<XChProfile> NewProfile(const WCHAR* label, std::vector<LONG> fields, bool hidden = false) {
    XPtr<XChProfile> profile;
    project->CreateProfile(&profile);
    project->ExecuteCommand(XCommand(label, static_cast<vlx::XObj*>(profile.get())));
    for (LONG field : fields) EXPECT_TRUE(profile->CreateProfileItem(nullptr, field, nullptr));
    if (hidden) {
      CProfileStyle style(CProfileStyle::M_EXCLUDE_FROM_SELECTOR);
      style.flags = CProfileStyle::M_EXCLUDE_FROM_SELECTOR;
      XPtr<XProperty> property;
      XCreateProp(&property, XP_PROFILE);
      *dynamic_cast<CProfileStyle*>(property.get()) = style;
      property->SetMembers(style.members);
      project->ExecuteCommand(XCommand(property.get(), profile.get()));
    }
    return profile;
  }
  XPtr<XChPosition> BoxShowing(const std::u16string& text) {
    struct Find {
      std::u16string text;
      XPtr<XChPosition> found;
    } find{text, {}};
    project->ForEachPosition(
        [](XChPosition* box, void* context) {
          auto* wanted = static_cast<Find*>(context);
          XPtr<CXFieldValVector> values(new CXFieldValVector(box));
          for (int i = 0; !wanted->found && i < values->getCount(); ++i)
            if (std::u16string(values->getAt(i)->getFormatedValue()) == wanted->text) wanted->found = XPtr<XChPosition>(box);
        },
        &find);
    return find.found;
  }
  CProfileCtl& Grid() { return *dynamic_cast<CProfileCtl*>(panel->GetProfileControl()); }
  std::vector<std::u16string> Column(ROWCOL col) {
    std::vector<std::u16string> texts;
    for (ROWCOL row = 1; row <= Grid().GetRowCount(); ++row) texts.push_back(Grid().GetValueRowCol(row, col).GetString());
    return texts;
  }
  void Type(ROWCOL row, ROWCOL col, const WCHAR* text) {
    CGXStyle typed;
    typed.SetValue(text);
    Grid().StoreStyleRowCol(row, col, &typed, gxOverride);
  }

  CNullHost host;
  CProfileApp app;
  XPtr<XProject> project;
  LONG name = -1, title = -1;
  XPtr<XChProfile> first, second;
  XPtr<XChPosition> helen;
  CFrameWnd frame;
  CProfilePanel* panel = nullptr;
};

// The list holds the listed profiles only; a project without profiles leaves it empty and
// disabled, and no project at all clears the grid.
TEST_F(ProfilePanelTest, TheListHoldsTheListedProfiles) {
  panel->SetProject(project.get());
  CComboBox& list = *panel->GetProfileList();
  ASSERT_EQ(list.GetCount(), 2);
  CString text;
  list.GetLBText(0, text);
  EXPECT_EQ(text, u"Card");
  list.GetLBText(1, text);
  EXPECT_EQ(text, u"Short");
  EXPECT_EQ(list.GetCurSel(), 0);
  EXPECT_TRUE(list.IsWindowEnabled());

  XPtr<XProject> bare;
  ASSERT_EQ(XCreateProject(&bare, &host, true, nullptr), 0);
  panel->SetProject(bare.get());
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_FALSE(list.IsWindowEnabled());
  EXPECT_EQ(Grid().GetRowCount(), 0u);
  EXPECT_EQ(Grid().GetControlKind(), IProfileControl::kGrid);
}

// Without a profile the grid offers to make one: a click on the text asks the host.
TEST_F(ProfilePanelTest, AProjectWithoutAProfileOffersToMakeOne) {
  auto inked = [this] {
    QImage image(300, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      CPainterDevice device(&image, 96, 96);
      CDC dc(&device);
      Grid().OnDrawTopDC(&dc);
    }
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
  };
  Grid().MoveWindow(CRect(0, 0, 300, 200));
  panel->SetProject(project.get());
  panel->SetProfile(nullptr);
  EXPECT_EQ(Grid().EmptyStateText(), u"Click here to create a Profile");
  EXPECT_GT(inked(), 0);
  const CRect link = Grid().EmptyStateRect();
  Grid().OnLButtonClickedOutside(0, CPoint(5, 5));  // beside the text
  EXPECT_TRUE(app.made.empty());
  Grid().OnLButtonClickedOutside(0, link.CenterPoint());
  EXPECT_EQ(app.made, std::vector<XProject*>{project.get()});

  panel->SetProfile(first.get());
  EXPECT_EQ(inked(), 0);
  Grid().OnLButtonClickedOutside(0, link.CenterPoint());
  EXPECT_EQ(app.made.size(), 1u);
}

// The grid shows the box's values beside the items' labels; picking the other profile asks the
// host to make it current, and a refusal keeps the shown one.
TEST_F(ProfilePanelTest, TheGridShowsTheSelectedBoxThroughTheChosenProfile) {
  panel->SetProject(project.get());
  panel->SetProfile(first.get());
  panel->SetPosition(helen.get());
  ASSERT_EQ(Grid().GetRowCount(), 3u);
  const std::vector<std::u16string> values = Column(CProfileCtl::kValueColumn);
  EXPECT_EQ(values[0], u"Helen Carter");
  EXPECT_EQ(values[1], u"");  // an item without a field and without a text
  EXPECT_EQ(values[2], u"Chief Executive Officer");

  CComboBox& list = *panel->GetProfileList();
  app.accept = false;
  list.SetCurSel(1);
  panel->OnSelChangeCombo();
  EXPECT_EQ(app.current, std::vector<XChProfile*>{second.get()});
  EXPECT_EQ(panel->GetProfile(), first.get());
  app.accept = true;
  panel->OnSelChangeCombo();
  EXPECT_EQ(panel->GetProfile(), second.get());
  EXPECT_EQ(Column(CProfileCtl::kValueColumn), std::vector<std::u16string>{u"Chief Executive Officer"});

  // No box: only the labels, and no box to step from.
  EXPECT_TRUE(panel->IsCommandEnabled(CProfilePanel::ID_NEXT));
  panel->SetPosition(nullptr);
  EXPECT_EQ(Column(CProfileCtl::kValueColumn), std::vector<std::u16string>{u""});
  EXPECT_FALSE(panel->IsCommandEnabled(CProfilePanel::ID_NEXT));
  EXPECT_FALSE(panel->IsCommandEnabled(CProfilePanel::ID_PREVIOUS));
}

// The toolbar's commands follow the panel: copying and the profile commands need a profile,
// printing and Send to Excel come later, and the browser's button stays hidden.
TEST_F(ProfilePanelTest, TheToolbarFollowsThePanel) {
  ASSERT_TRUE(panel->GetToolBar());
  EXPECT_GE(panel->GetToolBar()->CommandToIndex(CProfilePanel::ID_MANAGE), 0);
  panel->SetProject(project.get());
  EXPECT_FALSE(panel->IsCommandEnabled(CProfilePanel::ID_COPY));
  EXPECT_TRUE(panel->IsCommandEnabled(CProfilePanel::ID_MANAGE));
  EXPECT_FALSE(panel->IsCommandEnabled(CProfilePanel::ID_EDIT_PROFILE));
  panel->SetProfile(first.get());
  for (UINT id : {CProfilePanel::ID_COPY, CProfilePanel::ID_MANAGE, CProfilePanel::ID_EDIT_PROFILE})
    EXPECT_TRUE(panel->IsCommandEnabled(id)) << id;
  for (UINT id : {CProfilePanel::ID_PRINT, CProfilePanel::ID_PREVIEW, CProfilePanel::ID_SEND_TO_EXCEL})
    EXPECT_FALSE(panel->IsCommandEnabled(id)) << id;
}

// A typed value goes to the person editor and the cell shows what the project holds; a typed
// label or constant goes to the profile editor, "www." addresses as "http://www.".
TEST_F(ProfilePanelTest, TypedTextsGoToTheHost) {
  panel->SetProject(project.get());
  panel->SetProfile(first.get());
  panel->SetPosition(helen.get());

  app.accept = false;
  Type(3, CProfileCtl::kValueColumn, u"Chair");
  EXPECT_EQ(app.fields, (std::vector<std::pair<LONG, std::u16string>>{{title, u"Chair"}}));
  EXPECT_EQ(Grid().GetValueRowCol(3, CProfileCtl::kValueColumn), u"Chief Executive Officer");

  Type(1, CProfileCtl::kLabelColumn, u"www.example.org");
  Type(2, CProfileCtl::kValueColumn, u"Board");
  EXPECT_EQ(app.texts, (std::vector<std::pair<std::u16string, bool>>{{u"http://www.example.org", true}, {u"Board", false}}));

  // The notice of the change builds the rows again while the text is being stored.
  app.changed = [this] { panel->SetProfile(first.get()); };
  Type(3, CProfileCtl::kValueColumn, u"Chair");
  Type(1, CProfileCtl::kLabelColumn, u"Full name");
  EXPECT_EQ(app.texts.size(), 3u);
  EXPECT_EQ(Grid().GetRowCount(), 3u);
  app.changed = nullptr;

  // Without a box a value has nowhere to go.
  panel->SetPosition(nullptr);
  app.fields.clear();
  Type(3, CProfileCtl::kValueColumn, u"Chair");
  EXPECT_TRUE(app.fields.empty());
}

// Tab steps to the next row that shows a field, round from the last to the first, and back.
TEST_F(ProfilePanelTest, TabStepsBetweenTheFieldRows) {
  panel->SetProject(project.get());
  panel->SetProfile(first.get());  // rows: Name, no field, Title
  const struct {
    ROWCOL from;
    bool down;
    ROWCOL to;
  } steps[] = {{1, true, 3}, {3, true, 1}, {0, true, 1}, {1, false, 3}, {3, false, 1}, {2, false, 1}};
  for (const auto& step : steps) EXPECT_EQ(Grid().NextFieldRow(step.from, step.down), step.to) << step.from << step.down;

  panel->SetProfile(second.get());  // one field row: nowhere else to go
  EXPECT_EQ(Grid().NextFieldRow(1, true), 0u);
}

}  // namespace
