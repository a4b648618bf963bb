// Composite profiles over the sample: the side-by-side sub-profiles as grids in a table of cells,
// the tab sub-profiles in a strip below, and the Profile panel showing them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractScrollArea>
#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/ProfilePanel.h"
#include "panels/profile/CompositeProfileCtl.h"
#include "panels/profile/ProfileTabCtl.h"
#include "panels/profile/StandardProfileControl.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace composite_profile_test {

class CCompositeApp : public CWinApp, public CChartAppImpl {
public:
  CCompositeApp() : CWinApp(u"CompositeProfileTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
};

// Where the window lies in its parent's client area.
CRect PlaceOf(CWnd& wnd) {
  const QRect place = wnd.GetSafeHwnd()->geometry();
  return CRect(place.left(), place.top(), place.left() + place.width(), place.top() + place.height());
}

class CompositeProfileTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    name = FieldNamed(u"Name");
    title = FieldNamed(u"Title");
    ASSERT_TRUE(name >= 0 && title >= 0);
    helen = BoxShowing(u"Helen Carter");
    ASSERT_TRUE(helen);
    ASSERT_TRUE(frame.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 900), nullptr, 0));
  }
  void TearDown() override { frame.DestroyWindow(); }

  LONG FieldNamed(const std::u16string& wanted) {
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
      if (auto* named = dynamic_cast<XObject*>(next.get()); named && std::u16string(named->GetName().GetString()) == wanted)
        return dynamic_cast<XChFieldDef*>(next.get())->GetId();
    return -1;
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
  XPtr<XChProfile> Standard(const WCHAR* label, std::vector<LONG> fields) {
    XPtr<XChProfile> profile;
    project->CreateProfile(&profile);
    project->ExecuteCommand(XCommand(label, static_cast<vlx::XObj*>(profile.get())));
    for (LONG field : fields) EXPECT_TRUE(profile->CreateProfileItem(nullptr, field, nullptr));
    return profile;
  }
  // A composite of the parts side by side and the tabs, with the flags and the parts' weights.
  XPtr<XChProfile> Composite(const WCHAR* label, const std::vector<XChProfile*>& parts, const std::vector<XChProfile*>& tabs,
                             DWORD flags = 0, const std::vector<LONG>& weights = {}) {
    XPtr<XChProfile> profile;
    project->CreateProfile(&profile);
    project->ExecuteCommand(XCommand(label, static_cast<vlx::XObj*>(profile.get())));
    for (XChProfile* part : parts) profile->AddCompositePart(false, part);
    for (XChProfile* tab : tabs) profile->AddCompositePart(true, tab);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_PROFILE);
    auto& style = dynamic_cast<CProfileStyle&>(*property);
    style.flags = flags;
    LONG members = CProfileStyle::M_COMPOSITE_ROWS | CProfileStyle::M_FIXED_WIDTH_COLUMNS | CProfileStyle::M_COMPOSITE_OPTION;
    if (!weights.empty()) {
      style.htmlProfile.SetBytes(DWORD(weights.size() * sizeof(LONG)), weights.data());
      members |= CProfileStyle::M_HTML_PROFILE;
    }
    property->SetMembers(members);
    project->ExecuteCommand(XCommand(property.get(), profile.get()));
    return profile;
  }
  std::unique_ptr<CCompositeProfileCtl> MakeComposite(int width, int height) {
    auto control = std::make_unique<CCompositeProfileCtl>();
    EXPECT_TRUE(control->Create(&frame, CRect(0, 0, width, height), 1));
    control->SetProject(project.get());
    return control;
  }
  static int KindAt(CProfileCellTable& table, int row, int col) {
    ICellControl* cell = table.GetControl(row, col);
    return cell ? cell->GetProfileControl()->GetControlKind() : -1;
  }

  CNullHost host;
  XPtr<XProject> project;
  LONG name = -1, title = -1;
  XPtr<XChPosition> helen;
  CFrameWnd frame;
};

// The table's shape and the columns' widths on a 400-pixel client, by arrangement and weights.
TEST_F(CompositeProfileTest, TheTableFollowsTheArrangementAndTheWeights) {
  XPtr<XChProfile> a = Standard(u"A", {name}), b = Standard(u"B", {title}), c = Standard(u"C", {name, title});
  const struct {
    const char* what;
    std::vector<XChProfile*> parts, tabs;
    DWORD flags;
    std::vector<LONG> weights;
    int columns, rows;
    std::vector<int> widths, kinds;
  } cases[] = {
      {"side by side", {a.get(), b.get(), c.get()}, {}, 0, {}, 3, 1, {127, 127, 127}, {0, 0, 0}},
      {"weights 1, 2, 1", {a.get(), b.get(), c.get()}, {}, CCompositeProfileCtl::kProportional, {1, 2, 1}, 3, 1,
       {100, 200, 100}, {0, 0, 0}},
      {"weights that sum to 0 share equally", {a.get(), b.get()}, {}, CCompositeProfileCtl::kProportional, {0, 0}, 2, 1,
       {200, 200}, {0, 0}},
      {"vertical with tabs", {a.get(), b.get()}, {c.get()}, CCompositeProfileCtl::kVertical, {}, 1, 3, {394}, {0, 0, 3}},
      {"tabs only", {}, {a.get(), b.get()}, 0, {}, 1, 1, {394}, {3}},
  };
  for (const auto& c : cases) {
    auto control = MakeComposite(400, 2000);
    XPtr<XChProfile> profile = Composite(u"Composite", c.parts, c.tabs, c.flags, c.weights);
    control->SetProfile(profile.get());
    control->SetPosition(helen.get());
    CProfileCellTable& table = control->GetTable();
    ASSERT_EQ(table.GetColumnCount(), c.columns) << c.what;
    ASSERT_EQ(table.GetRowCount(), c.rows) << c.what;
    for (int col = 0; col < c.columns; ++col) EXPECT_EQ(table.ColumnWidth(col), c.widths[size_t(col)]) << c.what << " " << col;
    std::vector<int> kinds;
    for (int row = 0; row < c.rows; ++row)
      for (int col = 0; col < c.columns; col += table.GetSpan(row, col)) kinds.push_back(KindAt(table, row, col));
    EXPECT_EQ(kinds, c.kinds) << c.what;
    if (!c.tabs.empty()) EXPECT_EQ(table.GetSpan(c.rows - 1, 0), c.columns) << c.what << ": the tabs span the table";
  }
}

// Each side-by-side grid shows its sub-profile for the box, in its cell, and a change of the
// profile swaps the controls a cell needs.
TEST_F(CompositeProfileTest, CellsShowTheirSubProfilesAndChangeKindWithTheProfile) {
  XPtr<XChProfile> a = Standard(u"A", {name}), b = Standard(u"B", {title});
  XPtr<XChProfile> withTabs = Composite(u"With tabs", {}, {a.get(), b.get()});
  XPtr<XChProfile> sideBySide = Composite(u"Side by side", {a.get(), b.get()}, {});
  auto control = MakeComposite(400, 800);
  control->SetProfile(withTabs.get());
  control->SetPosition(helen.get());
  CProfileCellTable& table = control->GetTable();
  ASSERT_EQ(KindAt(table, 0, 0), IProfileControl::kTabs);

  control->SetProfile(sideBySide.get());
  ASSERT_EQ(KindAt(table, 0, 0), IProfileControl::kGrid) << "the tabs' cell gets a grid";
  ASSERT_EQ(KindAt(table, 0, 1), IProfileControl::kGrid);
  auto& left = dynamic_cast<CStandardProfileControl&>(*table.GetControl(0, 0));
  auto& right = dynamic_cast<CStandardProfileControl&>(*table.GetControl(0, 1));
  EXPECT_EQ(left.GetProfile(), a.get());
  EXPECT_EQ(right.GetProfile(), b.get());
  EXPECT_EQ(left.GetValueRowCol(1, CProfileCtl::kValueColumn), u"Helen Carter");
  EXPECT_EQ(right.GetValueRowCol(1, CProfileCtl::kValueColumn), u"Chief Executive Officer");
  const CRect place = PlaceOf(right), cell = table.CellRect(0, 1);
  EXPECT_TRUE(place.left >= cell.left && place.right <= cell.right + 1 && place.top >= cell.top) << "the grid sits in its cell";

  control->SetProfile(nullptr);
  EXPECT_EQ(left.GetProfile(), nullptr) << "no profile empties the cells";
  EXPECT_EQ(table.GetControl(0, 0), &left) << "and keeps them";
  for (int command = IProfileControl::kEditCell; command <= IProfileControl::kPreview; ++command)
    EXPECT_FALSE(control->IsCommandEnabled(command)) << command;
}

// A table taller than the window scrolls to its last row; one that fits has no scroll bar.
TEST_F(CompositeProfileTest, ATallTableScrollsToItsLastRow) {
  XPtr<XChProfile> a = Standard(u"A", {name, title, name}), b = Standard(u"B", {title, name}), c = Standard(u"C", {name});
  XPtr<XChProfile> tall = Composite(u"Tall", {a.get(), b.get(), c.get()}, {}, CCompositeProfileCtl::kVertical);
  auto control = MakeComposite(300, 120);
  control->SetProfile(tall.get());
  control->SetPosition(helen.get());
  CProfileCellTable& table = control->GetTable();
  ASSERT_GT(table.TableHeight(), 120);
  EXPECT_TRUE(control->IsScrollBarActive(SB_VERT));
  control->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  auto& last = dynamic_cast<CWnd&>(*table.GetControl(2, 0)->GetProfileControl()->GetWnd());
  const CRect shown = PlaceOf(last);
  EXPECT_GT(control->GetScrollUnits(), 0);
  EXPECT_LT(shown.top, 120) << "the last row comes into the window";
  EXPECT_GE(shown.bottom, 120 - 10 - CCompositeProfileCtl::kSpacing) << "and reaches its bottom";
  control->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  EXPECT_EQ(control->GetScrollUnits(), 0);

  auto roomy = MakeComposite(300, 2000);
  roomy->SetProfile(tall.get());
  EXPECT_FALSE(roomy->IsScrollBarActive(SB_VERT));
}

// Tabs are named after the tab sub-profiles, the first active; a profile with fewer keeps the
// first control under its new name; none empties the grids and keeps the tabs.
TEST_F(CompositeProfileTest, TabsFollowTheTabSubProfiles) {
  XPtr<XChProfile> a = Standard(u"Alpha", {name}), b = Standard(u"Beta", {title}), c = Standard(u"Gamma", {name, title});
  XPtr<XChProfile> three = Composite(u"Three", {}, {a.get(), b.get(), c.get()});
  XPtr<XChProfile> one = Composite(u"One", {}, {c.get()});
  CProfileTabCtl tabs;
  ASSERT_TRUE(tabs.Create(&frame));
  tabs.MoveWindow(CRect(0, 0, 300, 300));
  tabs.SetProject(project.get());
  tabs.SetProfile(three.get());
  ASSERT_EQ(tabs.GetTabCount(), 3);
  EXPECT_EQ(tabs.GetTabLabel(0), u"Alpha");
  EXPECT_EQ(tabs.GetTabLabel(2), u"Gamma");
  EXPECT_EQ(tabs.GetActiveTabIndex(), 0);
  CWnd* active = nullptr;
  ASSERT_TRUE(tabs.GetActiveTab(active));
  const CRect page = PlaceOf(*active);
  EXPECT_EQ(page.top, tabs.GetTabStripHeight()) << "the strip is at the top";

  tabs.SetPosition(helen.get());
  const int height = tabs.GetHeight(), width = tabs.GetWidth();
  EXPECT_GE(height, tabs.GetTab(2)->GetHeight() + tabs.GetTabStripHeight());
  tabs.SetPosition(nullptr);
  EXPECT_GE(tabs.GetHeight(), height) << "the wanted size never shrinks";
  EXPECT_GE(tabs.GetWidth(), width);

  CStandardProfileControl* first = tabs.GetTab(0);
  tabs.SetProfile(one.get());
  ASSERT_EQ(tabs.GetTabCount(), 1);
  EXPECT_EQ(tabs.GetTab(0), first);
  EXPECT_EQ(tabs.GetTabLabel(0), u"Gamma");
  EXPECT_EQ(first->GetProfile(), c.get());

  tabs.SetProfile(nullptr);
  EXPECT_EQ(tabs.GetTabCount(), 1);
  EXPECT_EQ(first->GetProfile(), nullptr);
  EXPECT_EQ(first->GetRowCount(), 0u);
  EXPECT_EQ(tabs.GetControlKind(), IProfileControl::kTabs);
  EXPECT_FALSE(tabs.IsCommandEnabled(IProfileControl::kCopy));
}

// A framed cell: a triple line (3 pixels) moves the window 2 + 2 pixels in from each side and
// asks 6 more pixels each way; a caption needs both a text style and a name.
TEST_F(CompositeProfileTest, AStandardControlKeepsRoomForItsFrameAndCaption) {
  XPtr<XChProfile> a = Standard(u"Alpha", {name, title}), unnamed = Standard(u"", {name});
  CStandardProfileControl control;
  ASSERT_TRUE(control.Create(&frame));
  control.SetProject(project.get());
  control.SetProfile(a.get());
  control.SetPosition(helen.get());
  EXPECT_EQ(control.GetControlKind(), IProfileControl::kGrid);
  EXPECT_EQ(control.GetCaption(), u"Alpha");
  EXPECT_EQ(control.CaptionHeight(200), 0) << "no text style, no caption";
  const auto rowsTop = [&] { return qobject_cast<QAbstractScrollArea*>(control.GetSafeHwnd())->viewport()->y(); };
  EXPECT_EQ(rowsTop(), CStandardProfileControl::kMargin) << "the rows start 5 pixels down";

  control.Draw(nullptr, CRect(10, 10, 210, 310));
  CRect place = PlaceOf(control);
  EXPECT_EQ(place.TopLeft(), CPoint(10, 10)) << "no frame: the whole cell";
  const int bare = control.GetWidth(), bareHeight = control.GetHeight();

  CBoxStyle triple;
  triple.style = BORDER_TRIPLE;
  control.SetBoxStyle(&triple);
  EXPECT_EQ(control.GetWidth(), bare + 6);
  EXPECT_EQ(control.GetHeight(), bareHeight + 6);
  control.Draw(nullptr, CRect(10, 10, 210, 310));
  place = PlaceOf(control);
  EXPECT_EQ(place.TopLeft(), CPoint(14, 14));
  EXPECT_EQ(place.Width(), 200 - 8 + 1);
  EXPECT_EQ(control.GetColWidth(1) + control.GetColWidth(2), place.Width() - 2 * CStandardProfileControl::kMargin)
      << "the value column takes the rest of the cell";

  CTextStyle text;
  text.font.lfHeight = -12;
  control.SetTextStyle(&text);
  const int caption = control.CaptionHeight(place.Width());
  EXPECT_GT(caption, CStandardProfileControl::kCaptionPadding);
  EXPECT_EQ(rowsTop(), caption + CStandardProfileControl::kMargin) << "the rows start below the caption";
  control.SetProfile(unnamed.get());
  EXPECT_EQ(control.CaptionHeight(200), 0) << "no name, no caption";
}

// The panel shows a composite profile in its composite view, the box's values in the grids.
TEST_F(CompositeProfileTest, ThePanelShowsACompositeProfile) {
  XPtr<XChProfile> a = Standard(u"A", {name}), b = Standard(u"B", {title}), c = Standard(u"C", {name, title});
  XPtr<XChProfile> composite = Composite(u"Composite", {a.get(), b.get()}, {c.get()});
  CCompositeApp app;
  auto* panel = new CProfilePanel(nullptr);
  ASSERT_TRUE(panel->doCreate(&app, &frame, CProfilePanel::kPaletteId));
  panel->MoveWindow(CRect(0, 0, 500, 600));
  panel->SetProject(project.get());
  panel->SetProfile(composite.get());
  panel->SetPosition(helen.get());
  IProfileControl* shown = panel->GetProfileControl();
  ASSERT_EQ(shown->GetControlKind(), IProfileControl::kComposite);
  EXPECT_TRUE(shown->GetWnd()->GetSafeHwnd()->isVisibleTo(panel->GetSafeHwnd()));
  auto& table = dynamic_cast<CCompositeProfileCtl&>(*shown).GetTable();
  auto& right = dynamic_cast<CStandardProfileControl&>(*table.GetControl(0, 1));
  EXPECT_EQ(right.GetValueRowCol(1, CProfileCtl::kValueColumn), u"Chief Executive Officer");
  panel->SetProfile(a.get());
  EXPECT_EQ(panel->GetProfileControl()->GetControlKind(), IProfileControl::kGrid);
  EXPECT_EQ(shown->GetProfile(), nullptr) << "the composite view is cleared when the grid comes back";
  panel->DestroyWindow();
}

}  // namespace composite_profile_test
