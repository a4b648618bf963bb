// The Tree panel over the sample: one row per box with the tree directory's columns, the level
// box collapsing the tree, the selection mirrored both ways, Up and Down wrapping round, the
// editing commands handed to the host with their enabling, and the rows' clipboard format.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMimeData>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <list>
#include <set>
#include <tuple>
#include <vector>

#include "ModalWatcher.h"
#include "NullHost.h"
#include "XlBridge/ExportExcel.h"
#include "XlBridge/Workbook.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "view/PrintPreview.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Printer.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/TreeFrame.h"
#include "ZTViewCtrl/TreePositionsFormat.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "platform/ui/Controls.h"
#include "ZTViewCtrl/ITreePanelEdit.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"
#include "vlx/XUpdator.h"

namespace tree_panel_test {

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

std::vector<LONG> Ids(const CXPositionList& positions) {
  std::vector<LONG> ids;
  for (XChPosition* position : positions) ids.push_back(position->GetId());
  return ids;
}

class CRecordingTreeEdit : public ITreePanelEdit {
public:
  void moveUp(CXPositionList* positions) override { movedUp = Ids(*positions); }
  void moveDown(CXPositionList* positions) override { movedDown = Ids(*positions); }
  XChPosition* addPosition(XChPosition* position) override {
    addedUnder = position ? position->GetId() : -1;
    return nullptr;
  }
  void deletePositions(CXPositionList* positions) override { deleted = Ids(*positions); }
  void setLabelText(XChField* field, const WCHAR* text) override { texts.emplace_back(field ? field->GetId() : -1, CString(text)); }
  bool checkSiblingSet(CXPositionList*) override { return false; }
  bool checkCommonRelated(CXPositionList*) override { return false; }
  bool isPasteAvailable(COleDataObject*) override { return pasteAvailable; }
  bool copyPositions(CXPositionList* positions) override {
    copied = Ids(*positions);
    return true;
  }
  bool pastePositions() override { return ++pasted, true; }
  bool cutPositions(CXPositionList*) override { return true; }
  bool modifyTreeSettings(XProject*, LONG) override { return false; }
  bool createDefaultTreeSettings(XProject*, LONG) override { return ++defaultColumns, true; }
  void dropPositions(XChPosition* target, CXPositionList* positions, UINT keys) override {
    drops.push_back({target ? target->GetId() : -1, Ids(*positions), keys});
  }
  struct CDrop {
    LONG target;
    std::vector<LONG> positions;
    UINT keys;
    bool operator==(const CDrop&) const = default;
  };
  std::vector<CDrop> drops;
  bool pasteAvailable = false;

  std::vector<LONG> movedUp, movedDown, deleted, copied;
  std::vector<std::pair<LONG, CString>> texts;
  LONG addedUnder = 0;
  int pasted = 0, defaultColumns = 0;
};

// The application prints into a PDF file on the file printer.
class CTreeApp : public CWinApp, public CChartAppImpl, public CPrintDataHolder {
public:
  CTreeApp() : CWinApp(u"TreePanelTest") {
    CPrintDataHolder::initInstance(this);
    CDevNames names;
    names.driver = u"CUPS";
    names.device = u"PDF";
    names.output = u"FILE:/tmp/zt-tree-preview.pdf";
    SetPrintData(CDevMode(u"PDF").ToBlock(), names.ToBlock());
  }
  ~CTreeApp() override { CPrintDataHolder::exitInstance(); }
  IPrintDataHolder* getPrintDataHolder() override { return this; }
  int GetAppKind() override { return hostMode; }
  CZTView* getActiveView() override { return active; }
  ITreePanelEdit* getITreePanelEdit() override { return withEdit ? &edit : nullptr; }

  int hostMode = 0;
  bool withEdit = true;
  CRecordingTreeEdit edit;
  CZTView* active = nullptr;
};

// The sample in a chart view, and the panel in a visible host.
class TreePanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&m_project, &m_host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(m_project->GetFirstSubChart(&m_root));
    m_root->GetChart(&m_chart);
    ASSERT_TRUE(m_chart);
    ASSERT_TRUE(m_frame.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 500), nullptr, 0));
    m_frame.ShowWindow(SW_SHOW);
    ASSERT_TRUE(m_viewFrame.Create(nullptr, u"Org chart", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(500, 0, 1100, 500), nullptr, 0));
    m_view = std::make_unique<CZTExtView>();
    ASSERT_TRUE(m_view->CreateView(&m_viewFrame, CRect(0, 0, 600, 500)));
    m_view->Init(m_root.get(), nullptr, nullptr);
  }
  void TearDown() override {
    if (m_panel) m_panel->DestroyWindow();  // deletes itself
    m_frame.DestroyWindow();
    m_view->DestroyWindow();
    m_viewFrame.DestroyWindow();
  }

  CTreeFrame& Make(int hostMode = 0, bool withEdit = true) {
    m_app.hostMode = hostMode;
    m_app.withEdit = withEdit;
    m_app.active = m_view.get();
    m_panel = new CTreeFrame(nullptr);
    EXPECT_TRUE(m_panel->createOrgTree(&m_app, &m_frame));
    m_panel->MoveWindow(CRect(0, 0, 480, 480));
    return *m_panel;
  }
  // The view tells the panel of its selection; the panel shows the view's chart.
  CTreeView& Show() {
    m_panel->OnSelectionChanged(m_view.get(), m_view.get());
    Pump();
    return *m_panel->getTreeView();
  }
  std::vector<HTREEITEM> Rows(const CTreeView& tree) {
    std::vector<HTREEITEM> rows;
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextRow(item)) rows.push_back(item);
    return rows;
  }
  XChPosition* Selected() {
    CZTSelection* selection = m_view->GetSelection();
    XPtr<vlx::XObj> first;
    if (selection && !selection->IsEmpty() && selection->Restart()) selection->GetNext(&first);
    return dynamic_cast<XChPosition*>(first.get());
  }

  CNullHost m_host;
  XPtr<XProject> m_project;
  XPtr<XChSubChart> m_root;
  XPtr<XChart> m_chart;
  CTreeApp m_app;
  CFrameWnd m_frame;
  CFrameWnd m_viewFrame;
  CTreeFrame* m_panel = nullptr;
  std::unique_ptr<CZTExtView> m_view;
};

void CollectBox(XChPosition* position, void* context) {
  static_cast<std::set<LONG>*>(context)->insert(position->GetId());
}

TEST_F(TreePanelTest, EveryBoxOfTheChartIsOneRowUnderTheColumnsOfTheTreeDirectory) {
  Make();
  CTreeView& tree = Show();
  EXPECT_EQ(tree.GetChart(), m_chart.get());
  std::set<LONG> boxes;
  m_chart->ForEachBox(CollectBox, &boxes, 1, 0);
  ASSERT_FALSE(boxes.empty());
  std::set<LONG> shown;
  for (HTREEITEM row : Rows(tree)) {
    XChPosition* position = tree.GetTreeItemPosition(row);
    if (!position) continue;  // a "Co-Manager" row
    EXPECT_TRUE(shown.insert(position->GetId()).second) << "box " << position->GetId() << " listed twice";
    EXPECT_EQ(tree.GetPositionByID(position->GetId()), position);
  }
  EXPECT_EQ(shown, boxes);
  EXPECT_EQ(tree.GetPositionByID(-12345), nullptr);

  // The export text starts with the header line of the captions and has one line a row.
  ASSERT_GT(tree.GetColumnCount(), 0);
  CString header;
  for (int column = 0; column < tree.GetColumnCount(); ++column) header += tree.GetColumnCaption(column) + u"\t";
  header += u"\r\n";
  const CString& text = tree.GetExportText();
  EXPECT_EQ(text.Left(header.GetLength()), header);
  int lines = 0;
  for (int at = text.Find(u"\r\n"); at >= 0; at = text.Find(u"\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 1 + int(shown.size()));
  EXPECT_GE(tree.GetColumnWidth(0), CTreeView::kFirstColumnWidth);
}

// In the sample James Wilson's co-manager group comes before his co-managers Nina Petrova and
// Omar Haddad; the group's own members follow the last of them.
TEST_F(TreePanelTest, CoManagersStandUnderACoManagerRowAndTheGroupsMembersUnderTheLastOfThem) {
  Make();
  CTreeView& tree = Show();
  const auto text = [&](HTREEITEM item) { return ToUtf8(std::u16string_view(tree.GetItemText(item).GetString())); };
  const auto children = [&](HTREEITEM item) {
    std::vector<std::string> names;
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) names.push_back(text(child));
    return names;
  };
  ASSERT_EQ(tree.GetCoManagerItems().size(), 1u);
  const HTREEITEM label = tree.GetCoManagerItems().front();
  EXPECT_EQ(text(label), "Co-Manager");
  EXPECT_EQ(tree.GetTreeItemPosition(label), nullptr);
  EXPECT_EQ(text(tree.GetParentItem(label)), "James Wilson");
  EXPECT_EQ(children(label), (std::vector<std::string>{"Nina Petrova", "Omar Haddad"}));
  HTREEITEM omar = tree.GetNextSiblingItem(tree.GetChildItem(label));
  EXPECT_EQ(children(omar), (std::vector<std::string>{"Ivy Turner", "Leo Martin", "Zoe Hall", "Adam Scott"}));
  // The label row does not count as a level.
  EXPECT_EQ(tree.GetLevelOfItem(tree.GetChildItem(label)), tree.GetLevelOfItem(tree.GetParentItem(label)) + 1);

  // The box of the split-off sub-chart is one row, with the sub-chart's boxes under it.
  HTREEITEM aisha = nullptr;
  for (HTREEITEM row : Rows(tree))
    if (text(row) == "Aisha Khan") aisha = row;
  ASSERT_TRUE(aisha);
  EXPECT_EQ(children(aisha), (std::vector<std::string>{"Tom Weber", "Lena Fischer", "Ravi Patel"}));
}

TEST_F(TreePanelTest, TheLevelBoxListsTheChartsLevelsAndCollapsesBelowTheChosenOne) {
  CTreeFrame& panel = Make();
  CTreeView& tree = Show();
  const int depth = tree.GetDepth();
  ASSERT_GE(depth, 3);
  auto* box = qobject_cast<QComboBox*>(panel.getCmbLevel()->GetSafeHwnd());
  ASSERT_EQ(box->count(), depth);
  EXPECT_EQ(box->itemText(1).toStdString(), "Level: 2");
  // A chart of several levels starts on the second entry.
  EXPECT_EQ(box->currentIndex(), 1);

  panel.OnLevelChosen(1);
  int collapsed = 0;
  for (HTREEITEM row : Rows(tree)) {
    const int level = tree.GetLevelOfItem(row);
    if (!tree.GetTreeItemPosition(row) || !tree.GetChildItem(row) || level > 2) continue;
    EXPECT_EQ(bool(tree.IsExpanded(row)), level < 2) << "level " << level;
    collapsed += level == 2;
  }
  EXPECT_GT(collapsed, 0);
}

TEST_F(TreePanelTest, TheSelectionFollowsTheChartViewAndTheTreeBothWays) {
  Make();
  CTreeView& tree = Show();
  const std::vector<HTREEITEM> rows = Rows(tree);
  ASSERT_GE(rows.size(), 3u);
  // A row chosen in the tree selects its box in the view.
  tree.SelectItem(rows[2]);
  Pump();
  EXPECT_EQ(Selected(), tree.GetTreeItemPosition(rows[2]));

  // A box selected in the view selects its row alone.
  XChPosition* other = tree.GetTreeItemPosition(rows[1]);
  m_view->ClearSelection(false, false);
  m_view->DoSelectPosition(other, false, false);
  m_panel->OnSelectionChanged(m_view.get(), m_view.get());
  EXPECT_EQ(tree.GetSelectedItems(), std::vector<HTREEITEM>{rows[1]});
  EXPECT_EQ(tree.GetSelectedItem(), rows[1]);

  // An empty view selection leaves no row selected.
  m_view->ClearSelection(false, false);
  m_panel->OnSelectionChanged(m_view.get(), m_view.get());
  EXPECT_TRUE(tree.GetSelectedItems().empty());
}

TEST_F(TreePanelTest, UpOnTheFirstRowGoesToTheLastAndDownOnTheLastToTheFirst) {
  Make();
  CTreeView& tree = Show();
  const std::vector<HTREEITEM> rows = Rows(tree);
  ASSERT_GE(rows.size(), 2u);
  tree.SelectItem(rows.front());
  EXPECT_TRUE(tree.OnUpKeyPressed());
  EXPECT_EQ(tree.GetSelectedItem(), rows.back());
  EXPECT_EQ(tree.GetSelectedItems(), std::vector<HTREEITEM>{rows.back()});
  EXPECT_TRUE(tree.OnDownKeyPressed());
  EXPECT_EQ(tree.GetSelectedItem(), rows.front());
  // Inside the tree the keys are left to the tree.
  tree.SelectItem(rows[1]);
  EXPECT_FALSE(tree.OnUpKeyPressed());
  EXPECT_FALSE(tree.OnDownKeyPressed());
}

TEST_F(TreePanelTest, EditingCommandsGoToTheHostWithTheSelectedBoxes) {
  CTreeFrame& panel = Make();
  CTreeView& tree = Show();
  // The second child of some row, so that it has a previous sibling.
  HTREEITEM second = nullptr;
  for (HTREEITEM row : Rows(tree))
    if (tree.GetTreeItemPosition(row) && tree.GetTreeItemPosition(tree.GetPrevSiblingItem(row))) {
      second = row;
      break;
    }
  ASSERT_TRUE(second);
  const HTREEITEM first = tree.GetPrevSiblingItem(second);
  tree.DeselectAll();
  tree.SetItemSelected(second, TRUE);
  EXPECT_TRUE(panel.IsCommandEnabled(CTreeFrame::ID_MOVE_UP));
  panel.SendMessage(WM_COMMAND, CTreeFrame::ID_MOVE_UP, 0);
  const std::vector<LONG> moved{tree.GetTreeItemPosition(second)->GetId(), tree.GetTreeItemPosition(first)->GetId()};
  EXPECT_EQ(m_app.edit.movedUp, moved);

  tree.DeselectAll();
  tree.SetItemSelected(first, TRUE);
  tree.SetItemSelected(second, TRUE);
  // Two rows: add and move need exactly one.
  EXPECT_FALSE(panel.IsCommandEnabled(CTreeFrame::ID_ADD_POSITION));
  EXPECT_FALSE(panel.IsCommandEnabled(CTreeFrame::ID_MOVE_UP));
  panel.SendMessage(WM_COMMAND, CTreeFrame::ID_DELETE_POSITION, 0);
  EXPECT_EQ(m_app.edit.deleted, (std::vector<LONG>{moved[1], moved[0]}));
  EXPECT_TRUE(tree.OnClipboardKey('C'));
  EXPECT_EQ(m_app.edit.copied, (std::vector<LONG>{moved[1], moved[0]}));
  EXPECT_TRUE(tree.OnClipboardKey('V'));
  EXPECT_EQ(m_app.edit.pasted, 1);

  tree.DeselectAll();
  tree.SetItemSelected(first, TRUE);
  panel.SendMessage(WM_COMMAND, CTreeFrame::ID_ADD_POSITION, 0);
  EXPECT_EQ(m_app.edit.addedUnder, moved[1]);
  // A host that disables printing and the Excel export takes them off the panel.
  EXPECT_TRUE(panel.IsCommandEnabled(CTreeFrame::ID_PREVIEW_TREE));
  EXPECT_TRUE(panel.IsCommandEnabled(CTreeFrame::ID_SEND_TO_EXCEL));
  panel.DisablePrint();
  panel.DisableSendToExcel();
  for (UINT id : {CTreeFrame::ID_PRINT_TREE, CTreeFrame::ID_PREVIEW_TREE, CTreeFrame::ID_SEND_TO_EXCEL})
    EXPECT_FALSE(panel.IsCommandEnabled(id)) << id;
}

TEST_F(TreePanelTest, RestrictedHostsAndHostsWithoutTreeEditingOfferNoEdits) {
  for (const auto& [mode, withEdit] : {std::pair{1, true}, std::pair{0, false}}) {
    SCOPED_TRACE(mode);
    CTreeFrame& panel = Make(mode, withEdit);
    CTreeView& tree = Show();
    tree.SetItemSelected(tree.GetRootItem(), TRUE);
    for (UINT id : {CTreeFrame::ID_ADD_POSITION, CTreeFrame::ID_DELETE_POSITION, CTreeFrame::ID_TREE_SETTINGS})
      EXPECT_FALSE(panel.IsCommandEnabled(id)) << id;
    panel.SendMessage(WM_COMMAND, CTreeFrame::ID_ADD_POSITION, 0);
    EXPECT_EQ(m_app.edit.addedUnder, 0);
    m_panel->DestroyWindow();
    m_panel = nullptr;
  }
}

TEST_F(TreePanelTest, ItsDocumentClosedEmptiesTheTreeAndRebuildsWaitForTheNextChart) {
  CTreeFrame& panel = Make();
  CTreeView& tree = Show();
  ASSERT_TRUE(tree.HasRows());
  const LONG shownId = tree.GetTreeItemPosition(tree.GetRootItem())->GetId();
  // Another document closing leaves the rows of this one.
  XPtr<XProject> other;
  ASSERT_EQ(XOpenProjectFile(&other, &m_host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  panel.OnDocumentClosed(other.get());
  EXPECT_TRUE(tree.HasRows());
  panel.SendMessage(CTreeFrame::WM_REBUILD_TREE, 0, 0);
  EXPECT_TRUE(tree.HasRows()) << "rebuilds still come through";
  panel.OnDocumentClosed(m_project.get());
  EXPECT_EQ(tree.GetPositionByID(shownId), nullptr);
  EXPECT_FALSE(tree.HasRows());
  EXPECT_EQ(tree.GetChart(), nullptr);
  panel.SendMessage(CTreeFrame::WM_REBUILD_TREE, 0, 0);
  EXPECT_FALSE(tree.HasRows());
  panel.OnDocumentOpened(m_project.get());
  Show();
  EXPECT_TRUE(tree.HasRows());
}

// A money field of the boxes, as the tree directory's second column.
LONG AddMoneyColumn(XProject& project) {
  XPtr<XChFieldDef> def;
  project.CreateFieldDef(&def, -1);
  XPtr<XProperty> style;
  XCreateProp(&style, XP_FIELD_DEF);
  auto& record = dynamic_cast<CFieldDefStyle&>(*style);
  record.schema = efsMoney;
  record.owner = efoPosition;
  style->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  project.ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
  project.ExecuteCommand(XCommand(u"Salary", static_cast<vlx::XObj*>(def.get())));
  XPtr<XChIndex> directory;
  project.GetSecondBuiltInIndex(&directory, true);
  XPtr<vlx::XObj> first;
  XPtr<XIterator> items;
  directory->EnumItems(&items);
  if (!items || !items->Restart() || !items->GetNext(&first)) {
    // The name first, as the panel would show it alone.
    XPtr<XIterator> defs;
    project.EnumFieldDefs(&defs);
    for (XPtr<vlx::XObj> item; defs && defs->GetNext(&item); item = nullptr)
      if (auto* name = dynamic_cast<XChFieldDef*>(item.get()); name && name->GetSchema() == efsName) {
        XPtr<XChIndexItem> made;
        directory->AddItem(&made, name->GetId(), nullptr);
        break;
      }
  }
  XPtr<XChIndexItem> made;
  directory->AddItem(&made, def->GetId(), nullptr);
  return def->GetId();
}

TEST_F(TreePanelTest, ACellEditedInPlaceGoesToTheHostAndAWrongMoneyTextIsRefusedWithTheValueKept) {
  const LONG salary = AddMoneyColumn(*m_project);
  Make();
  CTreeView& tree = Show();
  ASSERT_EQ(tree.GetColumnCount(), 2);
  ASSERT_EQ(tree.GetFieldDefOfColumn(1), salary);
  const HTREEITEM row = tree.GetRootItem();
  auto* widget = qobject_cast<QTreeWidget*>(tree.GetSafeHwnd());
  const auto edit = [&](const char* typed) {
    if (!tree.EditCell(row, 1)) return false;
    Pump();
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : widget->viewport()->findChildren<QLineEdit*>())
      if (open->isVisible()) editor = open;
    if (!editor) return false;
    editor->setText(QString::fromUtf8(typed));
    QTest::keyClick(editor, Qt::Key_Return);
    Pump();
    return true;
  };
  std::vector<CString> shown;
  {
    CMessageBoxScript answer([&](const MessageBoxRequest& request) {
      shown.push_back(request.text);
      return IDOK;
    });
    ASSERT_TRUE(edit("twelve"));
  }
  EXPECT_EQ(shown, std::vector<CString>{CString(u"The entry is not valid.")});
  EXPECT_TRUE(m_app.edit.texts.empty()) << "a wrong text reached the host";

  ASSERT_TRUE(edit("12.50"));
  ASSERT_EQ(m_app.edit.texts.size(), 1u);
  EXPECT_EQ(m_app.edit.texts[0].first, salary);
  EXPECT_EQ(m_app.edit.texts[0].second, CString(u"12.50"));
  EXPECT_FALSE(tree.IsOwnEdit());

  // A row without a box and the restricted mode edit nothing.
  ASSERT_FALSE(tree.GetCoManagerItems().empty());
  EXPECT_FALSE(tree.CanEditCell(tree.GetCoManagerItems().front(), 1));
}

TEST_F(TreePanelTest, TabAndEnterMoveEditingOnAndWrapRoundPastTheCoManagerRows) {
  AddMoneyColumn(*m_project);
  Make();
  CTreeView& tree = Show();
  const HTREEITEM first = tree.GetRootItem(), last = tree.GetLastRow();
  const HTREEITEM second = tree.GetNextRow(first);
  using Cell = std::pair<HTREEITEM, int>;
  EXPECT_EQ(tree.NextCell(first, 0, true, false), (Cell{first, 1}));
  EXPECT_EQ(tree.NextCell(first, 1, true, false), (Cell{second, 0}));
  EXPECT_EQ(tree.NextCell(last, 1, true, false), (Cell{first, 0})) << "Tab on the last cell opens the first";
  EXPECT_EQ(tree.NextCell(first, 0, true, true), (Cell{last, 1}));
  EXPECT_EQ(tree.NextCell(last, 1, false, false), (Cell{first, 1}));
  EXPECT_EQ(tree.NextCell(first, 1, false, true), (Cell{last, 1}));
  const HTREEITEM label = tree.GetCoManagerItems().front();
  const HTREEITEM before = tree.GetPrevRow(label);
  EXPECT_EQ(tree.NextCell(before, 0, false, false), (Cell{tree.GetNextRow(label), 0})) << "the label row is skipped";
}

// The text style of that kind on the directory's first item.
void SetFirstItemTextStyle(XProject& project, EXProperty kind, const CTextStyle& style, LONG members) {
  XPtr<XChIndex> directory;
  project.GetSecondBuiltInIndex(&directory, true);
  XPtr<XIterator> items;
  directory->EnumItems(&items);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(items && items->Restart() && items->GetNext(&first));
  XPtr<XProperty> property;
  XCreateProp(&property, kind);
  auto& record = dynamic_cast<CTextStyle&>(*property);
  record.font = style.font;
  record.color = style.color;
  record.align = style.align;
  property->SetMembers(members);
  project.ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), first.get()));
}

TEST_F(TreePanelTest, ColumnsTakeFontColourAndAlignmentFromTheTreeDirectorysTextStyles) {
  // The fallback column: Verdana, 8 points.
  Make();
  CTreeView& fallback = Show();
  EXPECT_EQ(std::u16string(fallback.ColumnFont(0, false).lfFaceName), u"Verdana");
  EXPECT_EQ(fallback.ColumnFont(0, false).lfHeight, -11);
  m_panel->DestroyWindow();

  AddMoneyColumn(*m_project);
  CTextStyle cell;
  cell.SetFaceName(u"Courier New");
  cell.font.lfHeight = -12;
  cell.font.lfWeight = FW_BOLD;
  cell.color = 0x0000FF;
  cell.align = 2;
  SetFirstItemTextStyle(*m_project, XP_TEXT, cell,
                        CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_WEIGHT | CTextStyle::M_COLOR | CTextStyle::M_ALIGN);
  CTextStyle header;
  header.SetFaceName(u"Times New Roman");
  header.font.lfHeight = -20;
  header.color = 0x008000;
  header.align = 6;
  SetFirstItemTextStyle(*m_project, XP_LABEL_TEXT, header,
                        CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_COLOR | CTextStyle::M_ALIGN);
  Make();
  CTreeView& tree = Show();
  const LOGFONT font = tree.ColumnFont(0, false);
  EXPECT_EQ(std::u16string(font.lfFaceName), u"Courier New");
  EXPECT_EQ(font.lfHeight, -16) << "12 points on the screen";
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  EXPECT_EQ(tree.ColumnColor(0), COLORREF(0x0000FF));
  EXPECT_EQ(tree.ColumnFormat(0), TLCFMT_RIGHT);
  EXPECT_EQ(tree.ColumnFormat(1), TLCFMT_LEFT) << "a column without a style";
  auto* widget = qobject_cast<QTreeWidget*>(tree.GetSafeHwnd());
  QTreeWidgetItem* caption = widget->headerItem();
  EXPECT_EQ(caption->font(0).family(), "Times New Roman");
  EXPECT_EQ(caption->foreground(0).color(), QColor(0, 128, 0));
  EXPECT_TRUE(caption->textAlignment(0) & Qt::AlignHCenter);
  EXPECT_EQ(tree.GetHeaderHeight(), QFontMetrics(caption->font(0)).height() + 2) << "the tallest caption sets the header";

  // The cells draw in the column's colour on white.
  tree.DeselectAll();
  widget->resize(400, 300);
  Pump();
  const QImage shown = widget->viewport()->grab().toImage();
  int red = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < std::min(shown.width(), tree.GetColumnWidth(0)); ++x) {
      const QColor pixel = shown.pixelColor(x, y);
      red += pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100;
    }
  EXPECT_GT(red, 20) << "the first column's names are red";

  // The alignment byte: 0 left, 2 right, 6 centred, 4 leaves the column as it was.
  const std::pair<uint8_t, int> aligns[] = {{0, TLCFMT_LEFT}, {6, TLCFMT_CENTER}, {4, TLCFMT_LEFT}, {2, TLCFMT_RIGHT}};
  for (const auto& [align, format] : aligns) {
    cell.align = align;
    SetFirstItemTextStyle(*m_project, XP_TEXT, cell, CTextStyle::M_ALIGN);
    tree.doUpdateTree();
    EXPECT_EQ(tree.ColumnFormat(0), format) << int(align);
  }
}

TEST_F(TreePanelTest, ALinkCellShowsTheHandAndOpensAsChartLinksDoButNeverAProgram) {
  AddMoneyColumn(*m_project);
  // A link field as the third column, with an address in the top box and a program in the next.
  XPtr<XChFieldDef> def;
  m_project->CreateFieldDef(&def, -1);
  {
    XPtr<XProperty> style;
    XCreateProp(&style, XP_FIELD_DEF);
    auto& record = dynamic_cast<CFieldDefStyle&>(*style);
    record.schema = efsGeneral;
    record.owner = efoPosition;
    record.flags = CFieldDefStyle::F_HYPERLINKED;
    style->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER | CFieldDefStyle::M_HYPERLINKED);
    m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
    m_project->ExecuteCommand(XCommand(u"Home page", static_cast<vlx::XObj*>(def.get())));
    XPtr<XChIndex> directory;
    m_project->GetSecondBuiltInIndex(&directory, true);
    XPtr<XChIndexItem> made;
    directory->AddItem(&made, def->GetId(), nullptr);
  }
  Make();
  CTreeView& tree = Show();
  ASSERT_EQ(tree.GetColumnCount(), 3);
  const HTREEITEM top = tree.GetRootItem(), next = tree.GetNextRow(top);
  const auto setLink = [&](HTREEITEM row, const char16_t* target) {
    XPtr<XChField> field;
    ASSERT_TRUE(tree.GetTreeItemPosition(row)->GetField(def->GetId(), &field) && field);
    // The shown text is the value; the address is the value's link.
    m_project->ExecuteCommand(XCommand(u"Link", static_cast<vlx::XObj*>(field.get())));
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_VAL);
    dynamic_cast<CFieldValStyle&>(*property).value.SetString(target);
    property->SetMembers(CFieldValStyle::M_VALUE);
    m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(field.get())));
  };
  setLink(top, u"https://example.org/people");
  setLink(next, u"/bin/sh");
  CString link;
  EXPECT_TRUE(tree.hasLinkText(top, 2, link));
  EXPECT_EQ(link, CString(u"https://example.org/people"));
  EXPECT_FALSE(tree.hasLinkText(tree.GetLastRow(), 2, link)) << "an empty cell holds no link";

  auto* widget = qobject_cast<QTreeWidget*>(tree.GetSafeHwnd());
  widget->setColumnWidth(0, 250);
  widget->setColumnWidth(1, 100);
  const auto cellPoint = [&](HTREEITEM row, int column) {
    const QRect rect = widget->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(row));
    const int left = widget->header()->sectionViewportPosition(column);
    return QPoint(left + 10, rect.center().y());
  };
  std::vector<std::string> opened;
  CDesktopOpenerScript opener([&](const CString& path) {
    opened.push_back(ToUtf8(std::u16string_view(path.GetString())));
    return TRUE;
  });
  // The pointer over the link shows the hand; over the name it does not.
  QTest::mouseMove(widget->viewport(), cellPoint(top, 2));
  Pump();
  EXPECT_EQ(widget->viewport()->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(widget->viewport(), cellPoint(top, 0));
  Pump();
  EXPECT_NE(widget->viewport()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_FALSE(tree.followLink(CPoint(cellPoint(top, 1).x(), cellPoint(top, 1).y()), false)) << "no link field";

  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, cellPoint(top, 2));
  Pump();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/people"});

  std::vector<CString> shown;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    shown.push_back(request.text);
    return IDYES;
  });
  EXPECT_TRUE(tree.followLink(CPoint(cellPoint(next, 2).x(), cellPoint(next, 2).y()), true));
  EXPECT_EQ(opened.size(), 1u) << "a program is never started";
  EXPECT_EQ(shown, std::vector<CString>{CString(u"Unable to open link")});
}

TEST_F(TreePanelTest, ARowDroppedOnAnotherMovesUnderItWithCtrlCopiesAndNeverGoesIntoItsOwnSubtree) {
  Make();
  CTreeView& tree = Show();
  auto* widget = qobject_cast<QTreeWidget*>(tree.GetSafeHwnd());
  const std::vector<HTREEITEM> rows = Rows(tree);
  // A row with a row below it, and a row elsewhere.
  HTREEITEM dragged = nullptr;
  for (HTREEITEM row : rows)
    if (row != rows.front() && tree.GetTreeItemPosition(row) && tree.GetChildItem(row) && tree.GetTreeItemPosition(tree.GetChildItem(row)))
      dragged = row;
  ASSERT_TRUE(dragged);
  const HTREEITEM below = tree.GetChildItem(dragged), top = rows.front();
  const auto at = [&](HTREEITEM row) {
    const QPoint point = widget->viewport()->mapTo(widget, widget->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(row)).center());
    return CPoint(point.x(), point.y());
  };
  const LONG draggedId = tree.GetTreeItemPosition(dragged)->GetId();
  const LONG topId = tree.GetTreeItemPosition(top)->GetId();
  tree.DeselectAll();
  tree.SetItemSelected(dragged, TRUE);
  COleDataSource source;
  ASSERT_TRUE(tree.MakeDragData(source));
  const std::vector<BYTE>* bytes = source.GetCachedData(CLIPFORMAT(CTreeView::getClipboardFormat()));
  ASSERT_TRUE(bytes);
  const QString mime = QString::fromStdU16String(GetClipboardFormatMimeType(CTreeView::getClipboardFormat()).str());
  const auto dataOf = [&](const std::vector<BYTE>& data) {
    auto mimeData = std::make_unique<QMimeData>();
    mimeData->setData(mime, QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())));
    return mimeData;
  };
  const std::unique_ptr<QMimeData> ours = dataOf(*bytes);
  COleDataObject data;
  data.Attach(ours.get());

  struct Case {
    const char* what;
    HTREEITEM over;
    DWORD keys;
    DROPEFFECT effect;
  };
  const Case cases[] = {
      {"onto another row", top, 0, DROPEFFECT_MOVE},
      {"onto another row with Ctrl", top, MK_CONTROL, DROPEFFECT_COPY},
      {"onto itself", dragged, 0, DROPEFFECT_NONE},
      {"into its own subtree", below, 0, DROPEFFECT_NONE},
      {"a copy into its own subtree", below, MK_CONTROL, DROPEFFECT_COPY},
  };
  for (const Case& c : cases) EXPECT_EQ(tree.OnDragEnter(&data, c.keys, at(c.over)), c.effect) << c.what;

  EXPECT_EQ(tree.OnDragEnter(&data, 0, at(top)), DROPEFFECT_MOVE);
  EXPECT_EQ(tree.GetDropHilightItem(), top);
  EXPECT_TRUE(tree.OnDrop(&data, DROPEFFECT_MOVE, at(top)));
  EXPECT_EQ(m_app.edit.drops, (std::vector<CRecordingTreeEdit::CDrop>{{topId, {draggedId}, 0}}));
  EXPECT_EQ(tree.GetDropHilightItem(), nullptr) << "the mark goes with the drop";
  EXPECT_TRUE(tree.GetDragList().IsEmpty());
  EXPECT_EQ(tree.OnDragOver(&data, 0, at(dragged)), DROPEFFECT_NONE);
  EXPECT_FALSE(tree.OnDrop(&data, DROPEFFECT_MOVE, at(dragged))) << "after a drop nothing is dragged";

  // Another process's data: ids without a row are passed over, a count beyond the data refuses it.
  const std::unique_ptr<QMimeData> stranger = dataOf(EncodeTreePositions({draggedId, 987654}));
  data.Attach(stranger.get());
  EXPECT_EQ(tree.OnDragEnter(&data, 0, at(top)), DROPEFFECT_MOVE);
  EXPECT_EQ(Ids(tree.GetDragList()), std::vector<LONG>{draggedId});
  std::vector<BYTE> cut = EncodeTreePositions({draggedId, topId});
  cut.resize(cut.size() - 2);
  const std::unique_ptr<QMimeData> broken = dataOf(cut);
  data.Attach(broken.get());
  EXPECT_EQ(tree.OnDragEnter(&data, 0, at(top)), DROPEFFECT_NONE);
  EXPECT_TRUE(tree.GetDragList().IsEmpty());
}

TEST_F(TreePanelTest, OtherDataDropsTheChartsSelectedBoxesWhenTheHostTakesItButNeverASearchResult) {
  Make();
  CTreeView& tree = Show();
  auto* widget = qobject_cast<QTreeWidget*>(tree.GetSafeHwnd());
  const std::vector<HTREEITEM> rows = Rows(tree);
  const HTREEITEM top = rows.front(), last = tree.GetLastRow();
  const QPoint point = widget->viewport()->mapTo(widget, widget->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(top)).center());
  XChPosition* moved = tree.GetTreeItemPosition(last);
  m_view->ClearSelection(false, false);
  m_view->DoSelectPosition(moved, false, true);
  QMimeData text, search;
  text.setText("Ann");
  search.setData(QString::fromStdU16String(GetClipboardFormatMimeType(RegisterClipboardFormat(u"CF_Zentara5.searchfmt")).str()), "s");
  COleDataObject plain, results;
  plain.Attach(&text);
  results.Attach(&search);
  EXPECT_EQ(tree.OnDragEnter(&plain, 0, CPoint(point.x(), point.y())), DROPEFFECT_NONE) << "the host does not take it";
  m_app.edit.pasteAvailable = true;
  EXPECT_EQ(tree.OnDragEnter(&plain, 0, CPoint(point.x(), point.y())), DROPEFFECT_MOVE);
  EXPECT_EQ(Ids(tree.GetDragList()), std::vector<LONG>{moved->GetId()});
  EXPECT_EQ(tree.OnDragEnter(&results, 0, CPoint(point.x(), point.y())), DROPEFFECT_NONE) << "search results are refused";
  m_app.active = nullptr;
  EXPECT_EQ(tree.OnDragEnter(&plain, 0, CPoint(point.x(), point.y())), DROPEFFECT_NONE) << "no chart view, no drop";
}

std::string PdfText(const std::filesystem::path& pdf) {
  std::string text;
  if (FILE* pipe = ::popen(("pdftotext -layout " + pdf.string() + " -").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST_F(TreePanelTest, ThePrintedTreePagesDownThenAcrossUnderTheHeaderAndLeavesClosedRowsOut) {
  AddMoneyColumn(*m_project);
  Make();
  CTreeView& tree = Show();
  ASSERT_EQ(tree.GetColumnCount(), 2);
  tree.TakePrintRows();
  const int rows = int(Rows(tree).size());
  const int header = CTreeView::kPrintHeaderHeight, row = CTreeView::kPrintRowHeight;
  using Page = std::tuple<int, int, int, int>;
  const auto pages = [&](int width, int height) {
    std::vector<Page> out;
    for (const CTreeView::CPrintPage& page : tree.PaginatePrint(width, height))
      out.emplace_back(page.firstRow, page.lastRow, page.firstColumn, page.lastColumn);
    return out;
  };
  struct Case {
    const char* what;
    int width, height;
    std::vector<Page> expected;
  };
  std::vector<Page> threeDown, across;
  for (int first = 0; first < rows; first += 3) threeDown.emplace_back(first, std::min(rows, first + 3) - 1, 0, 1);
  for (int column : {0, 1})
    for (int first = 0; first < rows; first += 3) across.emplace_back(first, std::min(rows, first + 3) - 1, column, column);
  const Case cases[] = {
      {"all on one page", 2000, 2000, {{0, rows - 1, 0, 1}}},
      {"three rows a page", 400, header + 3 * row + row - 1, threeDown},
      {"one column a page, down first", 300, header + 3 * row, across},
      {"a column wider than the page", 100, header + 3 * row, across},
      {"not one row fits", 2000, header + row - 1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(pages(c.width, c.height), c.expected) << c.what;

  // Closed rows are not printed.
  m_panel->OnLevelChosen(0);
  tree.TakePrintRows();
  const std::vector<CTreeView::CPrintPage> top = tree.PaginatePrint(2000, 2000);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].lastRow, 0) << "Level: 1 prints the top row alone";
}

TEST_F(TreePanelTest, APrintedTreeListsEveryRowWithTheHeaderOnEachPage) {
  AddMoneyColumn(*m_project);
  Make();
  CTreeView& tree = Show();
  // The first column wider than the sheet puts the second on pages of its own.
  tree.SetColumnWidth(0, 1200);
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "zt-tree-panel.pdf";
  std::filesystem::remove(pdf);
  CDevNames names;
  names.driver = u"CUPS";
  names.device = u"PDF";
  names.output = AfxFileOutput(FromUtf8(pdf.string()));
  CPrinterDC dc(names, CDevMode(u"PDF"));
  ASSERT_TRUE(dc.IsValid());
  ASSERT_TRUE(tree.PrintTo(dc, nullptr));
  const int resolution = dc.GetDeviceCaps(LOGPIXELSX);
  const size_t pages = tree.PaginatePrint(dc.GetDeviceCaps(HORZRES) * 96 / resolution, dc.GetDeviceCaps(VERTRES) * 96 / resolution).size();
  EXPECT_EQ(dc.PagesPrinted(), int(pages));
  EXPECT_EQ(pages % 2, 0u) << "each band of rows twice, once for each column";
  const std::string text = PdfText(pdf);
  for (HTREEITEM row : Rows(tree)) {
    const std::string name = ToUtf8(std::u16string_view(tree.GetItemText(row).GetString()));
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(Count(text, "Salary"), int(pages / 2)) << "the header tops every page of the money column";
  std::filesystem::remove(pdf);
}

TEST_F(TreePanelTest, ThePreviewShowsTheTreesPagesAndPrintingFromItPrintsTheTreeDeselected) {
  Make();
  CTreeView& tree = Show();
  tree.SetItemSelected(tree.GetRootItem(), TRUE);
  m_frame.SetWindowText(u"Host");
  ASSERT_TRUE(m_panel->IsCommandEnabled(CTreeFrame::ID_PREVIEW_TREE));
  m_panel->SendMessage(WM_COMMAND, CTreeFrame::ID_PREVIEW_TREE, 0);
  Pump();
  CZTPrintPreview* preview = tree.GetPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(tree.GetSelectedItems().empty()) << "the preview shows the tree deselected";
  EXPECT_EQ(m_app.getIPrintFromPreviewOwner(), &tree);
  EXPECT_NE(m_frame.GetWindowText(), CString(u"Host")) << "the frame's title says that a preview shows";
  EXPECT_FALSE(m_panel->IsCommandEnabled(CTreeFrame::ID_PREVIEW_TREE));
  EXPECT_EQ(preview->GetLastPage(), 1u);
  EXPECT_FALSE(preview->IsPageSetupAllowed());
  const QImage page = preview->RenderPage(1);
  ASSERT_FALSE(page.isNull());
  int dark = 0;
  for (int y = 0; y < page.height(); y += 2)
    for (int x = 0; x < page.width(); x += 2) dark += qGray(page.pixel(x, y)) < 128;
  EXPECT_GT(dark, 100) << "the page shows the rows' texts";

  // Print in the preview closes it and prints the tree through the print dialog; the owner
  // stays until the print command has come.
  std::vector<QString> dialogs;
  CModalWatcher cancel([&](QWidget* dialog) {
    dialogs.push_back(dialog->windowTitle());
    dialog->close();
  });
  tree.SetItemSelected(tree.GetRootItem(), TRUE);
  preview->OnCommand(ID_PREVIEW_CLOSE, 0);
  EXPECT_EQ(tree.GetPreview(), nullptr);
  EXPECT_EQ(m_frame.GetWindowText(), CString(u"Host"));
  EXPECT_EQ(m_app.getIPrintFromPreviewOwner(), &tree);
  m_app.getIPrintFromPreviewOwner()->doPrintFromPreview();
  EXPECT_EQ(dialogs, std::vector<QString>{"Print"});
  EXPECT_TRUE(tree.GetSelectedItems().empty());
  Pump();
  EXPECT_EQ(m_app.getIPrintFromPreviewOwner(), nullptr) << "the posted state message ends the ownership";
}

TEST_F(TreePanelTest, SendTreeToExcelGivesAWorkbookOfTheHeaderLineAndOneRowPerRow) {
  AddMoneyColumn(*m_project);
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / ("zt-tree-excel-" + std::to_string(::getpid()));
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  std::vector<std::string> opened;
  CDesktopOpenerScript opener([&](const CString& path) {
    opened.push_back(ToUtf8(std::u16string_view(path.GetString())));
    return TRUE;
  });
  Make();
  CTreeView& tree = Show();
  ASSERT_TRUE(m_panel->IsCommandEnabled(CTreeFrame::ID_SEND_TO_EXCEL));
  m_panel->SendMessage(WM_COMMAND, CTreeFrame::ID_SEND_TO_EXCEL, 0);
  unsetenv("XDG_CACHE_HOME");
  ASSERT_EQ(opened.size(), 1u);
  std::string error;
  xls::CSheetCells cells;
  const std::unique_ptr<xls::CWorkbook> book = xls::OpenWorkbook(opened[0], error);
  ASSERT_TRUE(book && book->ReadSheet(0, cells, error)) << error;
  for (int column = 0; column < tree.GetColumnCount(); ++column) {
    const xls::CSheetCell* caption = cells.Find(0, column);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text, tree.GetColumnCaption(column).str());
  }
  std::vector<HTREEITEM> rows;
  for (HTREEITEM row : Rows(tree))
    if (tree.GetTreeItemPosition(row)) rows.push_back(row);
  EXPECT_EQ(cells.rowCount, 1 + int(rows.size())) << "a line for each box";
  ASSERT_TRUE(cells.Find(1, 0));
  EXPECT_EQ(cells.Find(1, 0)->text, tree.GetItemText(rows.front()).str());
  std::filesystem::remove_all(cache);

  // The formats the tree offers an export: text headers but the last, then each column's type.
  std::list<CAdvExportExcelInfo> formats;
  formats.push_back({9, 9, 9});
  m_panel->PrepareAdvExportExcelInfo(formats);
  using Format = std::tuple<int, int, int>;
  std::vector<Format> got;
  for (const CAdvExportExcelInfo& format : formats) got.emplace_back(format.row, format.column, format.kind);
  EXPECT_EQ(got, (std::vector<Format>{{0, 0, 1}, {-1, 0, int(eftName)}, {-1, 1, int(eftMoney)}}));
}

TEST(TreePositionsFormatTest, ReadsWhatItWritesAndRefusesACountBeyondTheData) {
  const std::vector<LONG> ids{5, -1, 70000};
  const std::vector<BYTE> bytes = EncodeTreePositions(ids);
  EXPECT_EQ(bytes.size(), 2u + 4 * ids.size());
  std::vector<LONG> read;
  EXPECT_TRUE(DecodeTreePositions(bytes.data(), bytes.size(), read));
  EXPECT_EQ(read, ids);

  std::vector<LONG> many(0xFFFF, 7);
  const std::vector<BYTE> long_form = EncodeTreePositions(many);
  EXPECT_EQ(long_form.size(), 6u + 4 * many.size());
  EXPECT_TRUE(DecodeTreePositions(long_form.data(), long_form.size(), read));
  EXPECT_EQ(read.size(), many.size());

  struct Case {
    std::vector<BYTE> bytes;
    bool reads;
  };
  for (const Case& c : {Case{{}, false}, Case{{0x01}, false}, Case{{0x00, 0x00}, true},
                        Case{{0x02, 0x00, 0x05, 0x00, 0x00, 0x00}, false}, Case{{0xFF, 0xFF, 0x01, 0x00}, false},
                        Case{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, false}}) {
    read = {1};
    EXPECT_EQ(DecodeTreePositions(c.bytes.data(), c.bytes.size(), read), c.reads) << c.bytes.size();
    if (!c.reads) EXPECT_TRUE(read.empty());
  }
}

}  // namespace tree_panel_test
