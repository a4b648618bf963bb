// The text-format commands and the format toolbar's buttons over the global property-panel model:
// what they show for a selection and what they change, through a stand-in for the selection tool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <memory>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/XPropInfo.h"
#include "ZTViewCtrl/CustomToolBar.h"
#include "app/ZentaraApp.h"
#include "mainframe/FormatButtons.h"
#include "platform/FixedText.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "res/MainResources.h"

namespace {

using CTextProp = CPropT<CTextStyle, XP_TEXT>;
using CBoxProp = CPropT<CBoxStyle, XP_BOX>;

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The selection: its properties, handed to the panel by the agent itself; a change applies the
// masked fields to each property of its kind and counts as one step.
class CSelection : public IXPropAgent, public vlx::CObj {
public:
  std::vector<XPtr<XProperty>> props;
  std::vector<LONG> steps;
  std::vector<XUpdator*> changes;

  template <class Prop>
  Prop& Add() {
    auto* property = new Prop();
    property->members = Prop::kAllMembers;
    props.emplace_back(property);
    return *property;
  }
  void GetProps(LONG, IXPropAnalyzer* receiver, IXPropSelector*) override {
    for (const XPtr<XProperty>& property : props) receiver->analyze(property.get());
  }
  bool setXProp(XProperty* property, LONG mask) override {
    steps.push_back(mask);
    for (const XPtr<XProperty>& own : props)
      if (own->GetPropId() == property->GetPropId()) own->CompleteFrom(*property, mask);
    return true;
  }
  bool setStdPropList(CStdPropList*, EApplyMode) override { return false; }
  bool changeProjectProp(XProperty*) override { return false; }
  bool applyProjectProp(CXPropList*) override { return false; }
  void getPropsDescription(CString&) override {}
  bool isBusy() override { return false; }
  bool onItemsChanged(IXPropAnalyzer*, XUpdator* updator) override {
    changes.push_back(updator);
    return false;
  }
  bool getFieldPropList(XChFieldDef*, CStdPropList*, const EXProperty*) override { return false; }
  void setFieldPropList(XChFieldDef*, CStdPropList*) override {}
  bool GetProp(LONG, XProperty*) override { return false; }
  LONG GetPropIds(const EXProperty** ids) override {
    if (ids) *ids = nullptr;
    return 0;
  }
};

class CStateUI : public CCmdUI {
public:
  explicit CStateUI(UINT id) { m_nID = id; }
  void Enable(BOOL on) override { enabled = on; }
  void SetCheck(int state) override { check = state; }
  int enabled = -1;
  int check = -1;
};

class TextFormatsTest : public ::testing::Test {
protected:
  void SetUp() override { panel = CXPropInfo::createGlobalPropInfo(&app); }
  void TearDown() override { CXPropInfo::releaseGlobalPropInfo(); }

  CStateUI Update(UINT id) {
    CStateUI ui(id);
    static_cast<CCmdTarget&>(app).OnCmdMsg(id, int(CN_UPDATE_COMMAND_UI), &ui, nullptr);
    return ui;
  }
  void Run(UINT id) {
    static_cast<CCmdTarget&>(app).OnCmdMsg(id, int(CN_COMMAND), nullptr, nullptr);
    panel->refreshAnalyzer();
  }
  void Select() { panel->setPropAgent(selection.get()); }

  CTempRegistry registry;
  CZentaraApp app;
  CXPropInfo* panel = nullptr;
  XPtr<CSelection> selection{new CSelection()};
};

// Bold over two texts of which one is bold is indeterminate and makes both bold; the other
// toggles and the alignments read and set the selection's common value.
TEST_F(TextFormatsTest, TheTogglesAndAlignmentsFollowTheSelectedText) {
  CTextProp& bold = selection->Add<CTextProp>();
  CTextProp& plain = selection->Add<CTextProp>();
  bold.font.lfWeight = 700;
  plain.font.lfWeight = 400;
  bold.font.lfItalic = plain.font.lfItalic = 1;
  bold.align = plain.align = 0x02 | 0x08;
  Select();

  CStateUI state = Update(32804);
  EXPECT_EQ(state.enabled, TRUE);
  EXPECT_EQ(state.check, 2);
  Run(32804);
  EXPECT_EQ(selection->steps, std::vector<LONG>{CTextStyle::M_WEIGHT});
  EXPECT_EQ(plain.font.lfWeight, 700);
  EXPECT_EQ(Update(32804).check, 1);
  EXPECT_EQ(Update(32805).check, 1);
  Run(32805);
  EXPECT_EQ(bold.font.lfItalic + plain.font.lfItalic, 0);
  EXPECT_EQ(Update(32805).check, 0);
  EXPECT_EQ(Update(32806).check, 0);

  struct Case {
    UINT id;
    int checked;
  };
  for (const Case c : {Case{32807, 0}, {32808, 0}, {32809, 1}}) EXPECT_EQ(Update(c.id).check, c.checked) << c.id;
  Run(32808);
  EXPECT_EQ(bold.align, 0x06 | 0x08);  // the vertical part stays
  EXPECT_EQ(Update(32808).check, 1);

  // Nothing selected: every text format is unchecked and disabled.
  panel->setPropAgent(nullptr);
  for (UINT id = 32804; id <= 32810; ++id) {
    const CStateUI none = Update(id);
    EXPECT_EQ(none.enabled, FALSE) << id;
    EXPECT_EQ(none.check, 0) << id;
  }
}

// The toolbar's face, size and colour go to the selected text; the box buttons follow the box.
TEST_F(TextFormatsTest, TheFontChoicesAndTheBoxButtonsReachTheSelection) {
  CTextProp& text = selection->Add<CTextProp>();
  text.font.lfHeight = -10;
  Select();
  EXPECT_EQ(Update(32810).enabled, TRUE);
  EXPECT_EQ(Update(205).enabled, FALSE);
  app.SetTextSize(14);
  app.SetTextFace(u"Liberation Serif", 0);
  app.SetTextColour(RGB(0, 0, 255));
  EXPECT_EQ(selection->steps, (std::vector<LONG>{CTextStyle::M_HEIGHT, 0x41, CTextStyle::M_COLOR}));
  EXPECT_EQ(text.font.lfHeight, -14);
  EXPECT_EQ(std::u16string(FixedTextView(text.font.lfFaceName)), u"Liberation Serif");
  EXPECT_EQ(text.color, RGB(0, 0, 255));

  selection->Add<CBoxProp>();
  panel->refreshAnalyzer();
  for (UINT id : {205u, 292u, 293u, 531u}) EXPECT_EQ(Update(id).enabled, TRUE) << id;
  EXPECT_EQ(Update(32904).enabled, FALSE);  // no line selected
}

// Font... opens the format sheet over the selection's text formats only, with its scope group.
TEST_F(TextFormatsTest, FontPropertiesShowsOnlyTheTextFormats) {
  constexpr int kScopeGroup = 1263;  // the sheet's "Apply to:" group
  GetMainResources();                 // the caption's text
  std::vector<CString> titles;
  CString caption;
  bool scope = false;
  QTimer::singleShot(0, [&] {
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    ASSERT_NE(sheet, nullptr);
    caption = sheet->GetWindowText();
    for (int i = 0; i < sheet->GetPageCount(); ++i) titles.push_back(sheet->GetPage(i)->GetWindowText());
    scope = sheet->GetDlgItem(kScopeGroup) != nullptr;
    sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  selection->Add<CTextProp>().font.lfHeight = 10;
  selection->Add<CBoxProp>();
  Select();
  Run(32802);
  EXPECT_EQ(titles, (std::vector<CString>{u"Font", u"Alignment"}));
  EXPECT_EQ(caption, u"Font Properties");
  EXPECT_TRUE(scope);
  EXPECT_EQ(app.GetFontSheetField(), -1);
}

// The box fill button's popup offers the sink's colour and texts and fills the selected boxes.
TEST_F(TextFormatsTest, TheBoxFillButtonFillsTheSelectedBoxes) {
  CFrameWnd main;
  ASSERT_TRUE(main.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200), nullptr, 0));
  app.m_pMainWnd = &main;
  CBackgroundBtn button;
  const auto shown = [] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* popup = dynamic_cast<CColorPopup*>(CWnd::FromHandle(window)); popup && window->isVisible()) return popup;
    return static_cast<CColorPopup*>(nullptr);
  };
  button.ShowPopup();  // nothing selected: no popup
  EXPECT_EQ(shown(), nullptr);

  CBoxProp& first = selection->Add<CBoxProp>();
  CBoxProp& second = selection->Add<CBoxProp>();
  first.background.SetStyle(CBackground::STYLE_SIMPLE);
  second.background.SetStyle(CBackground::STYLE_GRADIENT);
  Select();
  button.ShowPopup();
  CColorPopup* popup = shown();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->GetDefaultRect().IsRectEmpty());
  EXPECT_FALSE(popup->GetFillRect().IsRectEmpty());
  popup->DestroyWindow();
  button.onEvColorSelected(RGB(255, 255, 224));
  EXPECT_EQ(selection->steps, std::vector<LONG>{CBoxStyle::M_BACKGROUND});
  for (const CBoxProp* box : {&first, &second}) {
    EXPECT_EQ(box->background.style, CBackground::STYLE_SIMPLE);
    EXPECT_EQ(box->background.color, RGB(255, 255, 224));
  }
  panel->refreshAnalyzer();
  button.onEvDefaultColorSelected();
  EXPECT_EQ(first.background.style, CBackground::STYLE_NONE);
  EXPECT_FALSE(button.isFillEffectsChoosen());
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

// The font colour button's bar shows black at first and the last colour chosen after a restart.
TEST_F(TextFormatsTest, TheFontColourOutlivesTheButton) {
  {
    std::unique_ptr<CFontColorBtn> first(new CFontColorBtn);
    EXPECT_EQ(first->GetLastColor(), 0u);
    first->onEvColorSelected(RGB(255, 0, 0));
  }
  std::unique_ptr<CFontColorBtn> again(new CFontColorBtn);
  EXPECT_EQ(again->GetLastColor(), RGB(255, 0, 0));
}

// The size and face boxes on a toolbar: what a typed or picked value posts, and what the update
// of the selection shows in them.
class FontBoxesTest : public TextFormatsTest {
protected:
  class CMain : public CFrameWnd {
  public:
    std::vector<std::pair<UINT, int>> posted;
    CZentaraApp* apply = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == UM_SET_FONT_SIZE || message == UM_SET_FONT_FACE) posted.emplace_back(message, int(wParam));
      // As the main frame does: the size goes to the selection, which the panel then reads again.
      if (message == UM_SET_FONT_SIZE && apply) {
        apply->SetTextSize(int(wParam));
        if (GetGlobalPropInfo()) GetGlobalPropInfo()->refreshAnalyzer();
      }
      return CFrameWnd::WindowProc(message, wParam, lParam);
    }
  };

  void SetUp() override {
    TextFormatsTest::SetUp();
    ASSERT_TRUE(main.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 300), nullptr, 0));
    app.m_pMainWnd = &main;
    main.apply = &app;
    bar.m_btnMap[32802] = &CFontFaceNameBtn::CreateButton;
    bar.m_btnMap[32803] = &CFontSizeBtn::CreateButton;
    const UINT ids[] = {32802, 32803};
    bar.SetButtons(ids, 2);
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &main, 0xE807));
    bar.CalcLayout(LM_HORZ | LM_HORZDOCK | LM_COMMIT);
    face = dynamic_cast<CFontFaceNameBtn*>(bar.GetButton(0));
    size = dynamic_cast<CFontSizeBtn*>(bar.GetButton(1));
    ASSERT_TRUE(face && face->GetSafeHwnd() && size && size->GetSafeHwnd());
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    bar.DestroyWindow();
    main.DestroyWindow();
    TextFormatsTest::TearDown();
  }
  CStateUI UpdateBox(UINT id) {
    CStateUI ui(id);
    ui.m_pOther = &bar;
    static_cast<CCmdTarget&>(app).OnCmdMsg(id, int(CN_UPDATE_COMMAND_UI), &ui, nullptr);
    return ui;
  }
  void Enter(const char16_t* typed) {
    size->SetWindowText(typed);
    size->OnEnter();
    Pump();
  }

  CMain main;
  CZTCustomToolBar bar;
  CFontFaceNameBtn* face = nullptr;
  CFontSizeBtn* size = nullptr;
};

TEST_F(FontBoxesTest, TheBoxesShowTheCommonFontAndPostWhatIsChosen) {
  CTextProp& first = selection->Add<CTextProp>();
  CTextProp& second = selection->Add<CTextProp>();
  first.SetFaceName(u"Liberation Serif");
  second.SetFaceName(u"Liberation Sans");
  first.font.lfHeight = second.font.lfHeight = -12;
  Select();
  Pump();
  EXPECT_EQ(size->GetSize(), 12);
  EXPECT_TRUE(face->GetFaceName().IsEmpty());  // the faces differ

  Enter(u"14");
  Enter(u"ab");    // not a size: the last one again
  Enter(u"2000");  // above 1638: likewise
  EXPECT_EQ(main.posted, (std::vector<std::pair<UINT, int>>(3, {UM_SET_FONT_SIZE, 14})));
  EXPECT_EQ(first.font.lfHeight, -14);
  EXPECT_EQ(size->GetWindowText().str(), u"14");

  // The face list holds the font list's faces by index; a pick posts the index.
  ASSERT_GT(face->GetCount(), 1);
  main.posted.clear();
  face->SetCurSel(1);
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(32802), WORD(CBN_SELENDOK)), LPARAM(face->GetSafeHwnd()));
  Pump();
  ASSERT_EQ(main.posted.size(), 1u);
  EXPECT_EQ(main.posted[0], std::make_pair(UM_SET_FONT_FACE, int(face->GetItemData(1))));
  second.SetFaceName(u"Liberation Serif");
  panel->refreshAnalyzer();
  UpdateBox(32802);
  EXPECT_EQ(face->GetFaceName().str(), u"Liberation Serif");

  // Sizes the box cannot show leave it empty.
  for (const LONG height : {0, -1639}) {
    first.font.lfHeight = second.font.lfHeight = height;
    panel->refreshAnalyzer();
    EXPECT_EQ(UpdateBox(32803).enabled, TRUE);
    EXPECT_EQ(size->GetSize(), -1) << height;
  }
}

TEST_F(TextFormatsTest, AChangeHandedToThePropertyModelReachesTheSelectionOnlyWhileTheModelExists) {
  Select();
  XUpdator* const change = nullptr;  // handed on as it is
  EXPECT_EQ(app.NotifyPropertyModel(change), static_cast<INotifyElement*>(panel));
  EXPECT_EQ(selection->changes, std::vector<XUpdator*>{change});
  CXPropInfo::releaseGlobalPropInfo();
  panel = nullptr;
  EXPECT_EQ(app.NotifyPropertyModel(change), nullptr);
  EXPECT_EQ(selection->changes.size(), 1u);
}

}  // namespace
