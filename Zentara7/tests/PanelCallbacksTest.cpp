// What the panels ask of the application: profile, person and sub-chart changes as undo steps of
// the active chart view's document, the keys they pass on, and the answers without a chart view.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/ProjectCreation.h"
#include "Widgetry/XPropInfo.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/content/CComparer.h"
#include "Widgetry/LinkPropsDlg.h"
#include "ZTViewCtrl/ProfilePanel.h"
#include "app/Applyer.h"
#include "app/OrgUnitChart.h"
#include "app/ZentaraApp.h"
#include "controllers/ImgPropHelper.h"
#include "controllers/ZTController.h"
#include "mainframe/FramePalettes.h"
#include "mainframe/MainFrame.h"
#include "document/ModelProperties.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/Messages.h"
#include "platform/ui/grid/GridCore.h"
#include "sheets/IXPropEvent.h"
#include "sheets/ProfileDialogs.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XIterator.h"
#include "vlx/IApplyer.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

namespace {

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The main window records the sub-chart commands posted to it, and runs none of them.
class CCommandFrame : public CMDIFrameWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const UINT id = UINT(wParam & 0xFFFF);
    if (message == WM_COMMAND && (id == 32933 || id == 399 || id == 706)) {
      commands.push_back(id);
      return 0;
    }
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> commands;
};

// The chart view records the keys it is sent.
class CKeyView : public CZentaraView {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN) keys.push_back({UINT(wParam), lParam});
    return CZentaraView::WindowProc(message, wParam, lParam);
  }
  std::vector<std::pair<UINT, LPARAM>> keys;
};

// The Reports palette, which the program does not make yet.
class CReportsStandIn : public CWnd, public CZTPalette {
public:
  explicit CReportsStandIn(IPaletteManager* manager) : CZTPalette(manager) {}
  ~CReportsStandIn() override { DetachFromManager(); }
  unsigned GetID() override { return kReportsPalette; }
  HICON GetIcon() override { return nullptr; }
  CString GetCaption() override { return u"Reports"; }
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return false; }
};

// The profile dialogs: the profile dialog changes nothing inside the applier's step; the Manage
// dialog answers the profile it is told to.
class CProfileDialogs : public IProfileDialogs {
public:
  CProfileDialogs() { Set(this); }
  ~CProfileDialogs() { Set(nullptr); }
  bool DoCallProfileDlg(XProject*, XChProfile* profile, IApplyer* applyer, CWnd*) override {
    shown = profile;
    applyer->BeginChange();
    applyer->EndChange();
    return true;
  }
  XChProfile* ManageProfiles(XProject*, LONG currentId, IApplyer*, bool, CWnd*) override {
    current = currentId;
    return picked;
  }
  XChProfile* shown = nullptr;
  XChProfile* picked = nullptr;
  LONG current = -2;
};

std::u16string NameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named && named->GetName() ? std::u16string(named->GetName()) : std::u16string();
}

class PanelCallbacksTest : public ::testing::Test {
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
    ASSERT_GE(subChart->GetChart(&chart), 0);
    helen = BoxNamed(u"Helen Carter");
    title = FieldDefNamed(u"Title");
    ASSERT_TRUE(helen && title >= 0);
  }
  void TearDown() override {
    CloseView();
    app.m_pMainWnd = nullptr;
    child.DestroyWindow();
    frame.DestroyWindow();
    chart.Release();
    subChart.Release();
    helen.Release();
    document.reset();
  }

  void OpenView() {
    view = std::make_unique<CKeyView>();
    document->AddView(view.get());
    view->SetStartSubChart(subChart.get());
    ASSERT_TRUE(view->CreateView(&child, CRect(0, 0, 900, 700)));
    child.SetActiveView(view.get());
    app.m_pMainWnd = &frame;
    Pump();
    ASSERT_EQ(app.GetActiveChartView(), view.get());
  }
  void CloseView() {
    if (!view) return;
    child.SetActiveView(nullptr);
    view->DestroyWindow();
    view.reset();
  }

  LONG FieldDefNamed(const std::u16string& name) {
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
      if (NameOf(next.get()) == name) return dynamic_cast<XChFieldDef*>(next.get())->GetId();
    return -1;
  }
  // The first box one of whose fields shows the text.
  XPtr<XChPosition> BoxNamed(const std::u16string& name) {
    struct Find {
      std::u16string name;
      XPtr<XChPosition> found;
    } find{name, {}};
    project->ForEachPosition(
        [](XChPosition* box, void* context) {
          auto* wanted = static_cast<Find*>(context);
          XPtr<XIterator> fields;
          if (!wanted->found) box->EnumFields(&fields);
          for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);)
            if (auto* field = dynamic_cast<XChField*>(next.get()); field && Text(box, field->GetId()) == wanted->name)
              wanted->found = XPtr<XChPosition>(box);
        },
        &find);
    return find.found;
  }
  static std::u16string Text(XChPosition* box, LONG fieldId) {
    XPtr<XChField> field;
    XPtr<XChFieldVal> value;
    XVariant text;
    if (!box->GetField(fieldId, &field) || !field || !field->GetFieldVal(&value) ||
        !GetFieldValDisplayValue(value.get(), text, false) || text.Tag() != XVariant::kText)
      return {};
    return text.GetText();
  }
  XPtr<XChProfile> NewProfile(bool hidden) {
    XPtr<XChProfile> profile;
    project->CreateProfile(&profile);
    EXPECT_TRUE(profile && profile->CreateProfileItem(nullptr, title, nullptr));
    if (hidden && profile) {
      CProfileStyle style(CProfileStyle::M_EXCLUDE_FROM_SELECTOR);
      style.flags = CProfileStyle::M_EXCLUDE_FROM_SELECTOR;
      project->ExecuteCommand(XCommand(MakeProperty(XP_PROFILE, style).get(), profile.get()));
    }
    project->ClearUndoHistory(true, true);
    return profile;
  }
  XPtr<XChProfile> CurrentProfile() {
    XPtr<XChProfile> current;
    chart->GetProfile(&current);
    return current;
  }
  int Steps() {
    XPtr<XIterator> steps;
    return project->EnumUndoSteps(&steps) && steps ? int(steps->GetSize()) : 0;
  }
  std::u16string LastStep() {
    XPtr<XIterator> steps;
    XPtr<vlx::XObj> step;
    if (!project->EnumUndoSteps(&steps) || !steps || !steps->GetNext(&step)) return {};
    auto* doing = dynamic_cast<XChDoing*>(step.get());
    return doing && doing->GetName() ? std::u16string(doing->GetName()) : std::u16string();
  }

  CTempRegistry registry;
  CZentaraApp app;
  CCommandFrame frame;
  CMDIChildWnd child;
  std::unique_ptr<CZentaraDoc> document;
  std::unique_ptr<CKeyView> view;
  XProject* project = nullptr;
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  XPtr<XChPosition> helen;
  LONG title = -1;
};

// Without a chart view nothing changes: a new profile is no failure, every other change is.
TEST_F(PanelCallbacksTest, WithoutAChartViewNothingChanges) {
  XPtr<XChProfile> profile = NewProfile(false);
  CProfileDialogs dialogs;
  EXPECT_TRUE(app.newProfile(project));
  EXPECT_FALSE(app.modifyProfile(project, profile.get()));
  EXPECT_FALSE(app.setCurrentProfile(project, profile.get()));
  EXPECT_FALSE(app.manageProfiles(project, false, true));
  EXPECT_EQ(dialogs.shown, nullptr);
  EXPECT_EQ(dialogs.current, -2);
  XVariant chair;
  chair.SetString(u"Chair");
  EXPECT_FALSE(app.changePersonField(helen.get(), title, chair));
  EXPECT_FALSE(app.renameSubchart(subChart.get(), u"Renamed"));
  EXPECT_FALSE(app.onDefaultKeyDown(VK_DOWN, 1, 0));
  app.setProfileText(project, profile.get(), u"Caption", false);
  EXPECT_EQ(Steps(), 0);

  // The host is the full editing program, version 7.0.554.
  EXPECT_EQ(app.GetAppKind(), 0);
  EXPECT_EQ(app.getProgramVersion(), (int64_t(7) << 32) | 554);
  EXPECT_EQ(app.getIProfile(), static_cast<IProfile*>(&app));
  EXPECT_EQ(app.getIPersonEditor(), static_cast<IPersonEdit*>(&app));
  EXPECT_EQ(app.getISubchartsEdit(), static_cast<ISubchartsEdit*>(&app));
  EXPECT_EQ(app.getIDefaultEventHandler(), static_cast<IDefaultEventHandler*>(&app));
}

// A profile picked in the Manage dialog becomes current in one step, unless it is kept out of the
// list; the dialog learns which profile is current.
TEST_F(PanelCallbacksTest, ManagingProfilesMakesOnlyAListedProfileCurrent) {
  XPtr<XChProfile> first = NewProfile(false);  // the chart's current profile, as the first one made
  XPtr<XChProfile> shown = NewProfile(false);
  XPtr<XChProfile> hidden = NewProfile(true);
  OpenView();
  CProfileDialogs dialogs;
  ASSERT_EQ(CurrentProfile().get(), first.get());

  dialogs.picked = hidden.get();
  EXPECT_FALSE(app.manageProfiles(project, false, true));
  EXPECT_EQ(CurrentProfile().get(), first.get());
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(dialogs.current, first->GetId());

  dialogs.picked = shown.get();
  EXPECT_TRUE(app.manageProfiles(project, false, true));
  EXPECT_EQ(CurrentProfile().get(), shown.get());
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(LastStep(), u"Set current profile");
  EXPECT_TRUE(app.manageProfiles(project, false, true));
  EXPECT_EQ(dialogs.current, shown->GetId());

  // The profile dialog runs in a step of its own name.
  EXPECT_TRUE(app.modifyProfile(project, shown.get()));
  EXPECT_EQ(dialogs.shown, shown.get());
  EXPECT_TRUE(app.newProfile(project));
  EXPECT_EQ(dialogs.shown, nullptr);
}

// A label or a constant text typed into the panel is one "Edit Profile" step; a text the object
// refuses leaves none.
TEST_F(PanelCallbacksTest, AProfileTextIsOneEditProfileStep) {
  XPtr<XChProfile> profile = NewProfile(false);
  XPtr<XIterator> items;
  profile->EnumProfileItems(&items);
  XPtr<vlx::XObj> item;
  ASSERT_TRUE(items && items->GetNext(&item) && item);
  OpenView();

  app.setProfileText(project, item.get(), u"Job title", false);
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(LastStep(), u"Edit Profile");
  CProfileItemStyle style;
  dynamic_cast<XChProfileItem*>(item.get())->GetItemStyle(style, nullptr);
  EXPECT_EQ(style.value.Tag(), XVariant::kText);
  EXPECT_EQ(std::u16string(style.value.GetText()), u"Job title");

  app.setProfileText(project, item.get(), u"Role", true);
  EXPECT_EQ(Steps(), 2);
  EXPECT_EQ(NameOf(item.get()), u"Role");

  CTextStyle bold(CTextStyle::kAllMembers);
  bold.font.lfWeight = 700;
  app.setProfileTextStyle(project, item.get(), bold);
  EXPECT_EQ(Steps(), 3);
  EXPECT_EQ(LastStep(), u"Edit Profile");

  // A sub-chart shows no constant text of a profile item: no step is left behind.
  app.setProfileText(project, subChart.get(), u"Nothing", false);
  EXPECT_EQ(Steps(), 3);
}

// A field typed into the panel is one "Change person" step that undo takes back; a value the field
// refuses leaves the person as it was and no step.
TEST_F(PanelCallbacksTest, APersonFieldChangeIsOneStepAndARefusedValueNone) {
  OpenView();
  const std::u16string before = Text(helen.get(), title);
  XVariant chair;
  chair.SetString(u"Chair");
  EXPECT_TRUE(app.changePersonField(helen.get(), title, chair));
  EXPECT_EQ(Text(helen.get(), title), u"Chair");
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(LastStep(), u"Change person");
  ASSERT_TRUE(view->GetModel()->Undo());
  EXPECT_EQ(Text(helen.get(), title), before);

  EXPECT_FALSE(app.changePersonField(helen.get(), -5, chair));  // no such field
  EXPECT_FALSE(app.changePersonField(nullptr, title, chair));
  EXPECT_EQ(Steps(), 0);

  // A date that no calendar has.
  XPtr<XChFieldDef> hired;
  ASSERT_GE(project->CreateFieldDef(&hired, -1), 0);
  CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA);
  kind.schema = efsDate;
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, kind).get(), hired.get()));
  project->ClearUndoHistory(true, true);
  const std::u16string empty = Text(helen.get(), hired->GetId());
  XVariant impossible;
  impossible.SetString(u"31/02/2021");
  EXPECT_FALSE(app.changePersonField(helen.get(), hired->GetId(), impossible));
  EXPECT_EQ(Text(helen.get(), hired->GetId()), empty);
  EXPECT_EQ(Steps(), 0);
}

// A field's hyperlink is edited in Hyperlink Properties as one "Edit Hyperlink" step; a
// cancelled dialog changes nothing, and without a chart view nothing opens.
TEST_F(PanelCallbacksTest, AFieldsHyperlinkIsEditedAsOneStep) {
  XPtr<XChFieldDef> titleDef;
  ASSERT_TRUE(project->GetFieldDef(title, &titleDef) && titleDef);
  CFieldDefStyle linked(CFieldDefStyle::M_HYPERLINKED);
  linked.flags = CFieldDefStyle::F_HYPERLINKED;
  project->ExecuteCommand(XCommand(MakeProperty(XP_FIELD_DEF, linked).get(), titleDef.get()));
  XPtr<XChField> field;
  ASSERT_TRUE(helen->GetField(title, &field) && field);
  EXPECT_FALSE(app.editFieldHyperlink(field.get())) << "no chart view";
  OpenView();
  project->ClearUndoHistory(true, true);
  const auto answer = [](bool ok) {
    QTimer::singleShot(0, [ok] {
      auto* dialog = dynamic_cast<CLinkPropsDlg*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(dialog, nullptr);
      if (!ok) return dialog->EndDialog(IDCANCEL);
      dialog->GetDlgItem(CLinkPropsDlg::IDC_LINK)->SetWindowText(u"http://example.org/helen");
      qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK)->GetSafeHwnd())->click();
    });
  };
  answer(false);
  EXPECT_FALSE(app.editFieldHyperlink(field.get()));
  EXPECT_EQ(Steps(), 0);
  answer(true);
  EXPECT_TRUE(app.editFieldHyperlink(field.get()));
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(LastStep(), u"Edit Hyperlink");
}

// A picture field of the box is emptied in a "Delete field" step and takes a picture in a "Change
// picture properties" step; an object that is no picture is refused.
TEST_F(PanelCallbacksTest, APersonPictureIsRemovedAndPutBackAsSteps) {
  const LONG photo = FieldDefNamed(u"Photo");
  ASSERT_GE(photo, 0);
  auto shown = [&]() {
    XPtr<XChField> field;
    XPtr<XChFieldVal> value;
    XVariant held;
    if (helen->GetField(photo, &field) && field && field->GetFieldVal(&value))
      if (auto* data = dynamic_cast<XObject*>(value.get())) data->GetValue(&held);
    return XPtr<vlx::XObj>(held.GetObject());
  };
  const XPtr<vlx::XObj> before = shown();
  ASSERT_TRUE(before && dynamic_cast<vlxpu::IPUPicture*>(before.get()));
  OpenView();

  EXPECT_FALSE(app.setPersonPicture(helen.get(), subChart.get(), photo));
  EXPECT_TRUE(app.setPersonPicture(helen.get(), nullptr, photo));
  EXPECT_EQ(LastStep(), u"Delete field");
  auto* emptied = dynamic_cast<vlxpu::IPUPicture*>(shown().get());
  EXPECT_TRUE(!emptied || emptied->GetKind() == 0);  // none, or the project's empty picture
  EXPECT_TRUE(app.setPersonPicture(helen.get(), before.get(), photo));
  EXPECT_EQ(LastStep(), u"Change picture properties");
  EXPECT_EQ(shown().get(), before.get());
  EXPECT_EQ(Steps(), 2);
  EXPECT_FALSE(app.setPersonPicture(helen.get(), nullptr, -5));
}

// The Profile panel follows the view's selection, and a value typed into it is one step of the
// document that undo takes back, in the box and in the panel.
TEST_F(PanelCallbacksTest, TheProfilePanelEditsTheSelectedBox) {
  XPtr<XChProfile> profile = NewProfile(false);  // one row: the title
  OpenView();
  auto* panel = new CProfilePanel(nullptr);
  ASSERT_TRUE(panel->doCreate(&app, &frame, CProfilePanel::kPaletteId));
  auto* grid = dynamic_cast<CGXGridCore*>(panel->GetProfileControl()->GetWnd());
  ASSERT_TRUE(grid);
  auto* box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(helen.get(), 0));
  ASSERT_TRUE(box);
  view->SetActiveElement(box, true, true, true);
  Pump();
  EXPECT_EQ(panel->GetProject(), project);
  EXPECT_EQ(panel->GetProfile(), profile.get());
  ASSERT_EQ(grid->GetRowCount(), 1u);
  const CString before = grid->GetValueRowCol(1, 2);
  EXPECT_EQ(before, u"Chief Executive Officer");

  CGXStyle typed;
  typed.SetValue(u"Chair");
  grid->StoreStyleRowCol(1, 2, &typed, gxOverride);
  Pump();
  EXPECT_EQ(Text(helen.get(), title), u"Chair");
  EXPECT_EQ(grid->GetValueRowCol(1, 2), u"Chair");
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(LastStep(), u"Change person");
  ASSERT_TRUE(view->GetModel()->Undo());
  Pump();
  EXPECT_EQ(Text(helen.get(), title), std::u16string(before.GetString()));
  EXPECT_EQ(grid->GetValueRowCol(1, 2), before);

  // Next shows the next box in the view and in the panel.
  panel->SendMessage(WM_COMMAND, CProfilePanel::ID_NEXT);
  Pump();
  CZTBox* next = view->GetSelection()->GetActiveBox();
  ASSERT_TRUE(next && next != box);
  EXPECT_EQ(panel->GetPosition(), next->GetXPosition());
  panel->DestroyWindow();
}

// A comment is inserted on the selected box that has none, its text changed and deleted, each as
// one step; a box with a comment takes no second one.
TEST_F(PanelCallbacksTest, CommentsAreInsertedChangedAndDeletedAsSteps) {
  XPtr<XChDrawing> none;
  EXPECT_FALSE(app.hasComment());
  EXPECT_FALSE(app.insertComment(&none));
  OpenView();
  EXPECT_EQ(app.getICommentsEdit(), static_cast<ICommentsEdit*>(&app));
  auto* box = dynamic_cast<CZTBox*>(view->GetZTChart()->FindBox(helen.get(), 0));
  ASSERT_TRUE(box);
  view->SetActiveElement(box, true, true, true);
  project->ClearUndoHistory(true, true);
  ASSERT_TRUE(app.hasComment());
  XPtr<XChDrawing> comment;
  ASSERT_TRUE(app.insertComment(&comment));
  ASSERT_TRUE(comment);
  EXPECT_EQ(LastStep(), u"Insert comment");
  EXPECT_EQ(XGetKind7Item(helen.get()).get(), comment.get());
  EXPECT_FALSE(app.hasComment()) << "the box has its comment";
  XPtr<XChDrawing> second;
  EXPECT_FALSE(app.insertComment(&second));

  EXPECT_TRUE(app.changeCommentText(comment.get(), u"Call back", nullptr));
  EXPECT_EQ(LastStep(), u"Change text");
  XVariant contents;
  ASSERT_TRUE(dynamic_cast<XObject*>(comment.get())->GetValue(&contents) && contents.Tag() == XVariant::kText);
  EXPECT_NE(std::u16string(contents.GetText()).find(u"Call back"), std::u16string::npos);
  EXPECT_EQ(Steps(), 2);

  CXObjList comments;
  comments.AddTail(comment.get());
  app.deleteComment(comments);
  EXPECT_EQ(LastStep(), u"Delete comment");
  EXPECT_EQ(Steps(), 3);
  EXPECT_FALSE(XGetKind7Item(helen.get()));
  EXPECT_TRUE(app.hasComment());
}

// With nothing selected only a profile that asks for it shows the chart's top box.
TEST_F(PanelCallbacksTest, OnlyAProfileThatAsksForItShowsTheTopBox) {
  XPtr<XChProfile> plain = NewProfile(false);
  XPtr<XChProfile> top = NewProfile(false);
  CProfileStyle style(CProfileStyle::M_TOP_BOX_PROFILE);
  style.flags = 1u << 2;
  project->ExecuteCommand(XCommand(MakeProperty(XP_PROFILE, style).get(), top.get()));
  style.flags = 0;
  project->ExecuteCommand(XCommand(MakeProperty(XP_PROFILE, style).get(), plain.get()));
  project->ClearUndoHistory(true, true);
  OpenView();
  auto* panel = new CProfilePanel(nullptr);
  ASSERT_TRUE(panel->doCreate(&app, &frame, CProfilePanel::kPaletteId));
  auto* grid = dynamic_cast<CGXGridCore*>(panel->GetProfileControl()->GetWnd());
  panel->SetProject(project);

  panel->SetProfile(top.get());
  EXPECT_TRUE(panel->IsRootMode());
  EXPECT_EQ(panel->GetPosition(), helen.get());
  EXPECT_EQ(grid->GetValueRowCol(1, 2), u"Chief Executive Officer");
  EXPECT_FALSE(panel->IsCommandEnabled(CProfilePanel::ID_NEXT));

  panel->SetProfile(plain.get());
  EXPECT_FALSE(panel->IsRootMode());
  EXPECT_EQ(panel->GetPosition(), nullptr);
  EXPECT_EQ(grid->GetValueRowCol(1, 2), u"");

  // A selected box leaves the top box.
  panel->SetProfile(top.get());
  ASSERT_TRUE(panel->IsRootMode());
  CZTBoxList list(false);
  view->GetZTChart()->GetBoxList(&list, 0);
  CZTBox* other = nullptr;
  for (CZTBox* box : list)
    if (box->GetXPosition() && box->GetXPosition() != helen.get()) other = box;
  ASSERT_TRUE(other);
  view->SetActiveElement(other, true, true, true);
  Pump();
  EXPECT_FALSE(panel->IsRootMode());
  EXPECT_EQ(panel->GetPosition(), other->GetXPosition());
  panel->DestroyWindow();
}

// Keys a panel passes on reach the chart view's window, with the repeat count and flags packed.
TEST_F(PanelCallbacksTest, PassedKeysReachTheChartView) {
  OpenView();
  EXPECT_FALSE(app.onDefaultKeyDown(VK_DOWN, 2, 0x1F));
  ASSERT_EQ(view->keys.size(), 1u);
  EXPECT_EQ(view->keys[0].first, UINT(VK_DOWN));
  EXPECT_EQ(view->keys[0].second, LPARAM(2 | (0x1F << 16)));
}

// The picture dialog's stand-in: it notes that it was asked and gives no picture.
struct CAskedPictureDialog {
  static inline bool asked = false;
  static BOOL Answer(tagXOFN*) {
    asked = true;
    return FALSE;
  }
};

struct CQuietSink : IXPropEvent {
  bool onApply(CStdPropList*, EApplyMode) override { return false; }
  EPropEventType GetType() override { return 0; }
};

// The full format sheet's picture page reaches the active chart view: while the sheet is open the
// list's sink is a picture helper over that view and the property panel has no agent; both come
// back when it closes.
TEST_F(PanelCallbacksTest, TheFullSheetCarriesAPictureHelperOverTheActiveView) {
  OpenView();
  CXPropInfo* panel = CXPropInfo::createGlobalPropInfo(&app);
  ASSERT_TRUE(panel);
  auto* tool = static_cast<IXPropAgent*>(view->GetViewport().GetController());
  panel->setPropAgent(tool);
  CZTModel::SetPictureDialog(&CAskedPictureDialog::Answer);
  CQuietSink sink;
  CStdPropList list;
  list.SetEvent(&sink);
  CTextStyle text(CTextStyle::kAllMembers);
  text.SetFaceName(u"Liberation Sans");
  text.font.lfHeight = 10;
  text.font.lfWeight = 400;
  list.Add(MakeProperty(XP_TEXT, text).get());

  IXPropEvent* sinkDuring = nullptr;
  IXPropAgent* agentDuring = tool;
  bool opened = false;
  QTimer::singleShot(0, [&] {
    CWnd* modal = CWnd::FromHandle(QApplication::activeModalWidget());
    if (!modal) return;
    opened = true;
    sinkDuring = list.GetEvent();
    agentDuring = panel->getPropAgent();
    CImgCBData record;
    if (auto* pictures = dynamic_cast<IXImgPropHelper*>(sinkDuring)) pictures->doReplacePicture(modal, &record);
    modal->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(app.runFullPropSheet(panel, nullptr, 0, &list), IDCANCEL);
  ASSERT_TRUE(opened);
  EXPECT_NE(dynamic_cast<CImgPropHelper*>(sinkDuring), nullptr);
  EXPECT_TRUE(CAskedPictureDialog::asked) << "the helper has the view's model";
  EXPECT_EQ(agentDuring, nullptr);
  EXPECT_EQ(list.GetEvent(), &sink);
  EXPECT_EQ(panel->getPropAgent(), tool);

  CZTModel::SetPictureDialog(nullptr);
  panel->setPropAgent(nullptr);
  list.ClearEvent();
  CXPropInfo::releaseGlobalPropInfo();
}

// Sub-charts of the active project rename as one step; the chart commands go to the main window.
TEST_F(PanelCallbacksTest, SubChartsRenameInTheirProjectAndCommandsGoToTheMainWindow) {
  OpenView();
  EXPECT_TRUE(app.canEditSubcharts());
  EXPECT_TRUE(app.renameSubchart(subChart.get(), u"Board"));
  EXPECT_EQ(NameOf(subChart.get()), u"Board");
  EXPECT_EQ(LastStep(), u"Rename sub-chart");
  EXPECT_FALSE(app.renameSubchart(subChart.get(), nullptr));

  XPtr<XProject> other;
  ASSERT_EQ(XCreateProject(&other, &app, true, nullptr), 0);
  XPtr<XChSubChart> foreign;
  ASSERT_TRUE(other->GetFirstSubChart(&foreign) && foreign);
  EXPECT_FALSE(app.renameSubchart(foreign.get(), u"Elsewhere"));
  EXPECT_FALSE(app.reconnectSubcharts(other.get(), {foreign.get()}));

  app.insertNewChart();
  app.createSubcharts(false);
  app.createSubcharts(true);
  Pump();
  EXPECT_EQ(frame.commands, (std::vector<UINT>{32933, 399, 706}));
}

// The org-unit chart has one box per sub-chart, named after it, and a headcount only when asked.
TEST_F(PanelCallbacksTest, AnOrgUnitChartHasABoxPerSubChart) {
  std::vector<std::u16string> subCharts;
  std::function<void(XChSubChart*)> walk = [&](XChSubChart* shown) {
    subCharts.push_back(NameOf(shown));
    XPtr<XIterator> children;
    if (shown->EnumChildSubCharts(&children) && children)
      for (XPtr<vlx::XObj> next; children->GetNext(&next);) walk(dynamic_cast<XChSubChart*>(next.get()));
  };
  XPtr<XChSubChart> main;
  ASSERT_TRUE(chart->GetMainSubChart(&main) && main);
  walk(main.get());
  ASSERT_GT(subCharts.size(), 1u);

  for (const bool headcounts : {false, true}) {
    XPtr<XProject> made = MakeOrgUnitProject(&app, chart.get(), 0, headcounts);
    ASSERT_TRUE(made) << headcounts;
    XPtr<XIterator> fields;
    made->EnumFieldDefs(&fields);
    std::vector<std::u16string> names;
    std::vector<LONG> ids;
    for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);) {
      names.push_back(NameOf(next.get()));
      ids.push_back(dynamic_cast<XChFieldDef*>(next.get())->GetId());
    }
    ASSERT_EQ(names, headcounts ? (std::vector<std::u16string>{u"OrgUnit Field", u"Headcount"})
                                : std::vector<std::u16string>{u"OrgUnit Field"});
    struct Shown {
      LONG field;
      std::vector<std::u16string> texts;
    } shown{ids[0], {}};
    made->ForEachPosition(
        [](XChPosition* box, void* context) {
          auto* seen = static_cast<Shown*>(context);
          if (std::u16string text = Text(box, seen->field); !text.empty()) seen->texts.push_back(text);
        },
        &shown);
    EXPECT_EQ(shown.texts, subCharts) << headcounts;
  }
  // One level: the top sub-chart alone.
  XPtr<XProject> top = MakeOrgUnitProject(&app, chart.get(), 1, false);
  ASSERT_TRUE(top);
  int boxes = 0;
  top->ForEachPosition([](XChPosition*, void* count) { ++*static_cast<int*>(count); }, &boxes);
  int all = 0;
  MakeOrgUnitProject(&app, chart.get(), 0, false)->ForEachPosition(
      [](XChPosition*, void* count) { ++*static_cast<int*>(count); }, &all);
  EXPECT_EQ(all - boxes, int(subCharts.size()) - 1);
  EXPECT_FALSE(MakeOrgUnitProject(&app, nullptr, 0, false));
}

// The services every panel reaches through the hub: the Reports palette only from the main
// window's thread, nested disable requests of the main window, the options' mail sender and
// person creation, and the dialogs' undo step.
TEST_F(PanelCallbacksTest, TheHubServicesActOnTheMainWindowAndTheActiveModel) {
  SetPaletteMaker([](unsigned id, IPaletteManager* manager, CWnd* parent) -> CZTPalette* {
    if (id != kReportsPalette) return nullptr;
    auto palette = std::make_unique<CReportsStandIn>(manager);
    return palette->Create(nullptr, u"", WS_CHILD, CRect(0, 0, 100, 100), parent, id) ? palette.release() : nullptr;
  });
  XUserInfo* user = app.getUserInfo();
  XNotify* notify = app.getNotify();
  EXPECT_FALSE(user->showReportsBar(true)) << "no main window";
  notify->enableMainWindow(false);
  notify->enableMainWindow(true);
  {
    CMainFrame main;
    ASSERT_TRUE(main.Create(nullptr, u"Zentara", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700), nullptr, 0));
    app.m_pMainWnd = &main;
    main.ShowWindow(SW_SHOWNORMAL);
    Pump();
    CPaletteManager* palettes = main.GetFramePaletteManager();
    EXPECT_TRUE(user->showReportsBar(true));
    EXPECT_TRUE(palettes->IsPaletteVisible(kReportsPalette, false));
    bool elsewhere = true;
    std::thread([&] { elsewhere = user->showReportsBar(false); }).join();
    EXPECT_FALSE(elsewhere);
    EXPECT_TRUE(palettes->IsPaletteVisible(kReportsPalette, false));
    EXPECT_TRUE(user->showReportsBar(false));
    EXPECT_FALSE(palettes->IsPaletteVisible(kReportsPalette, false));

    // An enable without a disable before it is no credit for a later disable.
    const struct {
      bool enable;
      bool enabledAfter;
    } requests[] = {{true, true}, {false, false}, {false, false}, {true, false}, {true, true}, {false, false}, {true, true}};
    for (size_t i = 0; i < std::size(requests); ++i) {
      notify->enableMainWindow(requests[i].enable);
      EXPECT_EQ(main.IsWindowEnabled() != FALSE, requests[i].enabledAfter) << "request " << i;
    }
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
  }
  SetPaletteMaker(nullptr);

  // The mail sender and the persons of new boxes are the options'.
  const CString sender = u"hr@example.org";
  app.SetSmtpSenderAddress(&sender);
  CString mail;
  EXPECT_TRUE(app.GetSMTPMailApp(mail));
  EXPECT_EQ(mail, sender);
  app.SetCreatePersonsAutomatically(false, false);
  EXPECT_FALSE(app.autoCreatePersons());

  // The dialogs' applier: a cancelled change leaves nothing, an ended one one named step.
  OpenView();
  CZTModel* model = app.GetActiveModel();
  ASSERT_TRUE(model);
  const std::u16string name = NameOf(chart.get());
  for (bool cancel : {true, false}) {
    CApplyer applyer(model, IDS_EDIT_PROFILE);
    applyer.BeginChange();
    project->ExecuteCommand(XCommand(u"Renamed", static_cast<vlx::XObj*>(chart.get())));
    if (cancel) applyer.CancelChange();
    else applyer.EndChange();
    EXPECT_EQ(NameOf(chart.get()), cancel ? name : u"Renamed") << cancel;
    EXPECT_EQ(Steps(), cancel ? 0 : 1) << cancel;
  }
  EXPECT_EQ(LastStep(), u"Edit Profile");
}

}  // namespace
