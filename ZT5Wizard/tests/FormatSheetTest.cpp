// The format sheet over a caller's list on real widgets: which pages a list gives, what OK and
// Apply hand the sink (only the fields a page set, again as defaults for new objects when asked),
// the scope, and the font and alignment pages' own checks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/properties/XPropT.h"
#include "ZT5Wizard/FormatSheets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/DialogTemplate.h"
#include "sheets/CXPropPreviewUpdator.h"
#include "sheets/SheetPlacement.h"
#include "sheets/CXTxtStgPg.h"
#include "sheets/CXIconsPg.h"
#include "sheets/designer/L6LabelPropHelper.h"
#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace {

struct CApplied {
  int mode;
  LONG members;
  CTextStyle text;
};

// A field sink: line limits are offered.
struct CNotingSink : IXFldPropHelper {
  bool onApply(CStdPropList* list, EApplyMode mode) override {
    XProperty* property = list->Find(XP_LABEL_TEXT);
    if (!property) property = list->Find(XP_TEXT);
    auto* text = dynamic_cast<CTextStyle*>(property);
    applied.push_back({int(mode), property ? property->GetMembers() : -1, text ? *text : CTextStyle()});
    return true;
  }
  long getSelectedPicture(CImgCBData&, bool&) const override { return 0; }
  bool doReplacePicture(CWnd*, CImgCBData*) override { return false; }
  bool getFieldProp(long, XProperty*) override { return false; }
  void setFieldProp(long, XProperty*) override {}
  bool enumFieldDefs(XIterator**) override { return false; }
  std::vector<CApplied> applied;
};

// Liberation Sans 10, black, left and top, no wrap: the whole record is set, unless the test clears fields.
XPtr<XProperty> TextProperty(EXProperty kind, LONG cleared = 0) {
  XPtr<XProperty> property;
  XCreateProp(&property, kind);
  auto& text = dynamic_cast<CTextStyle&>(*property);
  text = CTextStyle(CTextStyle::kAllMembers);
  text.SetFaceName(u"Liberation Sans");
  text.font.lfHeight = 10;
  text.font.lfWeight = 400;
  property->SetMembers(CTextStyle::kAllMembers & ~cleared);
  return property;
}

// An ended sheet is hidden until its loop returns.
bool IsShown(CWnd& sheet) { return sheet.GetSafeHwnd() && sheet.GetSafeHwnd()->isVisible(); }

struct FormatSheetTest : ::testing::Test {
  CStdPropList list;
  CNotingSink sink;
  void SetUp() override {
    list.SetEvent(&sink);
    SetLastActivePropPage(EXProperty(-1));
  }
  void TearDown() override { list.ClearEvent(); }

  // Runs the sheet, lets the steps act on it and ends it with the command; Cancel ends a sheet
  // that OK left open. Returns the sheet's result.
  INT_PTR Run(CXNewPropSheet& sheet, const std::function<void(CXNewPropSheet&)>& steps, UINT end = IDOK) {
    QTimer::singleShot(0, [&] {
      steps(sheet);
      sheet.SendMessage(WM_COMMAND, end, 0);
      if (IsShown(sheet)) sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    return sheet.DoModal();
  }
};

CXTxtStgPg& FontPage(CXNewPropSheet& sheet) { return dynamic_cast<CXTxtStgPg&>(*sheet.GetPage(0)); }
CXAlgnPg& AlignPage(CXNewPropSheet& sheet) { return dynamic_cast<CXAlgnPg&>(*sheet.GetPage(1)); }
void TypeInto(CWnd& page, int id, const CString& text) { page.GetDlgItem(id)->SetWindowText(text); }
void ClickItem(CWnd& owner, int id) { owner.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(owner.GetDlgItem(id)->GetSafeHwnd())); }
void ChooseItem(CWnd& page, int id, int item) {
  CComboBox(page.GetDlgItem(id)->GetSafeHwnd()).SetCurSel(item);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
}

TEST_F(FormatSheetTest, ATextGivesTheFontPageThenTheAlignmentPageAndATextOnlySheetTakesOnlyFieldTexts) {
  struct Case {
    EXProperty kind;
    bool textOnly;
    int pages;
  } const cases[] = {{XP_TEXT, false, 2}, {XP_LABEL_TEXT, false, 2}, {XP_TEXT, true, 0}, {XP_LABEL_TEXT, true, 2}};
  for (const Case& c : cases) {
    CStdPropList texts;
    texts.Add(TextProperty(c.kind).get());
    CXNewPropSheet sheet(0, &texts, nullptr, 0, c.textOnly);
    sheet.buildPages(epgBase);
    ASSERT_EQ(sheet.GetPageCount(), c.pages) << c.kind << " " << c.textOnly;
    if (c.pages == 2) {
      EXPECT_EQ(dynamic_cast<CXBasePropPage*>(sheet.GetPage(0))->getPgType(), epgFont);
      EXPECT_EQ(dynamic_cast<CXBasePropPage*>(sheet.GetPage(1))->getPgType(), epgAlignment);
    }
  }
}

// A picture gets its frame's "Color and Lines" and its "Picture" page, a free picture only the
// latter, and none where the picture helper has no picture objects.
TEST_F(FormatSheetTest, APictureGivesItsFramePageAndThePicturePageWhereItsHelperShowsPictures) {
  struct CPictureSink : CNotingSink {
    bool shows = false;
    bool hasPictureObjects() override { return shows; }
  };
  struct Case {
    bool withSink, shows, freeObjects;
    std::vector<EPgType> pages;
  } const cases[] = {{false, false, false, {epgBoxFormat, epgPicture}},
                     {true, false, false, {}},
                     {true, true, false, {epgBoxFormat, epgPicture}},
                     {true, true, true, {epgPicture}}};
  for (const Case& c : cases) {
    CPictureSink pictures;
    pictures.shows = c.shows;
    CStdPropList images;
    if (c.withSink) images.SetEvent(&pictures);
    XPtr<XProperty> picture;
    ASSERT_TRUE(XCreateProp(&picture, XP_IMAGE));
    images.Add(picture.get());
    CXNewPropSheet sheet(0, &images, nullptr, 0, false);
    sheet.setFreeObjects(c.freeObjects);
    sheet.buildPages(epgBase);
    std::vector<EPgType> built;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
      built.push_back(dynamic_cast<CXBasePropPage*>(sheet.GetPage(i))->getPgType());
    EXPECT_EQ(built, c.pages) << c.withSink << c.shows << c.freeObjects;
    images.ClearEvent();
  }
}

TEST_F(FormatSheetTest, OkHandsTheSinkOnlyTheFieldsAPageSetAndAgainAsDefaultsForNewWhenChecked) {
  struct Case {
    bool defaults;
    bool boxDefaults;
    bool lineDefaults;
    std::vector<int> modes;
  } const cases[] = {{false, false, false, {0}},
                     {true, false, false, {0, 0xC0}},
                     {true, true, false, {0, 0xA0}},
                     {true, false, true, {0, 0x90}}};
  for (const Case& c : cases) {
    sink.applied.clear();
    list.RemoveAll();
    // The selection's texts differ in all but the face.
    list.Add(TextProperty(XP_TEXT, CTextStyle::kAllMembers & ~CTextStyle::M_FACE_NAME).get());
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.setAppliesBoxDefaults(c.boxDefaults);
    sheet.setLineDefaults(c.lineDefaults);
    sheet.buildPages(epgBase);
    Run(sheet, [&](CXNewPropSheet& shown) {
      TypeInto(FontPage(shown), CXTxtStgPg::IDC_STYLE, u"Bold");
      if (c.defaults) {
        CButton(shown.GetDlgItem(CXNewPropSheet::IDC_DEFAULT_FOR_NEW)->GetSafeHwnd()).SetCheck(BST_CHECKED);
        shown.SendMessage(WM_COMMAND, CXNewPropSheet::IDC_DEFAULT_FOR_NEW, 0);
      }
    });
    ASSERT_EQ(sink.applied.size(), c.modes.size());
    for (size_t i = 0; i < c.modes.size(); ++i) {
      EXPECT_EQ(sink.applied[i].mode, c.modes[i]);
      // The face goes with its character set.
      EXPECT_EQ(sink.applied[i].members,
                CTextStyle::M_FACE_NAME | CTextStyle::M_CHAR_SET | CTextStyle::M_WEIGHT | CTextStyle::M_ITALIC);
      EXPECT_EQ(sink.applied[i].text.font.lfWeight, 700);
      EXPECT_EQ(sink.applied[i].text.font.lfItalic, 0);
    }
  }
}

TEST_F(FormatSheetTest, CancelAndAnUntouchedOkReachNoSinkWhileANewScopeReappliesEveryPage) {
  list.Add(TextProperty(XP_TEXT).get());
  {
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.buildPages(epgBase);
    EXPECT_EQ(Run(sheet, [](CXNewPropSheet& shown) { TypeInto(FontPage(shown), CXTxtStgPg::IDC_SIZE, u"24"); }, IDCANCEL),
              IDCANCEL);
  }
  {
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.buildPages(epgBase);
    EXPECT_EQ(Run(sheet, [](CXNewPropSheet&) {}), IDOK);
  }
  EXPECT_TRUE(sink.applied.empty());
  CXNewPropSheet sheet(0, &list, nullptr, 0, false);
  sheet.buildPages(epgBase);
  bool applyEnabled = false;
  Run(sheet, [&](CXNewPropSheet& shown) {
    shown.SendMessage(WM_COMMAND, CXNewPropSheet::IDC_SCOPE_CHART, CXButton::kFromButton);
    applyEnabled = shown.GetDlgItem(CXNewPropSheet::IDC_APPLY)->IsWindowEnabled();
  });
  EXPECT_TRUE(applyEnabled);
  ASSERT_EQ(sink.applied.size(), 1u);
  EXPECT_EQ(sink.applied[0].mode, eamChart);
  EXPECT_EQ(sink.applied[0].members, CTextStyle::kAllMembers);
}

TEST_F(FormatSheetTest, TheStartTypeWinsOverTheRememberedKindAndOkRemembersTheActivePage) {
  list.Add(TextProperty(XP_LABEL_TEXT).get());
  SetLastActivePropPage(XP_TEXT);
  {
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.buildPages(epgAlignment);
    int active = -1;
    Run(sheet, [&](CXNewPropSheet& shown) { active = shown.GetActiveIndex(); });
    EXPECT_EQ(active, 1);
  }
  EXPECT_EQ(CXNewPropSheet::lastActiveKind(), XP_LABEL_TEXT);
  CXNewPropSheet sheet(0, &list, nullptr, 0, false);
  sheet.buildPages(epgBase);
  int active = -1;
  Run(sheet, [&](CXNewPropSheet& shown) { active = shown.GetActiveIndex(); });
  EXPECT_EQ(active, 0);
}

TEST_F(FormatSheetTest, AMixedUnderlineShowsIndeterminateAndStaysUnapplied) {
  list.Add(TextProperty(XP_TEXT, CTextStyle::M_UNDERLINE).get());
  CXNewPropSheet sheet(0, &list, nullptr, 0, false);
  sheet.buildPages(epgBase);
  int underline = -1;
  Run(sheet, [&](CXNewPropSheet& shown) {
    underline = CButton(FontPage(shown).GetDlgItem(CXTxtStgPg::IDC_UNDERLINE)->GetSafeHwnd()).GetCheck();
    TypeInto(FontPage(shown), CXTxtStgPg::IDC_SIZE, u"24");
  });
  EXPECT_EQ(underline, BST_INDETERMINATE);
  ASSERT_EQ(sink.applied.size(), 1u);
  EXPECT_FALSE(sink.applied[0].members & CTextStyle::M_UNDERLINE);
  EXPECT_EQ(sink.applied[0].text.font.lfHeight, 24);
}

TEST_F(FormatSheetTest, AnInvalidFaceStyleOrSizeKeepsThePageAndReachesNoSink) {
  struct Case {
    int id;
    const char16_t* text;
    const char16_t* message;  // null: the size check's own message
  } const cases[] = {{CXTxtStgPg::IDC_FACE, u"No Such Face Here", u"Invalid font name."},
                     {CXTxtStgPg::IDC_STYLE, u"Heavy", u"Invalid font style."},
                     {CXTxtStgPg::IDC_SIZE, u"0", nullptr},
                     {CXTxtStgPg::IDC_SIZE, u"1639", nullptr}};
  for (const Case& c : cases) {
    std::vector<CString> boxes;
    CMessageBoxScript script([&](const MessageBoxRequest& box) {
      boxes.push_back(box.text);
      return IDOK;
    });
    list.RemoveAll();
    list.Add(TextProperty(XP_TEXT).get());
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.buildPages(epgBase);
    bool stayed = false;
    QTimer::singleShot(0, [&] {
      TypeInto(FontPage(sheet), c.id, c.text);
      sheet.SendMessage(WM_COMMAND, IDOK, 0);
      stayed = IsShown(sheet);
      sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    sheet.DoModal();
    EXPECT_TRUE(stayed) << c.id;
    ASSERT_EQ(boxes.size(), 1u) << c.id;
    if (c.message) EXPECT_EQ(boxes[0], CString(c.message));
    EXPECT_TRUE(sink.applied.empty());
  }
}

TEST_F(FormatSheetTest, TheLineLimitAndWordWrapStoreTheirWrapByte) {
  struct Case {
    int limit;  // -1: word wrap switched off
    BYTE stored;
  } const cases[] = {{2, 3}, {0, 1}, {-1, 0}};
  for (const Case& c : cases) {
    sink.applied.clear();
    list.RemoveAll();
    auto property = TextProperty(XP_LABEL_TEXT);
    dynamic_cast<CTextStyle&>(*property).wordWrap = 2;
    list.Add(property.get());
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.buildPages(epgAlignment);
    Run(sheet, [&](CXNewPropSheet& shown) {
      if (c.limit < 0)
        ClickItem(AlignPage(shown), CXAlgnPg::IDC_WORD_WRAP);
      else
        ChooseItem(AlignPage(shown), CXAlgnPg::IDC_LIMIT, c.limit);
    });
    ASSERT_EQ(sink.applied.size(), 1u) << c.limit;
    EXPECT_EQ(sink.applied[0].text.wordWrap, c.stored) << c.limit;
  }
}

TEST_F(FormatSheetTest, APowerPointBooksFontSheetHasNoStrikeOut) {
  for (const bool powerPoint : {false, true}) {
    list.RemoveAll();
    list.Add(TextProperty(XP_TEXT).get());
    CXPropPreviewUpdator updator(&list, [](CWnd*) { return true; }, nullptr, powerPoint);
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.buildPages(epgBase);
    bool shown = false;
    Run(sheet, [&](CXNewPropSheet& open) {
      shown = FontPage(open).GetDlgItem(CXTxtStgPg::IDC_STRIKE_OUT)->IsWindowVisible();
    });
    EXPECT_EQ(shown, !powerPoint);
  }
  EXPECT_EQ(list.GetEvent(), &sink);
}

// A sheet of one page shows it as a wizard page whose Finish reads "OK", without scope or Apply,
// and keeps its place apart from the tabbed sheets.
TEST_F(FormatSheetTest, AOnePageSheetShowsWithoutTabsScopeOrApply) {
  static constexpr DLGTEMPLATE kPage = {4999, u"Labels", WS_CHILD | DS_CONTROL, 100, 60, u"MS Shell Dlg", 8, nullptr, 0};
  struct CLabelPage : CXBasePropPage {
    CLabelPage() : CXBasePropPage(kPage) {}
    XProperty* getXProperty() override { return nullptr; }
    bool doApply() override { return false; }
    void drawSample(CDC*, const CRect&) override {}
  };
  struct CLabelPageMaker : IXOptionsCreator {
    CXBasePropPage* createOptionsPage() override { return new CLabelPage; }
  } maker;
  CL6LabelPropHelper labels(nullptr, nullptr, &maker);
  CStdPropList empty;
  empty.SetEvent(&labels);
  CXNewPropSheet sheet(0, &empty, nullptr, 0, false);
  sheet.buildPages(epgBase);
  ASSERT_EQ(sheet.GetPageCount(), 1);
  sheet.SetWizardMode();
  CString finish;
  bool scope = true, apply = true, next = true;
  EXPECT_EQ(Run(sheet, [&](CXNewPropSheet& open) {
              finish = open.GetDlgItem(ID_WIZFINISH)->GetWindowText();
              next = open.GetDlgItem(ID_WIZNEXT)->IsWindowVisible();
              scope = open.GetDlgItem(CXNewPropSheet::IDC_SCOPE_GROUP) != nullptr;
              apply = open.GetDlgItem(CXNewPropSheet::IDC_APPLY) != nullptr;
            }, ID_WIZFINISH),
            ID_WIZFINISH);
  EXPECT_EQ(finish, CString(u"OK"));
  EXPECT_FALSE(next);
  EXPECT_FALSE(scope);
  EXPECT_FALSE(apply);
  EXPECT_EQ(sheet.getSection(), CString(u"XPropWizardSheetStg"));
  empty.ClearEvent();
}

// A sheet comes back where it closed, but a place on no screen (a monitor gone) would leave it
// out of reach.
TEST_F(FormatSheetTest, TheSheetKeepsItsPlaceUnlessThatIsOnNoScreen) {
  CTempRegistry registry;
  CWinApp app(u"FormatSheetTest");
  list.Add(TextProperty(XP_TEXT).get());
  SheetPlacement::Save(u"XPropSheetStg", CRect(-30000, -30000, -29500, -29600));
  QPoint shownAt(-1, -1);
  {
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.buildPages(epgBase);
    Run(sheet, [&](CXNewPropSheet& open) { shownAt = open.GetSafeHwnd()->pos(); });
  }
  EXPECT_NE(QGuiApplication::screenAt(shownAt), nullptr) << shownAt.x() << "," << shownAt.y();
  SheetPlacement::Save(u"XPropSheetStg", CRect(40, 30, 540, 430));
  CXNewPropSheet sheet(0, &list, nullptr, 0, false);
  sheet.buildPages(epgBase);
  Run(sheet, [&](CXNewPropSheet& open) { shownAt = open.GetSafeHwnd()->pos(); });
  EXPECT_EQ(shownAt, QPoint(40, 30));
  ASSERT_TRUE(SheetPlacement::Load(u"XPropSheetStg"));
}

// Tab and the arrows walk the sheet's own controls: from the scope radios to "Default for new",
// back from there to the checked radio, over disabled and missing buttons to the tabs, and out of
// the ring to the sheet.
TEST_F(FormatSheetTest, TabAndTheArrowsWalkTheSheetsOwnControls) {
  list.Add(TextProperty(XP_TEXT).get());
  CXNewPropSheet sheet(0, &list, nullptr, 0, false);
  sheet.buildPages(epgBase);
  std::vector<std::string> walked;
  QTimer::singleShot(50, [&] {
    const auto press = [&](WPARAM key) {
      MSG message{QApplication::focusWidget(), WM_KEYDOWN, key, 0};
      sheet.PreTranslateMessage(&message);
      QWidget* focus = QApplication::focusWidget();
      std::string name = focus == sheet.GetSafeHwnd() ? "sheet" : qobject_cast<QTabBar*>(focus) ? "tabs" : "other";
      for (const int id : {1252, 1253, 1254, 1259, IDOK, IDCANCEL, 1251})
        if (CWnd* item = sheet.GetDlgItem(id); item && item->GetSafeHwnd() == focus) name = std::to_string(id);
      walked.push_back(name);
    };
    sheet.GetDlgItem(CXNewPropSheet::IDC_SCOPE_SUBCHART)->GetSafeHwnd()->setFocus();
    for (const WPARAM key : {VK_TAB, VK_LEFT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_TAB, VK_LEFT, VK_TAB}) press(key);
    sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  sheet.DoModal();
  // 1252 is the checked radio; Apply (1251) is disabled until something changes; Left and Right
  // on the tabs are the tabs' own.
  EXPECT_EQ(walked, (std::vector<std::string>{"1259", "1252", "1259", "1", "2", "tabs", "tabs", "sheet"}));
}

// A resizable sheet grows its pages with the window and keeps the bottom controls at their
// distances from the edges; it never gets smaller than it opened, and the next resizable sheet
// opens at the last size.
TEST_F(FormatSheetTest, AResizableSheetGrowsItsPagesAndOpensAgainAtTheLastSize) {
  list.Add(TextProperty(XP_TEXT).get());
  struct CPlaces {
    QSize sheet, page;
    QRect ok, group;
  };
  const auto open = [&](const std::function<void(QWidget&)>& resize) {
    CXNewPropSheet sheet(0, &list, nullptr, 0, false);
    sheet.setResizable(true);
    sheet.buildPages(epgBase);
    std::vector<CPlaces> seen;
    Run(sheet, [&](CXNewPropSheet& shown) {
      const auto note = [&] {
        seen.push_back({shown.GetSafeHwnd()->size(), shown.GetPage(0)->GetSafeHwnd()->size(),
                        shown.GetDlgItem(IDOK)->GetSafeHwnd()->geometry(),
                        shown.GetDlgItem(CXNewPropSheet::IDC_SCOPE_GROUP)->GetSafeHwnd()->geometry()});
      };
      note();
      resize(*shown.GetSafeHwnd());
      QCoreApplication::processEvents();
      note();
    }, IDCANCEL);
    return seen;
  };
  const std::vector<CPlaces> grown = open([](QWidget& sheet) { sheet.resize(sheet.size() + QSize(100, 60)); });
  ASSERT_EQ(grown.size(), 2u);
  const CPlaces &before = grown[0], &after = grown[1];
  EXPECT_EQ(after.sheet, before.sheet + QSize(100, 60));
  EXPECT_EQ(after.page, before.page + QSize(100, 60));
  EXPECT_EQ(after.ok.topLeft(), before.ok.topLeft() + QPoint(100, 60));
  EXPECT_EQ(after.group.topLeft(), before.group.topLeft() + QPoint(0, 60));

  const std::vector<CPlaces> again = open([](QWidget& sheet) { sheet.resize(sheet.minimumSize() - QSize(50, 50)); });
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].sheet, after.sheet) << "the last size";
  EXPECT_EQ(again[1].sheet, before.sheet) << "never smaller than it first was";
}

// The icons page of a profile item: the stored before icon shows as its picture field, an after
// reference that is neither a field nor a picture is dropped, and OK hands the sink only what the
// user touched.
TEST_F(FormatSheetTest, TheIconsPageShowsTheStoredIconsAndAppliesOnlyWhatWasTouched) {
  CNullHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  const auto pictureField = [&](const char16_t* name) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    XPtr<XProperty> schema;
    XCreateProp(&schema, XP_FIELD_DEF);
    dynamic_cast<CFieldDefStyle&>(*schema).schema = efsPicture;
    schema->SetMembers(CFieldDefStyle::M_SCHEMA);
    project->ExecuteCommand(XCommand(schema.get(), static_cast<vlx::XObj*>(field.get())));
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    return field;
  };
  const XPtr<XChFieldDef> photo = pictureField(u"Photo"), badge = pictureField(u"Badge");
  XPtr<XProperty> item;
  XCreateProp(&item, XP_PROFILE_ITEM);
  auto& stored = dynamic_cast<CProfileItemStyle&>(*item);
  stored.iconBefore = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(photo.get()));
  stored.iconAfter = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(project.get()));
  item->SetMembers(CProfileItemStyle::M_ICON_BEFORE | CProfileItemStyle::M_ICON_AFTER);

  // A list with a picture property gets the picture pages instead.
  for (const bool withPicture : {false, true}) {
    CStdPropList items;
    items.Add(item.get());
    XPtr<XProperty> picture;
    if (withPicture && XCreateProp(&picture, XP_IMAGE)) items.Add(picture.get());
    CXNewPropSheet built(0, &items, nullptr, 0, false);
    built.buildPages(epgBase);
    EXPECT_EQ(built.GetPageCount() == 1 && dynamic_cast<CXIconsPg*>(built.GetPage(0)), !withPicture);
  }

  struct CItemSink : IXImgPropHelper {
    bool onApply(CStdPropList* applied, EApplyMode) override {
      XProperty* property = applied->Find(XP_PROFILE_ITEM);
      if (auto* style = dynamic_cast<CProfileItemStyle*>(property))
        received.push_back({property->GetMembers(), style->iconBefore, style->iconAfter});
      return true;
    }
    long getSelectedPicture(CImgCBData&, bool&) const override { return 0; }
    bool doReplacePicture(CWnd*, CImgCBData*) override { return false; }
    struct CReceived {
      LONG members;
      XPtr<vlx::XObj> before, after;
    };
    std::vector<CReceived> received;
  } items;
  CStdPropList empty;
  empty.SetEvent(&items);
  CXNewPropSheet sheet(0, &empty, nullptr, 0, false);
  auto* page = new CXIconsPg(item.get(), project.get());
  page->setOwner(&sheet);
  sheet.AddPage(page);
  bool before = false, fromField = false, after = true;
  CString shown;
  Run(sheet, [&](CXNewPropSheet&) {
    before = CButton(page->GetDlgItem(CXIconsPg::IDC_BEFORE)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
    fromField = CButton(page->GetDlgItem(CXIconsPg::IDC_BEFORE_FIELD)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
    shown = page->GetDlgItem(CXIconsPg::IDC_BEFORE_COMBO)->GetWindowText();
    after = CButton(page->GetDlgItem(CXIconsPg::IDC_AFTER)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
    CComboBox combo(page->GetDlgItem(CXIconsPg::IDC_BEFORE_COMBO)->GetSafeHwnd());
    ChooseItem(*page, CXIconsPg::IDC_BEFORE_COMBO, combo.FindStringExact(-1, u"Badge"));
  });
  EXPECT_TRUE(before && fromField);
  EXPECT_EQ(shown, CString(u"Photo"));
  EXPECT_FALSE(after) << "the after reference was neither a field nor a picture";
  ASSERT_EQ(items.received.size(), 1u);
  EXPECT_EQ(items.received[0].members, CProfileItemStyle::M_ICON_BEFORE);
  EXPECT_EQ(items.received[0].before.get(), static_cast<vlx::XObj*>(badge.get()));
  empty.ClearEvent();
}

}  // namespace
