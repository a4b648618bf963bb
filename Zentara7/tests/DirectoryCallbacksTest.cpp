// The program's side of the Directory panel: the Manage dialog of directories, the question before
// persons are deleted, and the default columns of a fresh panel setting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "Widgetry/LinkPropsDlg.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "ZT5Wizard/CSplitInfo.h"
#include "controllers/PersonsController.h"
#include "document/ModelProperties.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/ITreePanelEdit.h"
#include "app/ZentaraApp.h"
#include "callbacks/DirectoryEdit.h"
#include "document/ZTModel.h"
#include "mainframe/FramePalettes.h"
#include "mainframe/MainFrame.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "view/ZentaraView.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "platform/ui/Clipboard.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

namespace {

// Plays the user for every modal dialog while it lives: each is cancelled.
class CCancelAll {
public:
  CCancelAll() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(modal))) {
        ++cancelled;
        dialog->EndDialog(IDCANCEL);
      }
    });
    m_timer.start();
  }
  int cancelled = 0;

private:
  QTimer m_timer;
};

// The Search panel as the frame's palette 108.
class CSearchStandIn : public CWnd, public CZTPalette {
public:
  explicit CSearchStandIn(IPaletteManager* manager) : CZTPalette(manager) {}
  ~CSearchStandIn() override { DetachFromManager(); }
  unsigned GetID() override { return kSearchPalette; }
  HICON GetIcon() override { return nullptr; }
  CString GetCaption() override { return u"Search"; }
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return false; }
};

class DirectoryCallbacksTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Create(nullptr, u"Zentara", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 800), nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, u"Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 960, 740), &frame, 0));
    frame.MDIActivate(&child);
    app.m_pDocManager = new CDocManager;
    auto* charts = new CMultiDocTemplate(u"Chart");
    app.m_pDocManager->AddDocTemplate(charts);
    document = std::make_unique<CZentaraDoc>();
    document->m_bAutoDelete = FALSE;
    ASSERT_TRUE(document->OnOpenDocument(u"" ZT_TESTDATA "/sample/sample.ztx"));
    charts->AddDocument(document.get());
    project = document->GetXProject();
    ASSERT_TRUE(project && project->GetFirstSubChart(&subChart) && subChart);
    edit = dynamic_cast<CDirectoryEdit*>(app.getIDirectoryEdit());
    ASSERT_TRUE(edit);
  }
  void TearDown() override {
    if (view) {
      child.SetActiveView(nullptr);
      view->DestroyWindow();
      view.reset();
    }
    app.m_pMainWnd = nullptr;
    child.DestroyWindow();
    frame.DestroyWindow();
    subChart.Release();
    document.reset();
  }
  void OpenView() {
    view = std::make_unique<CZentaraView>();
    document->AddView(view.get());
    view->SetStartSubChart(subChart.get());
    ASSERT_TRUE(view->CreateView(&child, CRect(0, 0, 900, 700)));
    child.SetActiveView(view.get());
    app.m_pMainWnd = &frame;
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_EQ(app.GetActiveChartView(), view.get());
  }
  std::vector<LONG> Columns(XChIndex* index) {
    std::vector<LONG> ids;
    XPtr<XIterator> items;
    index->EnumItems(&items);
    for (XPtr<vlx::XObj> next; items && items->GetNext(&next);) ids.push_back(dynamic_cast<XChIndexItem*>(next.get())->GetId());
    return ids;
  }
  int Steps() {
    XPtr<XIterator> steps;
    return project->EnumUndoSteps(&steps) && steps ? int(steps->GetSize()) : 0;
  }
  std::u16string LastStep() {
    XPtr<XIterator> steps;
    XPtr<vlx::XObj> step;
    if (!project->EnumUndoSteps(&steps) || !steps || !steps->GetNext(&step)) return {};
    return std::u16string(dynamic_cast<XChDoing*>(step.get())->GetName());
  }
  // The boxes of kinds 2 to 4 of the view's sub-chart, a box before those below it.
  std::vector<XPtr<XChPosition>> Boxes() {
    std::vector<XPtr<XChPosition>> boxes;
    subChart->ForEachBox(
        [](XChPosition* box, void* context) {
          if (box->GetKind() >= 2 && box->GetKind() <= 4) static_cast<std::vector<XPtr<XChPosition>>*>(context)->emplace_back(box);
        },
        &boxes, true, false);
    return boxes;
  }
  std::vector<XPtr<XChPosition>> Children(XChPosition* box) {
    std::vector<XPtr<XChPosition>> children;
    LONG assistants = 0;
    const LONG count = box->GetChildCount(&assistants);
    for (LONG i = 0; i < count; ++i) {
      XPtr<XChPosition> child;
      if (box->GetChild(i, &child) >= 0 && child) children.push_back(child);
    }
    return children;
  }
  std::u16string ShownText(XChPosition* box) {
    XPtr<XIterator> fields;
    box->EnumFields(&fields);
    std::u16string text;
    for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);) {
      XPtr<XChFieldVal> value;
      if (dynamic_cast<XChField*>(next.get())->GetFieldVal(&value) && value) text += GetFieldValText(value.get()).GetString(), text += u"|";
    }
    return text;
  }
  std::vector<XPtr<XChFieldDef>> Fields() {
    std::vector<XPtr<XChFieldDef>> fields;
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);) fields.emplace_back(dynamic_cast<XChFieldDef*>(next.get()));
    return fields;
  }

  CTempRegistry registry;
  CZentaraApp app;
  CMDIFrameWnd frame;
  CMDIChildWnd child;
  std::unique_ptr<CZentaraDoc> document;
  std::unique_ptr<CZentaraView> view;
  XProject* project = nullptr;
  XPtr<XChSubChart> subChart;
  CDirectoryEdit* edit = nullptr;
};

TEST_F(DirectoryCallbacksTest, TheManageDialogClosedWithCancelAnswersTheCurrentDirectory) {
  XPtr<XChIndex> staff;
  ASSERT_GE(project->CreateIndex(&staff), 0);
  project->ExecuteCommand(XCommand(u"Staff", static_cast<vlx::XObj*>(staff.get())));
  XPtr<XChIndexItem> item;
  staff->AddItem(&item, Fields().front()->GetId(), nullptr);
  CCancelAll user;
  EXPECT_EQ(edit->manageDirectories(project, staff->GetId()), staff->GetId());
  EXPECT_EQ(user.cancelled, 1);
  // An unknown current directory gives none.
  EXPECT_EQ(edit->manageDirectories(project, -1), -1);
}

TEST_F(DirectoryCallbacksTest, DeletingAsksFirstAndOnlyYesDeletesInOneStep) {
  OpenView();
  XPtr<XChScenario> scenario;
  XPtr<XChart> chart(view->GetXChart());
  chart->GetScenario(&scenario);
  XPtr<XIterator> all;
  scenario->EnumPersons(&all);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(all->GetNext(&first));
  const std::vector<XPtr<XChPerson>> persons{XPtr<XChPerson>(dynamic_cast<XChPerson*>(first.get()))};
  std::vector<std::u16string> questions;
  int answer = IDNO;
  CMessageBoxScript user([&](const MessageBoxRequest& request) {
    questions.emplace_back(request.text.GetString());
    return answer;
  });
  EXPECT_FALSE(edit->deletePersons(persons, nullptr, false));
  EXPECT_FALSE(edit->deletePersons(persons, nullptr, true));
  EXPECT_EQ(questions, (std::vector<std::u16string>{u"Are you sure you want to delete the selected record(s)?",
                                                    u"Are you sure you want to delete Orphans?"}));
  XPtr<XChPerson> still;
  EXPECT_TRUE(scenario->GetPerson(persons.front()->GetId(), &still) && still);
  still.Release();
  answer = IDYES;
  EXPECT_TRUE(edit->deletePersons(persons, nullptr, false));
  EXPECT_FALSE(scenario->GetPerson(persons.front()->GetId(), &still));
  XPtr<XIterator> steps;
  XPtr<vlx::XObj> step;
  ASSERT_TRUE(project->EnumUndoSteps(&steps) && steps && steps->GetNext(&step));
  EXPECT_EQ(std::u16string(dynamic_cast<XChDoing*>(step.get())->GetName()), u"Delete person(s)");
}

TEST_F(DirectoryCallbacksTest, DefaultColumnsAreTheFirstNameAndEveryTitleElseTheFirstField) {
  std::vector<LONG> expected;
  bool name = false;
  for (const XPtr<XChFieldDef>& field : Fields()) {
    const DWORD type = DWORD(field->GetSchema()) & ~DWORD(0x10000);
    if (type == efsTitle || (type == efsName && !name)) expected.push_back(field->GetId());
    name = name || type == efsName;
  }
  ASSERT_GE(expected.size(), 2u);
  XPtr<XChIndex> index;
  ASSERT_GE(project->CreateIndex(&index), 0);
  CDirectoryEdit::AddDefaultColumns(project, index.get(), nullptr);
  EXPECT_EQ(Columns(index.get()), expected);
  // Without a Name or Title field the first field is the column.
  for (const XPtr<XChFieldDef>& field : Fields()) {
    const DWORD type = DWORD(field->GetSchema()) & ~DWORD(0x10000);
    if (type == efsTitle || type == efsName) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(field.get())));
  }
  XPtr<XChIndex> bare;
  ASSERT_GE(project->CreateIndex(&bare), 0);
  CDirectoryEdit::AddDefaultColumns(project, bare.get(), nullptr);
  EXPECT_EQ(Columns(bare.get()), std::vector<LONG>{Fields().front()->GetId()});
}

}  // namespace

namespace {

// The field the chart is split by joins in the fields' order; the Position field and the
// designated field come last, and a field that is a column already is not added again.
TEST_F(DirectoryCallbacksTest, DefaultColumnsAddTheSplitPositionAndDesignatedFieldsOnce) {
  std::vector<LONG> titlesAndName, others;
  bool name = false;
  for (const XPtr<XChFieldDef>& field : Fields()) {
    const DWORD type = DWORD(field->GetSchema()) & ~DWORD(0x10000);
    if (type == efsTitle || (type == efsName && !name)) titlesAndName.push_back(field->GetId());
    else if (type != efsName) others.push_back(field->GetId());
    name = name || type == efsName;
  }
  for (const WCHAR* label : {u"Site", u"Grade", u"Unit"}) {
    XPtr<XChFieldDef> made;
    ASSERT_GE(project->CreateFieldDef(&made, -1), 0);
    CFieldDefStyle kind;
    kind.schema = efsGeneral;
    kind.owner = efoPerson;
    kind.members = CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER;
    project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), static_cast<vlx::XObj*>(made.get())));
    project->ExecuteCommand(XCommand(label, static_cast<vlx::XObj*>(made.get())));
    others.push_back(made->GetId());
  }
  const LONG position = others.end()[-3], designated = others.end()[-2], split = others.end()[-1];
  XPtr<XChFieldDef> splitField;
  ASSERT_TRUE(project->GetFieldDef(split, &splitField) && splitField);
  XPtr<XChart> chart;
  ASSERT_TRUE(subChart->GetChart(&chart) && chart);
  CSplitInfo info(subChart.get());
  info.m_nSplitType = CSplitInfo::kByField;
  info.m_strFieldToSplit = GetObjectName(splitField.get());
  CSplitStyle style;
  CSplitInfo::GetSplitStyle(info, project, style);
  project->ExecuteCommand(XCommand(MakeProperty(XP_SPLIT, style).get(), static_cast<vlx::XObj*>(chart.get())));
  XVariant positionValue;
  positionValue.SetTag5(position);
  project->SetParameterValue(1016, -1, positionValue);
  CFieldDefStyle mark;
  mark.flags = 0x10;
  mark.members = CFieldDefStyle::M_FLAG4;
  XPtr<XChFieldDef> designatedField;
  ASSERT_TRUE(project->GetFieldDef(designated, &designatedField) && designatedField);
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, mark).get(), static_cast<vlx::XObj*>(designatedField.get())));
  ASSERT_EQ(project->GetMarkedFieldDef(nullptr, nullptr), designated);

  std::vector<LONG> expected;
  for (const XPtr<XChFieldDef>& field : Fields())
    if (std::ranges::count(titlesAndName, field->GetId()) || field->GetId() == split) expected.push_back(field->GetId());
  expected.insert(expected.end(), {position, designated});
  XPtr<XChIndex> index;
  ASSERT_GE(project->CreateIndex(&index), 0);
  CDirectoryEdit::AddDefaultColumns(project, index.get(), chart.get());
  EXPECT_EQ(Columns(index.get()), expected);
  // The Position field is the split field: one column.
  positionValue.SetTag5(split);
  project->SetParameterValue(1016, -1, positionValue);
  expected.erase(expected.end() - 2);
  XPtr<XChIndex> again;
  ASSERT_GE(project->CreateIndex(&again), 0);
  CDirectoryEdit::AddDefaultColumns(project, again.get(), chart.get());
  EXPECT_EQ(Columns(again.get()), expected);
}

TEST_F(DirectoryCallbacksTest, TheFieldItemIsActiveWithThePersonsTool) {
  EXPECT_FALSE(edit->isFieldItemActive());  // no chart view
  OpenView();
  EXPECT_FALSE(edit->isFieldItemActive());
  view->GetViewport().SetController(CPersonsController::kKind, true, false);
  ASSERT_EQ(view->GetToolKind(), CPersonsController::kKind);
  EXPECT_TRUE(edit->isFieldItemActive());
  view->GetViewport().SetController(CZTViewport::kSelect, true, false);
}

TEST_F(DirectoryCallbacksTest, ACtrlDropOfTheTreeCopiesValuesIntoNewSubordinatesAndMovesNothing) {
  OpenView();
  ITreePanelEdit* tree = app.getITreePanelEdit();
  ASSERT_TRUE(tree);
  const std::vector<XPtr<XChPosition>> boxes = Boxes();
  ASSERT_GE(boxes.size(), 3u);
  // The last box is a leaf; the first is above it.
  XChPosition* target = boxes.front().get();
  XChPosition* dragged = boxes.back().get();
  XPtr<XChPosition> parentBefore;
  dragged->GetParent(&parentBefore);
  const size_t children = Children(target).size();
  CXPositionList list;
  list.AddItemRef(dragged);
  tree->dropPositions(target, &list, 0x0008);
  const std::vector<XPtr<XChPosition>> after = Children(target);
  ASSERT_EQ(after.size(), children + 1);
  EXPECT_EQ(ShownText(after.back().get()), ShownText(dragged));
  XPtr<XChPosition> parentAfter;
  dragged->GetParent(&parentAfter);
  EXPECT_EQ(parentAfter.get(), parentBefore.get());
  EXPECT_EQ(LastStep(), u"Edit Tree");
  // A drop onto the dragged box itself, or below it, leaves no step.
  const int steps = Steps();
  CXPositionList top;
  top.AddItemRef(target);
  tree->dropPositions(after.back().get(), &top, 0);
  tree->dropPositions(target, &top, 0);
  EXPECT_EQ(Steps(), steps);
}

// Cut puts the box on the chart's clipboard and deletes it in one "Edit Tree" step; paste brings
// it back where the chart view pastes. A cut that copies nothing deletes nothing.
TEST_F(DirectoryCallbacksTest, TheTreeCutsAndPastesBoxesThroughTheChartClipboard) {
  OpenView();
  ITreePanelEdit* tree = app.getITreePanelEdit();
  ASSERT_TRUE(tree);
  const std::vector<XPtr<XChPosition>> boxes = Boxes();
  ASSERT_GE(boxes.size(), 3u);
  XPtr<XChPosition> leaf = boxes.back();
  const std::u16string text = ShownText(leaf.get());
  CXPositionList none;
  EXPECT_FALSE(tree->cutPositions(nullptr));
  EXPECT_FALSE(tree->cutPositions(&none));
  EXPECT_EQ(Boxes().size(), boxes.size());
  EmptyClipboard();
  CXPositionList cut;
  cut.AddItemRef(leaf.get());
  ASSERT_TRUE(tree->cutPositions(&cut));
  EXPECT_TRUE(IsClipboardFormatAvailable(CZentaraDocBase::m_cfChart));
  EXPECT_EQ(Boxes().size(), boxes.size() - 1);
  EXPECT_EQ(LastStep(), u"Edit Tree");
  XChPosition* target = boxes.front().get();
  const size_t children = Children(target).size();
  auto* box = view->GetZTChart()->FindBox(target, 7);
  ASSERT_NE(box, nullptr);
  view->SetActiveElement(box, true, false, false);
  ASSERT_TRUE(tree->pastePositions());
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const std::vector<XPtr<XChPosition>> after = Children(target);
  ASSERT_EQ(after.size(), children + 1);
  EXPECT_EQ(ShownText(after.back().get()), text);
}

TEST_F(DirectoryCallbacksTest, DefaultTreeSettingsNeedANameTitleOrTextField) {
  OpenView();
  ITreePanelEdit* tree = app.getITreePanelEdit();
  XPtr<XChIndex> index;
  ASSERT_GE(project->CreateIndex(&index), 0);
  const int steps = Steps();
  EXPECT_TRUE(tree->createDefaultTreeSettings(project, index->GetId()));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(), u"Unnamed");
  ASSERT_EQ(Columns(index.get()).size(), 1u);
  for (const XPtr<XChFieldDef>& field : Fields()) {
    const DWORD type = DWORD(field->GetSchema()) & ~DWORD(0x10000);
    if (type == efsTitle || type == efsName || type == efsGeneral) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(field.get())));
  }
  XPtr<XChIndex> bare;
  ASSERT_GE(project->CreateIndex(&bare), 0);
  const int before = Steps();
  EXPECT_FALSE(tree->createDefaultTreeSettings(project, bare->GetId()));
  EXPECT_EQ(Steps(), before);
}

// A person's value (a Directory cell) takes its link and shown text from Hyperlink Properties in
// one "Edit Hyperlink" step, which Undo takes back; a cancelled dialog leaves no step.
TEST_F(DirectoryCallbacksTest, APersonsValueTakesItsLinkInOneUndoableStep) {
  XPtr<XChFieldDef> titleDef;
  for (const XPtr<XChFieldDef>& field : Fields())
    if ((DWORD(field->GetSchema()) & ~DWORD(0x10000)) == efsTitle) titleDef = field;
  ASSERT_TRUE(titleDef);
  CFieldDefStyle linked(CFieldDefStyle::M_HYPERLINKED);
  linked.flags = CFieldDefStyle::F_HYPERLINKED;
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, linked).get(), titleDef.get()));
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  ASSERT_TRUE(Boxes().front()->GetOffice(&office) && office && office->GetPerson(&person) && person);
  XPtr<XChFieldVal> value;
  ASSERT_TRUE(person->GetFieldVal(titleDef->GetId(), &value) && value);
  const CString shown = GetFieldValText(value.get());
  const auto link = [&] {
    CFieldValStyle style(CFieldValStyle::M_VALUE);
    return value->GetFieldValStyle(style) && style.value.Tag() == XVariant::kText ? std::u16string(style.value.GetText()) : std::u16string();
  };
  const std::u16string before = link();
  EXPECT_FALSE(edit->editFieldHyperlink(value.get())) << "no chart view";
  OpenView();
  project->ClearUndoHistory(true, true);
  const auto answer = [](bool ok) {
    QTimer::singleShot(0, [ok] {
      auto* dialog = dynamic_cast<CLinkPropsDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(dialog, nullptr);
      if (!ok) return dialog->EndDialog(IDCANCEL);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_LINK)->SetWindowText(u"  http://example.org/chief  ");
      dialog->GetDlgItem(CLinkPropsDlg::IDC_TITLE)->SetWindowText(u"The chief");
      qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK)->GetSafeHwnd())->click();
    });
  };
  answer(false);
  EXPECT_FALSE(edit->editFieldHyperlink(value.get()));
  EXPECT_EQ(Steps(), 0);
  answer(true);
  EXPECT_TRUE(edit->editFieldHyperlink(value.get()));
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(LastStep(), u"Edit Hyperlink");
  EXPECT_EQ(link(), u"http://example.org/chief");
  EXPECT_EQ(std::u16string(GetFieldValText(value.get()).GetString()), u"The chief");
  ASSERT_TRUE(view->GetModel()->Undo());
  EXPECT_EQ(link(), before);
  EXPECT_EQ(GetFieldValText(value.get()), shown);
}

// A default Search setting is one step over the index's default columns, and the document is
// to be saved afterwards; the Search panel comes up where there is a main window.
TEST_F(DirectoryCallbacksTest, ADefaultSearchSettingIsOneStepAndMarksTheDocumentModified) {
  XPtr<XChIndex> index;
  ASSERT_GE(project->CreateIndex(&index), 0);
  document->SetModifiedFlag(FALSE);
  const int steps = Steps();
  EXPECT_TRUE(edit->editIndexSettings(project, index.get(), true));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(), u"Unnamed");
  EXPECT_FALSE(Columns(index.get()).empty());
  EXPECT_TRUE(document->IsModified());
  // With the main window the Search panel comes up.
  struct CMakerReset {
    ~CMakerReset() { SetPaletteMaker(nullptr); }
  } reset;
  SetPaletteMaker([](unsigned id, IPaletteManager* manager, CWnd* parent) -> CZTPalette* {
    if (id != kSearchPalette) return nullptr;
    auto palette = std::make_unique<CSearchStandIn>(manager);
    return palette->Create(nullptr, u"", WS_CHILD, CRect(0, 0, 100, 100), parent, id) ? palette.release() : nullptr;
  });
  CMainFrame main;
  ASSERT_TRUE(main.Create(nullptr, u"Zentara", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700), nullptr, 0));
  app.m_pMainWnd = &main;
  main.ShowWindow(SW_SHOWNORMAL);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  ASSERT_FALSE(main.GetFramePaletteManager()->IsPaletteVisible(kSearchPalette, false));
  XPtr<XChIndex> another;
  ASSERT_GE(project->CreateIndex(&another), 0);
  EXPECT_TRUE(edit->editIndexSettings(project, another.get(), true));
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_TRUE(main.GetFramePaletteManager()->IsPaletteVisible(kSearchPalette, false));
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

}  // namespace
