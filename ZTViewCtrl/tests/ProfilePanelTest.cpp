// The Profile panel over the sample: the listed profiles, the selected box's values in the grid,
// typed values and labels handed to the host, and Tab from value to value.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest/QTest>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <list>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ModalWatcher.h"
#include "ImgKit/IZtImage.h"
#include "ImgKit/ImageProvider.h"
#include "NullHost.h"
#include "VLZtsm/TSysData.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "XlBridge/ExportExcel.h"
#include "XlBridge/Workbook.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/IPersonEdit.h"
#include "ZTViewCtrl/IProfile.h"
#include "ZTViewCtrl/ProfilePanel.h"
#include "bars/StaticToolBar.h"
#include "panels/html/HtmlProfileCtl.h"
#include "panels/profile/CompositeProfileCtl.h"
#include "panels/profile/StandardProfileControl.h"
#include "panels/tooltips/HtmlProfileTooltip.h"
#include "panels/PrfPictureCell.h"
#include "panels/ProfileCtl.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Printer.h"
#include "view/PrintPreview.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace profile_panel_test {

// The host: records what the panel asks and answers as told; it prints into a PDF file.
class CProfileApp : public CWinApp, public CChartAppImpl, public CPrintDataHolder, public IProfile, public IPersonEdit {
public:
  CProfileApp() : CWinApp(u"ProfilePanelTest") {
    CPrintDataHolder::initInstance(this);
    CDevNames names;
    names.driver = u"CUPS";
    names.device = u"PDF";
    names.output = u"FILE:/tmp/zt-profile-preview.pdf";
    SetPrintData(CDevMode(u"PDF").ToBlock(), names.ToBlock());
  }
  ~CProfileApp() override { CPrintDataHolder::exitInstance(); }
  IPrintDataHolder* getPrintDataHolder() override { return this; }
  int GetAppKind() override { return kind; }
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
  bool editFieldHyperlink(XChField* field) override {
    links.push_back(field);
    return true;
  }
  bool setPersonPicture(vlx::XObj* object, vlx::XObj* picture, LONG fieldId) override {
    pictures.push_back({object, picture, fieldId});
    return true;
  }

  int kind = 0;
  bool accept = true;
  std::vector<XChField*> links;
  std::vector<std::tuple<vlx::XObj*, vlx::XObj*, LONG>> pictures;
  // What the program's notice of a change does meanwhile.
  std::function<void()> changed;
  std::vector<XProject*> made;
  std::vector<XChProfile*> current;
  std::vector<std::pair<std::u16string, bool>> texts;
  std::vector<std::pair<LONG, std::u16string>> fields;
};

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void SetPrinterPresent(bool present) {
  TSysData::SetDefaultPrinterProbe(present ? +[] { return true; } : nullptr);
  TSysData::GetSigletonSysData().updatePrinterExisting();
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

// The project's pictures load as the program loads them.
class CPictureHost : public CNullHost {
public:
  vlxpu::IPUImageProvider* createImageProvider() const override { return g_fnCreateImageProvider(); }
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
  LONG PictureField() {
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
      if (auto* field = dynamic_cast<XChFieldDef*>(next.get()); field && field->GetType() == eftPicture) return field->GetId();
    return -1;
  }
  XPtr<XChProfileItem> ItemOf(XChProfile* profile, int index) {
    XPtr<XIterator> items;
    profile->EnumProfileItems(&items);
    XPtr<vlx::XObj> next;
    for (int i = 0; items && items->GetNext(&next); ++i)
      if (i == index) return XPtr<XChProfileItem>(dynamic_cast<XChProfileItem*>(next.get()));
    return {};
  }
  // The text an item without a field shows.
  void SetConstant(XChProfile* profile, int index, const WCHAR* text) {
    XPtr<XProperty> property;
    XCreateProp(&property, XP_PROFILE_ITEM);
    dynamic_cast<CProfileItemStyle*>(property.get())->value.SetString(text);
    property->SetMembers(CProfileItemStyle::M_VALUE);
    project->ExecuteCommand(XCommand(property.get(), ItemOf(profile, index).get()));
  }
  void MakeLinkField(LONG id) {
    XPtr<XChFieldDef> def;
    ASSERT_TRUE(project->GetFieldDef(id, &def));
    XPtr<XProperty> style;
    XCreateProp(&style, XP_FIELD_DEF);
    dynamic_cast<CFieldDefStyle&>(*style).flags = CFieldDefStyle::F_HYPERLINKED;
    style->SetMembers(CFieldDefStyle::M_HYPERLINKED);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
  }
  // The texts and states of the context menu's entries.
  std::vector<std::pair<QString, bool>> ContextMenu() {
    std::vector<std::pair<QString, bool>> entries;
    QTimer::singleShot(50, [&] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        for (QAction* action : popup->actions())
          if (!action->isSeparator()) entries.emplace_back(action->text(), action->isEnabled());
        popup->close();
      }
    });
    panel->SendMessage(WM_CONTEXTMENU, WPARAM(panel->GetSafeHwnd()), MAKEPOINTLPARAM(10, 10));
    return entries;
  }
  CProfileCtl& Grid() { return *dynamic_cast<CProfileCtl*>(panel->GetProfileControl()); }
  // A profile that shows the page at the address.
  XPtr<XChProfile> HtmlProfile(const CString& address) {
    XPtr<XChProfile> html = NewProfile(u"Page", {});
    XPtr<XProperty> property;
    XCreateProp(&property, XP_PROFILE);
    auto& style = dynamic_cast<CProfileStyle&>(*property);
    style.profileType = CProfileStyle::PROFILE_HTML;
    style.htmlProfile.SetString(address.GetString());
    property->SetMembers(CProfileStyle::M_PROFILE_TYPE | CProfileStyle::M_HTML_PROFILE);
    project->ExecuteCommand(XCommand(property.get(), html.get()));
    return html;
  }
  // The panel's page view, showing the profile for Helen Carter's box.
  CHtmlProfileCtl& ShowPage(XChProfile* html) {
    panel->SetProject(project.get());
    panel->SetProfile(html);
    panel->SetPosition(helen.get());
    return dynamic_cast<CHtmlProfileCtl&>(*panel->GetProfileControl());
  }
  // A box other than Helen Carter's whose Name is not empty.
  XPtr<XChPosition> AnotherNamedBox() {
    struct Find {
      LONG name;
      XChPosition* skip;
      XPtr<XChPosition> found;
    } find{name, helen.get(), {}};
    project->ForEachPosition(
        [](XChPosition* box, void* context) {
          auto* wanted = static_cast<Find*>(context);
          if (wanted->found || box == wanted->skip) return;
          XPtr<CXFieldValVector> values(new CXFieldValVector(box));
          for (int i = 0; i < values->getCount(); ++i)
            if (XChFieldDef* def = values->getAt(i)->getFieldDef(); def && def->GetId() == wanted->name &&
                                                                   !CString(values->getAt(i)->getFormatedValue()).IsEmpty())
              wanted->found = XPtr<XChPosition>(box);
        },
        &find);
    return find.found;
  }
  static QString ShownText(CHtmlProfileCtl& control) {
    return static_cast<QTextBrowser*>(control.GetSafeHwnd())->toPlainText();
  }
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

  CPictureHost host;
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
  EXPECT_NE(Grid().OnGridCursor(link.CenterPoint(), GX_NOHIT), nullptr) << "the hand over the text";
  EXPECT_EQ(Grid().OnGridCursor(CPoint(5, 5), GX_NOHIT), nullptr);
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

// The toolbar's commands follow the panel: copying, Send to Excel and the profile commands need
// a profile, printing a printer too.
TEST_F(ProfilePanelTest, TheToolbarFollowsThePanel) {
  ASSERT_TRUE(panel->GetToolBar());
  EXPECT_GE(panel->GetToolBar()->CommandToIndex(CProfilePanel::ID_MANAGE), 0);
  panel->SetProject(project.get());
  EXPECT_FALSE(panel->IsCommandEnabled(CProfilePanel::ID_COPY));
  EXPECT_TRUE(panel->IsCommandEnabled(CProfilePanel::ID_MANAGE));
  EXPECT_FALSE(panel->IsCommandEnabled(CProfilePanel::ID_EDIT_PROFILE));
  panel->SetProfile(first.get());
  for (UINT id : {CProfilePanel::ID_COPY, CProfilePanel::ID_SEND_TO_EXCEL, CProfilePanel::ID_MANAGE, CProfilePanel::ID_EDIT_PROFILE})
    EXPECT_TRUE(panel->IsCommandEnabled(id)) << id;
  SetPrinterPresent(false);
  for (UINT id : {CProfilePanel::ID_PRINT, CProfilePanel::ID_PREVIEW}) EXPECT_FALSE(panel->IsCommandEnabled(id)) << id;
  SetPrinterPresent(true);
  for (UINT id : {CProfilePanel::ID_PRINT, CProfilePanel::ID_PREVIEW}) EXPECT_TRUE(panel->IsCommandEnabled(id)) << id;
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

// The value column takes the width the label column leaves; only the label column is sized by
// hand, and never to 2 pixels or less.
TEST_F(ProfilePanelTest, TheValueColumnFillsTheGrid) {
  frame.ShowWindow(SW_SHOW);
  panel->SetProject(project.get());
  panel->SetProfile(first.get());
  panel->MoveWindow(CRect(0, 0, 300, 300));
  Pump();
  CRect client;
  Grid().GetClientRect(&client);
  EXPECT_EQ(Grid().GetColWidth(CProfileCtl::kLabelColumn) + Grid().GetColWidth(CProfileCtl::kValueColumn), client.Width());
  const struct {
    ROWCOL col;
    int width;
    bool taken;
  } tracks[] = {{CProfileCtl::kLabelColumn, 80, true}, {CProfileCtl::kLabelColumn, 2, false}, {CProfileCtl::kValueColumn, 80, false}};
  for (const auto& track : tracks)
    EXPECT_EQ(Grid().OnTrackColWidthMove(track.col, track.width) != FALSE, track.taken) << track.col << " " << track.width;
  Grid().SetColWidth(CProfileCtl::kLabelColumn, CProfileCtl::kLabelColumn, 80);
  Grid().OnEndTracking(CProfileCtl::kLabelColumn, 0);
  EXPECT_EQ(Grid().GetColWidth(CProfileCtl::kValueColumn), client.Width() - 80);
}

// Printed, a page runs across both columns while the grid is no wider than the printer's page; a
// wider grid prints its columns page by page, and a narrower one fits again.
TEST_F(ProfilePanelTest, ThePrintSpansThePageWhileBothColumnsFitOnIt) {
  frame.ShowWindow(SW_SHOW);
  panel->SetProject(project.get());
  panel->SetProfile(first.get());
  const struct {
    int width;
    bool fits;
  } sizes[] = {{1800, false}, {300, true}, {1800, false}};
  for (const auto& size : sizes) {
    panel->MoveWindow(CRect(0, 0, size.width, 300));
    Pump();
    EXPECT_EQ(Grid().GetParam()->m_bPrintFitToPageWidth, size.fits) << size.width;
  }
}

// The editing program's context menu offers every command and greys what cannot run now; a
// viewer's leaves out what its host disabled.
TEST_F(ProfilePanelTest, TheContextMenuFollowsTheHost) {
  SetPrinterPresent(false);
  panel->SetProject(project.get());
  panel->SetProfile(first.get());
  panel->SetPosition(helen.get());
  using Entries = std::vector<std::pair<QString, bool>>;
  const Entries editing{{"&Print...", false},           {"Print Pre&view", false},
                        {"&Copy", true},                {"Send To E&xcel", true},
                        {"&Manage Profile...", true},   {"&Edit Current Profile...", true},
                        {"E&dit Current Cell", false},  {"Edit &Hyperlink...", false},
                        {"&Go to URL", false}};
  EXPECT_EQ(ContextMenu(), editing);
  Grid().SetCurrentCell(3, CProfileCtl::kValueColumn);
  Entries onTitle = editing;
  onTitle[6].second = true;
  EXPECT_EQ(ContextMenu(), onTitle);
  panel->DisablePrint();  // the editing program always prints
  EXPECT_EQ(ContextMenu(), onTitle);

  app.kind = 1;
  EXPECT_EQ(ContextMenu(), (Entries{{"&Print...", false}, {"Print Pre&view", false}, {"&Copy", true}, {"Send To E&xcel", true}}));
  panel->DisablePrint();
  panel->DisableSendToExcel();
  EXPECT_EQ(ContextMenu(), (Entries{{"&Copy", true}}));
  EXPECT_FALSE(panel->IsCommandEnabled(CProfilePanel::ID_SEND_TO_EXCEL));
  SetPrinterPresent(true);
  EXPECT_FALSE(panel->IsCommandEnabled(CProfilePanel::ID_PRINT));
}

// A constant address opens through the desktop; a link field's value opens the host's link
// editor; a link that cannot open says so, and a request for a row that is gone does nothing.
TEST_F(ProfilePanelTest, LinksOpenThroughTheDesktopAndTheHost) {
  SetConstant(first.get(), 1, u"http://example.org/team");
  MakeLinkField(title);
  panel->SetProject(project.get());
  panel->SetProfile(first.get());
  panel->SetPosition(helen.get());
  std::vector<std::u16string> opened;
  bool opens = true;
  CDesktopOpenerScript opener([&](const CString& target) {
    opened.emplace_back(target.GetString());
    return opens ? TRUE : FALSE;
  });
  const struct {
    ROWCOL row;
    bool goTo, editLink;
  } rows[] = {{1, false, false}, {2, true, false}, {3, true, true}};
  for (const auto& row : rows) {
    Grid().SetCurrentCell(row.row, CProfileCtl::kValueColumn);
    EXPECT_EQ(Grid().IsCommandEnabled(IProfileControl::kGoToUrl), row.goTo) << row.row;
    EXPECT_EQ(Grid().IsCommandEnabled(IProfileControl::kEditLink), row.editLink) << row.row;
  }
  ASSERT_TRUE(Grid().DoCommand(IProfileControl::kEditLink));
  ASSERT_EQ(app.links.size(), 1u);
  EXPECT_EQ(app.links[0]->GetId(), title);

  Grid().SetCurrentCell(2, CProfileCtl::kValueColumn);
  ASSERT_TRUE(Grid().DoCommand(IProfileControl::kGoToUrl));
  Pump();
  EXPECT_EQ(opened, std::vector<std::u16string>{u"http://example.org/team"});
  ROWCOL row = 9, col = 9;
  Grid().GetCurrentCell(&row, &col);
  EXPECT_EQ(row, 0u) << "opening the link leaves no current cell";

  std::vector<std::u16string> told;
  CMessageBoxScript answer([&](const MessageBoxRequest& request) {
    told.emplace_back(request.text.GetString());
    return IDOK;
  });
  opens = false;
  Grid().OpenLink(Grid().GetItem(2));
  EXPECT_EQ(told, std::vector<std::u16string>{u"Unable to open link"});

  // The hand shows over the current cell's link only.
  const CPoint linkCell = Grid().CalcRectFromRowCol(2, CProfileCtl::kValueColumn, 2, CProfileCtl::kValueColumn).CenterPoint();
  const CPoint plainCell = Grid().CalcRectFromRowCol(1, CProfileCtl::kValueColumn, 1, CProfileCtl::kValueColumn).CenterPoint();
  Grid().SetCurrentCell(2, CProfileCtl::kValueColumn);
  const HCURSOR hand = Grid().OnGridCursor(linkCell, GX_CELLHIT);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->HotSpot().x, 6);
  EXPECT_EQ(hand->HotSpot().y, 0);
  EXPECT_EQ(Grid().OnGridCursor(plainCell, GX_CELLHIT), nullptr);
  Grid().SetCurrentCell(1, CProfileCtl::kValueColumn);
  EXPECT_EQ(Grid().OnGridCursor(linkCell, GX_CELLHIT), nullptr) << "a link beside the current cell";

  // A press on the current cell's link opens it; on another cell it only makes that cell current.
  opens = true;
  Grid().SetCurrentCell(1, CProfileCtl::kValueColumn);
  EXPECT_TRUE(Grid().OnLButtonHitRowCol(2, CProfileCtl::kValueColumn, 0, CPoint()));
  Grid().SetCurrentCell(2, CProfileCtl::kValueColumn);
  EXPECT_FALSE(Grid().OnLButtonHitRowCol(2, CProfileCtl::kValueColumn, 0, CPoint()));
  Pump();
  EXPECT_EQ(opened.size(), 3u);

  const LPARAM gone = LPARAM(Grid().GetItem(2));
  panel->SetProfile(second.get());
  Grid().PostMessage(CProfileCtl::UM_OPENURL, 0, gone);
  Pump();
  EXPECT_EQ(opened.size(), 3u);
}

// Printed, the grid shows the box's values as the panel does, on one page.
TEST_F(ProfilePanelTest, ThePrintedProfileShowsTheValues) {
  panel->SetProject(project.get());
  panel->SetProfile(first.get());
  panel->SetPosition(helen.get());
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "zt-profile-panel.pdf";
  std::filesystem::remove(pdf);
  CDevNames names;
  names.driver = u"CUPS";
  names.device = u"PDF";
  names.output = AfxFileOutput(FromUtf8(pdf.string()));
  CPrinterDC dc(names, CDevMode(u"PDF"));
  ASSERT_TRUE(dc.IsValid());
  ASSERT_TRUE(Grid().PrintTo(dc, nullptr));
  EXPECT_EQ(dc.PagesPrinted(), 1);
  const std::string text = PdfText(pdf);
  for (const char* value : {"Helen Carter", "Chief Executive Officer"}) EXPECT_NE(text.find(value), std::string::npos) << value;
  std::filesystem::remove(pdf);
}

// The preview shows the profile in the main window; its Print closes it and prints the profile
// through the print dialog, and the grid gives up the print command afterwards.
TEST_F(ProfilePanelTest, ThePreviewShowsTheProfileAndPrintsIt) {
  SetPrinterPresent(true);
  frame.ShowWindow(SW_SHOW);
  frame.SetWindowText(u"Host");
  panel->SetProject(project.get());
  panel->SetProfile(first.get());
  panel->SetPosition(helen.get());
  panel->SendMessage(WM_COMMAND, CProfilePanel::ID_PREVIEW, 0);
  Pump();
  CZTPrintPreview* preview = Grid().GetPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(app.getIPrintFromPreviewOwner(), &Grid());
  EXPECT_NE(frame.GetWindowText(), CString(u"Host"));
  EXPECT_EQ(preview->GetLastPage(), 1u);
  const QImage page = preview->RenderPage(1);
  ASSERT_FALSE(page.isNull());
  int dark = 0;
  for (int y = 0; y < page.height(); y += 2)
    for (int x = 0; x < page.width(); x += 2) dark += qGray(page.pixel(x, y)) < 128;
  EXPECT_GT(dark, 50) << "the page shows the values";

  std::vector<QString> dialogs;
  CModalWatcher cancel([&](QWidget* dialog) {
    dialogs.push_back(dialog->windowTitle());
    dialog->close();
  });
  preview->OnCommand(ID_PREVIEW_PRINT, 0);
  EXPECT_EQ(Grid().GetPreview(), nullptr);
  EXPECT_EQ(frame.GetWindowText(), CString(u"Host"));
  EXPECT_EQ(dialogs, std::vector<QString>{"Print"});
  Pump();
  EXPECT_EQ(app.getIPrintFromPreviewOwner(), nullptr);
}

// Send to Excel gives a workbook of the labels and values without the picture rows, the values
// formatted as their fields' types.
TEST_F(ProfilePanelTest, SendToExcelLeavesPicturesOut) {
  const LONG photo = PictureField();
  ASSERT_GE(photo, 0);
  XPtr<XChProfile> pictured = NewProfile(u"Pictured", {name, photo, title});
  panel->SetProject(project.get());
  panel->SetProfile(pictured.get());
  panel->SetPosition(helen.get());
  std::list<CAdvExportExcelInfo> formats;
  Grid().PrepareAdvExportExcelInfo(formats);
  using Format = std::tuple<int, int, int>;
  std::vector<Format> got;
  for (const CAdvExportExcelInfo& format : formats) got.emplace_back(format.row, format.column, format.kind);
  XPtr<XChFieldDef> nameDef, titleDef;
  project->GetFieldDef(name, &nameDef);
  project->GetFieldDef(title, &titleDef);
  EXPECT_EQ(got, (std::vector<Format>{{-1, 0, 1}, {0, 1, int(nameDef->GetType())}, {1, 1, int(titleDef->GetType())}}));

  const std::filesystem::path cache = std::filesystem::temp_directory_path() / ("zt-profile-excel-" + std::to_string(::getpid()));
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  std::vector<std::string> opened;
  CDesktopOpenerScript opener([&](const CString& path) {
    opened.push_back(ToUtf8(std::u16string_view(path.GetString())));
    return TRUE;
  });
  ASSERT_TRUE(panel->IsCommandEnabled(CProfilePanel::ID_SEND_TO_EXCEL));
  panel->SendMessage(WM_COMMAND, CProfilePanel::ID_SEND_TO_EXCEL, 0);
  unsetenv("XDG_CACHE_HOME");
  ASSERT_EQ(opened.size(), 1u);
  std::string error;
  xls::CSheetCells cells;
  const std::unique_ptr<xls::CWorkbook> book = xls::OpenWorkbook(opened[0], error);
  ASSERT_TRUE(book && book->ReadSheet(0, cells, error)) << error;
  EXPECT_EQ(cells.rowCount, 2) << "the photo's row is left out";
  ASSERT_TRUE(cells.Find(0, 1) && cells.Find(1, 1));
  EXPECT_EQ(cells.Find(0, 1)->text, u"Helen Carter");
  EXPECT_EQ(cells.Find(1, 1)->text, u"Chief Executive Officer");
  EXPECT_FALSE(Grid().IsRowHidden(2)) << "the photo's row shows again";
  std::filesystem::remove_all(cache);
}

// A row takes its item's looks: the label's font, colour and fill, a row as tall as its text, and
// a picture row as tall as the person's picture, which it draws.
TEST_F(ProfilePanelTest, RowsShowTheirItemsTextStylesFillsAndPictures) {
  const LONG photo = PictureField();
  ASSERT_GE(photo, 0);
  XPtr<XChProfile> pictured = NewProfile(u"Pictured", {name, photo});
  XPtr<XChProfileItem> nameItem = ItemOf(pictured.get(), 0);
  XPtr<XProperty> text;
  XCreateProp(&text, XP_LABEL_TEXT);
  auto& big = dynamic_cast<CTextStyle&>(*text);
  big.SetFaceName(u"Liberation Serif");
  big.font.lfHeight = -20;
  big.font.lfWeight = 700;
  big.color = 0x0000FF;
  big.align = 6;
  text->SetMembers(CTextStyle::kAllMembers);
  project->ExecuteCommand(XCommand(text.get(), nameItem.get()));
  XPtr<XProperty> fill;
  XCreateProp(&fill, XP_PROFILE_ITEM);
  auto& ground = dynamic_cast<CProfileItemStyle&>(*fill);
  ground.labelFill.style = CBackground::STYLE_SIMPLE;
  ground.labelFill.color = 0xCCFFCC;
  fill->SetMembers(CProfileItemStyle::M_LABEL_FILL);
  project->ExecuteCommand(XCommand(fill.get(), nameItem.get()));

  panel->SetProject(project.get());
  panel->SetProfile(pictured.get());
  panel->SetPosition(helen.get());
  const CGXStyle label = Grid().ComposeStyleRowCol(1, CProfileCtl::kLabelColumn);
  EXPECT_EQ(std::u16string(label.GetFont().lfFaceName), u"Liberation Serif");
  EXPECT_EQ(label.GetFont().lfHeight, -20);
  EXPECT_EQ(label.GetTextColor(), COLORREF(0x0000FF));
  EXPECT_EQ(label.GetHorizontalAlignment(), UINT(DT_CENTER));
  EXPECT_EQ(label.GetInterior(), COLORREF(0xCCFFCC));
  EXPECT_NE(Grid().ComposeStyleRowCol(1, CProfileCtl::kValueColumn).GetInterior(), COLORREF(0xCCFFCC));
  EXPECT_GE(Grid().GetRowHeight(1), 20 * 96 / 72) << "the row fits the 20-point label";

  ASSERT_NE(Grid().GetItem(2)->GetPicture(), nullptr);
  const CSize picture = Grid().GetItem(2)->GetPictureSize();
  EXPECT_GT(picture.cy, 20);
  EXPECT_EQ(Grid().GetRowHeight(2), picture.cy + 2);
  // Drawn, the picture cell holds more than its ground; a picture across the row is in its first cell.
  const ROWCOL shows = Grid().GetItem(2)->IsFullWidth() ? CProfileCtl::kLabelColumn : CProfileCtl::kValueColumn;
  const ROWCOL other = CProfileCtl::kLabelColumn + CProfileCtl::kValueColumn - shows;
  EXPECT_NE(Grid().ComposeStyleRowCol(2, other).GetControl(), CPrfPictureCell::kId) << "one cell shows the picture";
  const CRect cell = Grid().CalcRectFromRowCol(2, shows, 2, shows);
  QImage image(cell.Width(), cell.Height(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    CPainterDevice device(&image, 96, 96);
    CDC dc(&device);
    Grid().GetControl(2, shows)->Draw(&dc, CRect(0, 0, cell.Width(), cell.Height()), 2, shows, Grid().ComposeStyleRowCol(2, shows));
  }
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  EXPECT_GT(colours.size(), 4u);
  EXPECT_EQ(Grid().GetValueRowCol(2, shows), u"") << "a picture has no text";
}

// On screen a label starts 8 pixels further in than the kit's margin; printed, it does not.
TEST_F(ProfilePanelTest, LabelsAreIndentedOnScreenOnly) {
  panel->SetProject(project.get());
  panel->SetProfile(first.get());
  panel->SetPosition(helen.get());
  const ROWCOL col = CProfileCtl::kLabelColumn;
  const CRect cell = Grid().CalcRectFromRowCol(1, col, 1, col);
  const CRect local(0, 0, cell.Width(), cell.Height());
  // The first pixel column, inside the borders, that differs from the cell's ground.
  const auto firstInk = [&](bool printed) {
    QImage image(local.Width(), local.Height(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      CPainterDevice device(&image, 96, 96);
      CDC dc(&device);
      if (printed)
        Grid().PrintPage(&dc, local, CGXRange(1, col, 1, col));
      else
        Grid().GetControl(1, col)->Draw(&dc, local, 1, col, Grid().ComposeStyleRowCol(1, col));
    }
    const QRgb ground = image.pixel(local.Width() - 3, local.Height() / 2);
    for (int x = 2; x < image.width() - 2; ++x)
      for (int y = 2; y < image.height() - 2; ++y)
        if (image.pixel(x, y) != ground) return x;
    return -1;
  };
  ASSERT_EQ(Grid().GetValueRowCol(1, col).IsEmpty(), false);
  const int printed = firstInk(true), screen = firstInk(false);
  ASSERT_GT(printed, 0);
  EXPECT_EQ(screen - printed, CProfileCtl::kLabelIndent);
  EXPECT_FALSE(Grid().IsPrinting()) << "printing ends with the page";
}

// A full-width item's row is one cell across both columns, and only while its profile is shown.
TEST_F(ProfilePanelTest, AFullWidthRowIsOneCell) {
  XPtr<XChProfile> wide = NewProfile(u"Wide", {name, title});
  XPtr<XProperty> merge;
  XCreateProp(&merge, XP_PROFILE_ITEM);
  dynamic_cast<CProfileItemStyle&>(*merge).mergeColumns = 1;
  merge->SetMembers(CProfileItemStyle::M_MERGE_COLUMNS);
  project->ExecuteCommand(XCommand(merge.get(), ItemOf(wide.get(), 0).get()));
  panel->SetProject(project.get());
  panel->SetProfile(wide.get());
  panel->SetPosition(helen.get());
  ASSERT_TRUE(Grid().GetItem(1)->IsFullWidth());
  CGXRange covered;
  ASSERT_TRUE(Grid().GetCoveredCellsRowCol(1, CProfileCtl::kValueColumn, covered));
  EXPECT_EQ(covered, CGXRange(1, CProfileCtl::kLabelColumn, 1, CProfileCtl::kValueColumn));
  EXPECT_FALSE(Grid().GetCoveredCellsRowCol(2, CProfileCtl::kValueColumn, covered));
  const CRect value = Grid().CalcRectFromRowCol(1, CProfileCtl::kValueColumn, 1, CProfileCtl::kValueColumn);
  ROWCOL row = 0, col = 0;
  EXPECT_EQ(Grid().HitTest(value.CenterPoint(), &row, &col), GX_CELLHIT);
  EXPECT_EQ(col, CProfileCtl::kLabelColumn) << "a press on the value half finds the one cell";
  panel->SetProfile(first.get());
  EXPECT_FALSE(Grid().GetCoveredCellsRowCol(1, CProfileCtl::kValueColumn, covered));
}

// A value whose text style wraps breaks between its words in a narrow value column, and its row
// grows to show every line; without wrapping the row keeps one line.
TEST_F(ProfilePanelTest, AWrappingValueMakesItsRowTaller) {
  panel->SetProject(project.get());
  panel->SetProfile(second.get());
  panel->SetPosition(helen.get());
  ASSERT_EQ(Grid().GetValueRowCol(1, CProfileCtl::kValueColumn), u"Chief Executive Officer");
  Grid().SetColWidth(CProfileCtl::kValueColumn, CProfileCtl::kValueColumn, 70);
  const int oneLine = Grid().GetRowHeight(1);
  EXPECT_FALSE(Grid().ComposeStyleRowCol(1, CProfileCtl::kValueColumn).GetWrapText());

  XPtr<XProperty> text;
  XCreateProp(&text, XP_TEXT);
  dynamic_cast<CTextStyle&>(*text).wordWrap = 1;
  text->SetMembers(CTextStyle::M_WORD_WRAP);
  project->ExecuteCommand(XCommand(text.get(), ItemOf(second.get(), 0).get()));
  panel->SetPosition(helen.get());
  Grid().SetColWidth(CProfileCtl::kValueColumn, CProfileCtl::kValueColumn, 70);
  EXPECT_TRUE(Grid().ComposeStyleRowCol(1, CProfileCtl::kValueColumn).GetWrapText());
  EXPECT_GE(Grid().GetRowHeight(1), 2 * (oneLine - 2) + 2);
  Grid().SetColWidth(CProfileCtl::kValueColumn, CProfileCtl::kValueColumn, 1000);
  EXPECT_EQ(Grid().GetRowHeight(1), oneLine) << "a wide column holds the value on one line";
}

// Icons taken from the box's picture field flank the value: the value moves right past the left
// one and the row is at least as high; the right one pulls a value that would pass the cell left,
// never into the left icon's room.
TEST_F(ProfilePanelTest, IconsFromAPictureFieldFlankTheValue) {
  const LONG photo = PictureField();
  ASSERT_GE(photo, 0);
  XPtr<XChProfile> iconed = NewProfile(u"Iconed", {name});
  XPtr<XChFieldDef> photoDef;
  ASSERT_TRUE(project->GetFieldDef(photo, &photoDef));
  XPtr<XProperty> property;
  XCreateProp(&property, XP_PROFILE_ITEM);
  auto& style = dynamic_cast<CProfileItemStyle&>(*property);
  style.iconBefore = style.iconAfter = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(photoDef.get()));
  // The left icon in a red frame of its own.
  auto& look = dynamic_cast<CZtImageStyle&>(*style.iconBeforeStyle);
  look.style = BORDER_SINGLE;
  look.lineColor = 0x0000FF;
  style.iconBeforeStyle->SetMembers(CZtImageStyle::M_STYLE | CZtImageStyle::M_LINE_COLOR);
  property->SetMembers(CProfileItemStyle::M_ICON_BEFORE | CProfileItemStyle::M_ICON_AFTER |
                       CProfileItemStyle::M_ICON_BEFORE_STYLE);
  project->ExecuteCommand(XCommand(property.get(), ItemOf(iconed.get(), 0).get()));

  panel->SetProject(project.get());
  panel->SetProfile(iconed.get());
  panel->SetPosition(helen.get());
  CPrfItem& item = *Grid().GetItem(1);
  ASSERT_TRUE(item.GetLeftIcon().fromField);
  const CSize icon = item.GetLeftIcon().size;
  ASSERT_GT(icon.cx, 0);
  EXPECT_EQ(item.GetRightIcon().size, icon);
  EXPECT_GE(Grid().GetRowHeight(1), icon.cy + 2);
  const int w = icon.cx;
  const CRect cell(0, 0, 2 * w + 100, 20);
  const struct {
    CRect content, placed;
  } cases[] = {
      {CRect(0, 0, 40, 20), CRect(w, 0, w + 40, 20)},                            // past the left icon
      {CRect(2 * w + 60, 0, 2 * w + 100, 20), CRect(w + 60, 0, w + 100, 20)},    // room for the right one
      {CRect(w + 10, 0, 2 * w + 100, 20), CRect(w, 0, 2 * w + 90, 20)},          // never into the left's room
  };
  for (const auto& c : cases) EXPECT_EQ(item.PlaceContent(cell, c.content), c.placed);
  // Drawn, the left icon fills the cell's start and the name follows it.
  QImage image(2 * w + 200, icon.cy + 2, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    CPainterDevice device(&image, 96, 96);
    CDC dc(&device);
    const CGXStyle look = Grid().ComposeStyleRowCol(1, CProfileCtl::kValueColumn);
    Grid().GetControl(1, CProfileCtl::kValueColumn)->Draw(&dc, CRect(0, 0, image.width(), image.height()), 1, CProfileCtl::kValueColumn, look);
  }
  const auto inked = [&](int from, int to) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = from; x < to; ++x) count += image.pixel(x, y) != image.pixel(image.width() - 1, 0);
    return count;
  };
  EXPECT_GT(inked(0, w), w * icon.cy / 4) << "the icon";
  const auto red = [&](int from, int to) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = from; x < to; ++x) count += image.pixel(x, y) == qRgb(255, 0, 0);
    return count;
  };
  EXPECT_GE(red(0, 2), icon.cy / 2) << "the left icon's frame";
  EXPECT_EQ(red(image.width() - w - 100, image.width()), 0) << "the right icon has none";
  EXPECT_GT(inked(w, w + 15), 0) << "the name right after it";

  // Without a box the field gives no icon.
  panel->SetPosition(nullptr, true);
  EXPECT_EQ(Grid().GetItem(1)->GetLeftIcon().size, CSize());
  EXPECT_EQ(Grid().GetItem(1)->GetRightIcon().size, CSize());
}

// Editing a picture row hands the person's picture to the host, Delete hands it none; a text row
// leaves Delete to the host's default handling.
TEST_F(ProfilePanelTest, APictureRowHandsItsPictureToTheHost) {
  const LONG photo = PictureField();
  ASSERT_GE(photo, 0);
  XPtr<XChProfile> pictured = NewProfile(u"Pictured", {name, photo});
  panel->SetProject(project.get());
  panel->SetProfile(pictured.get());
  panel->SetPosition(helen.get());
  CPrfItem* row = Grid().GetItem(2);
  ASSERT_TRUE(row && row->GetFieldVal());
  XPtr<vlxpu::IPUPicture> held;
  ASSERT_TRUE(row->GetFieldVal()->getXPicture(&held));
  Grid().SetCurrentCell(2, row->IsFullWidth() ? CProfileCtl::kLabelColumn : CProfileCtl::kValueColumn);
  ASSERT_TRUE(Grid().IsCommandEnabled(IProfileControl::kEditCell));
  EXPECT_TRUE(Grid().DoCommand(IProfileControl::kEditCell));
  EXPECT_TRUE(Grid().OnGridKeyDown(VK_DELETE, 1, 0));
  using Call = std::tuple<vlx::XObj*, vlx::XObj*, LONG>;
  EXPECT_EQ(app.pictures, (std::vector<Call>{{helen.get(), static_cast<vlx::XObj*>(held.get()), photo}, {helen.get(), nullptr, photo}}));
  Grid().SetCurrentCell(1, CProfileCtl::kValueColumn);
  EXPECT_FALSE(Grid().OnGridKeyDown(VK_DELETE, 1, 0));
  EXPECT_EQ(app.pictures.size(), 2u);
}

// An HTML profile shows its page in place of the grid, each mark of a field replaced by the box's
// value as text, a mark in a link's target by the link; a mark of no field stays as written.
TEST_F(ProfilePanelTest, AnHtmlProfileShowsItsPageWithTheBoxsValues) {
  const std::filesystem::path page = std::filesystem::temp_directory_path() / ("zt-profile-" + std::to_string(::getpid()) + ".html");
  {
    std::FILE* file = std::fopen(page.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs("<html><body><p>[@Name@], [@Title@][@Title@]</p><a href=\"[@Title@]\">link</a> [@Nope@] [@</body></html>", file);
    std::fclose(file);
  }
  XPtr<XChProfile> html = NewProfile(u"Page", {});
  XPtr<XProperty> property;
  XCreateProp(&property, XP_PROFILE);
  auto& style = dynamic_cast<CProfileStyle&>(*property);
  style.profileType = CProfileStyle::PROFILE_HTML;
  style.htmlProfile.SetString(FromUtf8(page.string()).GetString());
  property->SetMembers(CProfileStyle::M_PROFILE_TYPE | CProfileStyle::M_HTML_PROFILE);
  project->ExecuteCommand(XCommand(property.get(), html.get()));

  panel->SetProject(project.get());
  panel->SetProfile(first.get());
  panel->SetPosition(helen.get());
  panel->SetProfile(html.get());
  IProfileControl* shown = panel->GetProfileControl();
  ASSERT_EQ(shown->GetControlKind(), IProfileControl::kHtml);
  EXPECT_EQ(shown->GetPosition(), helen.get()) << "the page shows the selected box";
  for (int command = IProfileControl::kEditCell; command <= IProfileControl::kPreview; ++command)
    EXPECT_FALSE(shown->IsCommandEnabled(command)) << command;
  auto& control = dynamic_cast<CHtmlProfileCtl&>(*shown);
  EXPECT_EQ(control.GetPlaceholderCount(), 5);
  const std::u16string written = control.PageText().str();
  EXPECT_NE(written.find(u"<p>Helen Carter, Chief Executive OfficerChief Executive Officer</p>"), std::u16string::npos) << ToUtf8(written);
  EXPECT_NE(written.find(u"[@Nope@] [@</body>"), std::u16string::npos) << "unknown marks stay";
  panel->SetPosition(nullptr);
  EXPECT_NE(control.PageText().str().find(u"<p>, </p>"), std::u16string::npos) << "without a box the marks are empty";

  panel->SetProfile(first.get());
  EXPECT_EQ(panel->GetProfileControl()->GetControlKind(), IProfileControl::kGrid);
  EXPECT_EQ(control.GetProfile(), nullptr) << "the page's control is cleared when the grid comes back";
  std::filesystem::remove(page);
}

// A link that looks like a mail address becomes a "mailto:" link.
TEST(HtmlProfileLinkTest, MailAddressesBecomeMailtoLinks) {
  const struct {
    const char16_t* link;
    const char16_t* written;
  } cases[] = {{u"ann@example.org", u"mailto:ann@example.org"},
               {u"MAILTO:ann@example.org", u"MAILTO:ann@example.org"},
               {u"ftp://ann@example.org", u"ftp://ann@example.org"},
               {u"@example.org", u"@example.org"},
               {u"ann@", u"ann@"},
               {u"http://example.org", u"http://example.org"}};
  for (const auto& c : cases) EXPECT_EQ(TFldLinkHtml::LinkText(c.link), CString(c.written)) << ToUtf8(std::u16string(c.link));
}

// A page file of the test's own, removed with it.
class CPageFile {
public:
  CPageFile() : m_folder(std::filesystem::temp_directory_path() / ("zt-html-" + std::to_string(::getpid()) + "-" + std::to_string(++s_count))) {
    std::filesystem::create_directories(m_folder);
  }
  ~CPageFile() { std::filesystem::remove_all(m_folder); }
  CString Write(const std::string& text) const {
    std::FILE* file = std::fopen(Path().c_str(), "wb");
    if (file) {
      std::fwrite(text.data(), 1, text.size(), file);
      std::fclose(file);
    }
    return FromUtf8(Path().string());
  }
  std::filesystem::path Path() const { return m_folder / "page.html"; }

private:
  static inline int s_count = 0;
  std::filesystem::path m_folder;
};

// What stands before a mark decides its piece: a picture's source or a link's target (at least
// seven characters of text before it, in any case), else the value; unknown marks stay as text.
TEST_F(ProfilePanelTest, MarksBecomePiecesByWhatStandsBeforeThem) {
  const auto kinds = [](CHtmlProfileCtl& control) {
    std::string shape;
    for (size_t i = 0; i < control.GetPieceCount(); ++i) {
      IHtmlBit* piece = control.GetPiece(i);
      shape += dynamic_cast<TImgSrcHtml*>(piece) ? 'I' : dynamic_cast<TFldLinkHtml*>(piece) ? 'L' : dynamic_cast<TFldValHtml*>(piece) ? 'V' : 'T';
    }
    return shape;
  };
  const struct {
    const char* page;
    const char* shape;
    int marks;
  } cases[] = {
      {"<img src=\"[@Name@]\">", "TIT", 1},
      {"<IMG SRC=\"[@Name@]\">", "TIT", 1},
      {"<a Href=\"[@Name@]\">x</a>", "TLT", 1},
      {"src=\"[@Name@]\"", "TVT", 1},
      {"<p>[@Nope@] [@</p>", "TT", 1},
      {"[@Name@][@Title@]", "TVTV", 2},
      {"[@Name@] is here", "TVT", 1},
      {"no marks", "T", 0},
  };
  CPageFile file;
  XPtr<XChProfile> html = HtmlProfile(file.Write(""));
  for (const auto& c : cases) {
    file.Write(c.page);
    CHtmlProfileCtl& control = ShowPage(html.get());
    EXPECT_EQ(kinds(control), c.shape) << c.page;
    EXPECT_EQ(control.GetPlaceholderCount(), c.marks) << c.page;
    panel->SetProfile(first.get());
  }
  file.Write("<p>[@Nope@] [@Name@][@Title@]</p>");
  CHtmlProfileCtl& control = ShowPage(html.get());
  EXPECT_EQ(ShownText(control), u"[@Nope@] Helen CarterChief Executive Officer"_qs);
}

// A value is written as text: markup and quotes in it neither break the page nor end an attribute.
TEST(HtmlProfilePieceTest, ValuesAreWrittenAsText) {
  EXPECT_EQ(TFldDefIdHolder::Escape(u"R&D <Europe> \"Q\" O'Neil"), CString(u"R&amp;D &lt;Europe&gt; &quot;Q&quot; O&#39;Neil"));
}

// A picture held in the project goes to a ".jpg" file of the piece's own, written anew on each
// showing; a box without a picture shows the no-picture image; the files go with the pieces.
TEST_F(ProfilePanelTest, AHeldPictureIsShownThroughAFileOfItsPiece) {
  const LONG photo = PictureField();
  ASSERT_GE(photo, 0);
  XPtr<XChFieldDef> photoDef;
  ASSERT_TRUE(project->GetFieldDef(photo, &photoDef));
  CPageFile file;
  XPtr<XChProfile> html = HtmlProfile(file.Write("<img src=\"[@" + ToUtf8(NameOf(photoDef.get())) + "@]\">"));
  CHtmlProfileCtl& control = ShowPage(html.get());
  ASSERT_EQ(control.GetPieceCount(), 3u);
  auto* piece = dynamic_cast<TImgSrcHtml*>(control.GetPiece(1));
  ASSERT_TRUE(piece);
  const std::string picture = piece->GetPictureFile();
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(std::filesystem::path(picture).extension(), ".jpg");
  CXFieldVal* value = control.FindValue(photo);
  ASSERT_TRUE(value && value->getZtImage());
  ASSERT_EQ(value->getZtImage()->getSourceKind(), IMG_SOURCE_STREAM) << "the sample holds its photos";
  EXPECT_NE(control.PageText().Find(FromUtf8(picture)), -1) << ToUtf8(control.PageText().str());
  ASSERT_TRUE(std::filesystem::exists(picture));
  std::filesystem::remove(picture);
  panel->SetPosition(helen.get());
  EXPECT_GT(std::filesystem::file_size(picture), 0u) << "written again for the next showing";
  panel->SetPosition(nullptr, true);
  const CString noPicture = control.GetNoPictureAddress();
  ASSERT_FALSE(noPicture.IsEmpty());
  EXPECT_NE(control.PageText().Find(noPicture), -1);
  panel->SetProfile(first.get());
  EXPECT_FALSE(std::filesystem::exists(picture)) << "the piece's file goes with it";
}

// A page that cannot be read leaves the view blank and the panel working; a page read once is
// written again from its pieces for every box, even after its file is gone.
TEST_F(ProfilePanelTest, APageIsReadOnceAndAMissingOneLeavesTheViewBlank) {
  CPageFile file;
  XPtr<XChProfile> html = HtmlProfile(file.Write("<p>[@Name@]</p>"));
  CHtmlProfileCtl& control = ShowPage(html.get());
  EXPECT_EQ(ShownText(control), u"Helen Carter"_qs);
  std::filesystem::remove(file.Path());
  XPtr<XChPosition> other = AnotherNamedBox();
  ASSERT_TRUE(other);
  panel->SetPosition(other.get());
  EXPECT_FALSE(ShownText(control).isEmpty());
  EXPECT_NE(ShownText(control), u"Helen Carter"_qs) << "the other box's name, from the kept pieces";

  XPtr<XChProfile> missing = HtmlProfile(FromUtf8((file.Path().parent_path() / "gone.html").string()));
  CHtmlProfileCtl& blank = ShowPage(missing.get());
  EXPECT_FALSE(blank.IsLoadPending());
  EXPECT_EQ(blank.GetPieceCount(), 0u);
  EXPECT_TRUE(ShownText(blank).isEmpty());
  panel->SetProfile(first.get());
  EXPECT_EQ(Grid().GetValueRowCol(1, CProfileCtl::kValueColumn), u"Helen Carter") << "the panel still works";
}

// Serves one page to every request.
class CPageServer {
public:
  explicit CPageServer(QByteArray page) : m_page(std::move(page)) {
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = m_server.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
        socket->readAll();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(m_page.size()) + "\r\n\r\n" + m_page);
        socket->disconnectFromHost();
      });
    });
  }
  CString Url() const { return FromUtf8("http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/page.html"); }

private:
  QTcpServer m_server;
  QByteArray m_page;
};

// A page served over http arrives on the event loop and shows the same values; an address that
// answers nothing leaves the view blank.
TEST_F(ProfilePanelTest, APageServedOverHttpShowsTheBoxsValues) {
  CPageServer server("<html><body><p>[@Title@]</p></body></html>");
  XPtr<XChProfile> html = HtmlProfile(server.Url());
  CHtmlProfileCtl& control = ShowPage(html.get());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !control.IsLoadPending(); }, 10000));
  EXPECT_EQ(ShownText(control), u"Chief Executive Officer"_qs);

  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost);
  const quint16 port = closed.serverPort();
  closed.close();
  XPtr<XChProfile> unreachable = HtmlProfile(FromUtf8("http://127.0.0.1:" + std::to_string(port) + "/page.html"));
  CHtmlProfileCtl& blank = ShowPage(unreachable.get());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !blank.IsLoadPending(); }, 10000));
  EXPECT_TRUE(ShownText(blank).isEmpty());
  EXPECT_EQ(blank.GetPieceCount(), 0u);
}

// The HTML tooltip's bubble takes the laid-out page's size; a profile without a page gives an
// empty bubble, and the same page for another profile is not read again.
TEST_F(ProfilePanelTest, TheHtmlTooltipTakesThePagesSize) {
  CPageFile file;
  XPtr<XChProfile> html = HtmlProfile(file.Write("<html><body><p>A line of the page</p><p>[@Name@]</p></body></html>"));
  CWnd bubble;
  ASSERT_TRUE(bubble.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 300, 200), &frame, 1));
  CHtmlProfileToolTip tooltip;
  tooltip.SetXProject(project.get());
  tooltip.SetProfile(html.get());
  ASSERT_TRUE(tooltip.InitTooltip(&bubble));
  CHtmlToolTipCtrl* view = tooltip.GetHtmlView();
  ASSERT_TRUE(view);
  const auto shown = [&] { return view->GetSafeHwnd()->isVisibleTo(bubble.GetSafeHwnd()); };
  EXPECT_FALSE(shown()) << "hidden until the bubble shows";
  CSize size;
  tooltip.getContentSize(size);
  EXPECT_GT(size.cx, 0);
  EXPECT_GT(size.cy, 0);
  EXPECT_EQ(size, view->GetDocumentSize());
  tooltip.renderContent(CRect(10, 10, 10 + size.cx + 2, 10 + size.cy + 2));
  EXPECT_TRUE(shown());

  XPtr<XChProfile> same = HtmlProfile(view->GetAddress());
  EXPECT_FALSE(view->ShowProfile(same.get())) << "an unchanged address is not read again";
  EXPECT_FALSE(view->ShowProfile(first.get()));
  EXPECT_TRUE(view->GetAddress().IsEmpty());
  tooltip.getContentSize(size);
  EXPECT_EQ(size, CSize(0, 0));
  tooltip.OnHideTooltip();
  EXPECT_FALSE(shown());
}

// A value typed into a grid of a composite profile goes to the host's person editor, as in the
// standard grid.
TEST_F(ProfilePanelTest, ACompositeProfilesGridsHandTypedValuesToTheHost) {
  XPtr<XChProfile> composite;
  project->CreateProfile(&composite);
  project->ExecuteCommand(XCommand(u"Both", static_cast<vlx::XObj*>(composite.get())));
  composite->AddCompositePart(false, first.get());
  composite->AddCompositePart(false, second.get());
  panel->SetProject(project.get());
  panel->SetProfile(composite.get());
  panel->SetPosition(helen.get());
  auto& view = dynamic_cast<CCompositeProfileCtl&>(*panel->GetProfileControl());
  auto& right = dynamic_cast<CStandardProfileControl&>(*view.GetTable().GetControl(0, 1));
  ASSERT_EQ(right.GetProfile(), second.get());
  CGXStyle typed;
  typed.SetValue(u"Chair");
  right.StoreStyleRowCol(1, CProfileCtl::kValueColumn, &typed, gxOverride);
  EXPECT_EQ(app.fields, (std::vector<std::pair<LONG, std::u16string>>{{title, u"Chair"}}));
}

}  // namespace profile_panel_test
