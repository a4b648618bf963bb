// The chart views' tooltip manager with its comment renderer over a real view of the sample: which
// renderer serves a request, when a request is refused, and the tooltip window's life.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include "CommentFixture.h"
#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/IPersonEdit.h"
#include "ZTViewCtrl/IProfile.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "panels/ProfileCtl.h"
#include "panels/tooltips/CommentTooltip.h"
#include "panels/tooltips/StandardProfileTooltip.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "panels/tooltips/PanelTooltipManager.h"
#include "platform/ui/Frame.h"
#include "platform/ui/QtFont.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWordWrap.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XIterator.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "vlx/XUpdator.h"

namespace {

// The host's editors, which the grid of a profile tooltip edits through.
class CTipApp : public CWinApp, public CChartAppImpl, public IProfile, public IPersonEdit {
public:
  CTipApp() : CWinApp(u"TooltipTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
  CZTView* getActiveView() override { return active; }
  IPersonEdit* getIPersonEditor() override { return this; }
  IProfile* getIProfile() override { return this; }
  bool newProfile(XProject*) override { return false; }
  bool modifyProfile(XProject*, XChProfile*) override { return false; }
  bool setCurrentProfile(XProject*, XChProfile*) override { return false; }
  bool manageProfiles(XProject*, bool, bool) override { return false; }
  void setProfileText(XProject*, vlx::XObj*, const WCHAR*, bool) override {}
  void setProfileTextStyle(XProject*, vlx::XObj*, const CTextStyle&) override {}
  bool changePersonField(vlx::XObj*, LONG fieldId, const XVariant& value) override {
    typed.push_back({fieldId, value.GetText()});
    return true;
  }
  bool editFieldHyperlink(XChField*) override { return false; }
  bool setPersonPicture(vlx::XObj*, vlx::XObj*, LONG) override { return false; }
  CZTView* active = nullptr;
  std::vector<std::pair<LONG, std::u16string>> typed;
};

// An update that reports the profile with the given change flags, in the profiles' category.
class CProfileUpdate : public XUpdator, public vlx::CAutoObj {
public:
  CProfileUpdate(XProject* project, vlx::XObj* profile, DWORD flags) : m_project(project), m_profile(profile), m_flags(flags) {
    m_classFlags[-12] = flags;
  }
  DWORD GetObjectFlags(vlx::XObj* object) override { return object == m_profile ? m_flags : 0; }
  bool EnumChanged(DWORD, LONG, XIterator**) override { return false; }
  XProject* GetProject() override { return m_project; }
  bool HasChanges() override { return true; }
  bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>&) override { return false; }
  LONG GetHint() override { return 0; }
  LONG GetResult() override { return 0; }
  LPARAM GetSource() override { return 0; }
  double* GetArea(double area[4]) override { return area; }
  void Clear() override {}

private:
  XProject* m_project;
  vlx::XObj* m_profile;
  DWORD m_flags;
};

class TooltipManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    ASSERT_TRUE(frame.Create(nullptr, u"Org chart", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0));
    ASSERT_TRUE(view.CreateView(&frame, CRect(0, 0, 900, 700)));
    view.Init(subChart.get(), nullptr, nullptr);
    app.active = &view;
    CZTBoxList boxes(false);
    view.GetZTChart()->GetBoxList(&boxes, 0);
    ASSERT_GE(boxes.GetCount(), 2);
    position = boxes.GetAt(0)->GetXPosition();
    plain = boxes.GetAt(1)->GetXPosition();
    XPtr<XChart> chart = view.GetZTChart()->GetXChart();
    AddComment(project.get(), chart.get(), position, u"Check the reporting line");
    AddComment(project.get(), chart.get(), position, u"A second note");
    // Comments not shown on the chart: their marks show them as tooltips.
    XPtr<XProperty> hide;
    ASSERT_TRUE(XCreateProp(&hide, XP_PROJECT));
    dynamic_cast<CProjectStyle&>(*hide).hideComments = true;
    hide->SetMembers(CProjectStyle::M_HIDE_COMMENTS);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(hide.get()), static_cast<vlx::XObj*>(project.get())));
    view.Init(subChart.get(), nullptr, nullptr);
    tooltips = dynamic_cast<CPanelTooltipManager*>(view.GetTooltipManager());
    ASSERT_TRUE(tooltips);
  }
  void TearDown() override {
    app.active = nullptr;
    view.DestroyWindow();
    frame.DestroyWindow();
  }
  CZTBox* Box(XChPosition* at) { return dynamic_cast<CZTBox*>(view.GetZTChart()->FindBox(at, 7)); }
  // Rests the pointer on the box's comment mark.
  void RestOnMark(CZTBox* box) {
    CDRect mark = box->GetCommentRect(nullptr);
    view.ABStoDP(mark);
    const QPoint at(int((mark.left + mark.right) / 2), int((mark.top + mark.bottom) / 2));
    QTest::mouseMove(view.GetSafeHwnd(), at);
    QApplication::processEvents();
  }
  LONG FieldNamed(const std::u16string& wanted) {
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);) {
      auto* named = dynamic_cast<XObject*>(next.get());
      if (named && std::u16string(named->GetName().GetString()) == wanted)
        return dynamic_cast<XChFieldDef*>(next.get())->GetId();
    }
    return -1;
  }
  XPtr<XChProfile> NewProfile(std::vector<LONG> fields) {
    XPtr<XChProfile> profile;
    project->CreateProfile(&profile);
    for (LONG field : fields) EXPECT_TRUE(profile->CreateProfileItem(nullptr, field, nullptr));
    return profile;
  }
  // The standard tooltip for a hot spot on the box's first field naming the profile.
  CStandardProfileTooltip* ProfileTooltipAt(CZTBox* box, LONG profileId) {
    CBoxHitTestInfo hit(ehtNone, {}, int(profileId));
    hit.SetElement(box->GetFirstField());
    tooltips->SetZTChart(view.GetZTChart());
    if (!tooltips->Init(ettProfileTooltip, &view, &hit)) return nullptr;
    return dynamic_cast<CStandardProfileTooltip*>(tooltips->GetCurrentRenderer());
  }
  bool Shows() {
    return QTest::qWaitFor([&] { return tooltips->HasWindow() && tooltips->GetWindow().IsWindowVisible(); }, 3000);
  }

  CTipApp app;
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  CFrameWnd frame;
  CZTExtView view;
  XChPosition* position = nullptr;
  XChPosition* plain = nullptr;
  CPanelTooltipManager* tooltips = nullptr;
};

TEST_F(TooltipManagerTest, TheViewsGetTheManagerAndACommentRequestTakesTheFirstComment) {
  EXPECT_FALSE(tooltips->Init(ettCommentTooltip, &view, Box(plain), CRect()));
  EXPECT_FALSE(tooltips->Init(ettCommentTooltip, nullptr, Box(position), CRect()));
  ASSERT_TRUE(view.ActivateCommentTooltip(Box(position)));
  auto* comment = dynamic_cast<CCommentTooltip*>(tooltips->GetCurrentRenderer());
  ASSERT_TRUE(comment);
  EXPECT_GE(comment->GetText().Find(u"Check the reporting line"), 0);
  EXPECT_LT(comment->GetText().Find(u"A second note"), 0);
  EXPECT_TRUE(comment->HasTopLeftPoint());
  // The text's own size and room for the pointer, the shadow and the inset.
  CTextStyle style;
  style.wordWrap = 1;
  CSize text, measured;
  ASSERT_TRUE(CRichHelper::GetRTFSize(style, comment->GetText(), CSize(10, 0), text, nullptr));
  comment->getSizeForRendering(measured);
  EXPECT_EQ(measured, CSize(text.cx + 16, text.cy + 6));
}

TEST_F(TooltipManagerTest, AProfileRequestWithoutAProfileGetsNoRendererAndResetsTheCommentsCorner) {
  ASSERT_TRUE(view.ActivateCommentTooltip(Box(position)));
  CZTBaseTooltip* comment = tooltips->GetCurrentRenderer();
  ASSERT_TRUE(comment && comment->HasTopLeftPoint());
  EXPECT_FALSE(tooltips->Init(ettProfileTooltip, &view, Box(position), CRect()));
  EXPECT_EQ(tooltips->GetCurrentRenderer(), nullptr);
  EXPECT_EQ(comment->GetTopLeftPoint(), CPoint(-1, -1));
}

TEST_F(TooltipManagerTest, TheRestingPointerShowsTheCalloutWhichRefusesNewRequestsUntilTheWheelPopsIt) {
  CZTBox* box = Box(position);
  RestOnMark(box);
  ASSERT_TRUE(view.ActivateCommentTooltip(box));
  ASSERT_TRUE(Shows());
  CZTBaseTooltip* comment = tooltips->GetCurrentRenderer();
  EXPECT_TRUE(QTest::qWaitFor([&] { return comment->IsShown(); }, 3000));
  EXPECT_EQ(tooltips->GetWindow().GetDelayTime(TTDT_INITIAL), 500u);
  // While it is up, nothing changes.
  EXPECT_FALSE(view.ActivateCommentTooltip(Box(position)));
  EXPECT_EQ(tooltips->GetCurrentRenderer(), comment);
  tooltips->OnWndMsg(MSG{view.GetSafeHwnd(), WM_MOUSEWHEEL, 0, 0});
  EXPECT_FALSE(tooltips->GetWindow().IsWindowVisible());
  EXPECT_FALSE(comment->IsShown());
  // Cleared, the next request makes its renderers anew.
  tooltips->ClearTooltip();
  EXPECT_EQ(tooltips->GetCurrentRenderer(), nullptr);
  tooltips->SetZTChart(view.GetZTChart());
  EXPECT_TRUE(tooltips->Init(ettCommentTooltip, &view, box, CRect()));
  EXPECT_NE(tooltips->GetCurrentRenderer(), nullptr);
}

TEST_F(TooltipManagerTest, OnlyTheMarkOfAHiddenCommentHasSomethingToShow) {
  CZTBox* box = Box(position);
  ASSERT_TRUE(view.ActivateCommentTooltip(box));
  CZTBaseTooltip* comment = tooltips->GetCurrentRenderer();
  RestOnMark(box);
  EXPECT_TRUE(comment->canDisplayToolTip());
  CDRect rect = box->GetRect(false);
  view.ABStoDP(rect);
  QTest::mouseMove(view.GetSafeHwnd(), QPoint(int(rect.right) + 40, int(rect.bottom) + 40));
  QApplication::processEvents();
  EXPECT_FALSE(comment->canDisplayToolTip());
  // Shown on the chart, the comment needs no tooltip.
  RestOnMark(box);
  ASSERT_TRUE(comment->canDisplayToolTip());
  XPtr<XProperty> show;
  ASSERT_TRUE(XCreateProp(&show, XP_PROJECT));
  dynamic_cast<CProjectStyle&>(*show).hideComments = false;
  show->SetMembers(CProjectStyle::M_HIDE_COMMENTS);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(show.get()), static_cast<vlx::XObj*>(project.get())));
  EXPECT_FALSE(comment->canDisplayToolTip());
}

TEST_F(TooltipManagerTest, AHotSpotNamingAProfileGetsALiveGridOfTheBoxsProfile) {
  const LONG name = FieldNamed(u"Name"), title = FieldNamed(u"Title");
  ASSERT_TRUE(name >= 0 && title >= 0);
  XPtr<XChProfile> profile = NewProfile({name, title});
  CZTBox* box = Box(position);
  CStandardProfileTooltip* tooltip = ProfileTooltipAt(box, profile->GetId());
  ASSERT_TRUE(tooltip);
  CProfileCtl* grid = tooltip->GetGrid();
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->GetProfile(), profile.get());
  EXPECT_EQ(grid->GetPosition(), position);
  EXPECT_EQ(grid->GetProject(), project.get());
  ASSERT_EQ(grid->GetRowCount(), ROWCOL(2));
  EXPECT_FALSE(grid->GetValueRowCol(1, CProfileCtl::kValueColumn).IsEmpty());
  // The content is the grid: both columns fitted to their texts, all rows.
  CSize content;
  tooltip->getContentSize(content);
  EXPECT_EQ(content.cx, grid->GetColWidth(1) + grid->GetColWidth(2));
  EXPECT_EQ(content.cy, grid->GetRowHeight(1) + grid->GetRowHeight(2));
  EXPECT_GT(grid->GetColWidth(2), 4);
  // Each label fits between the cell's text margins after its indent: "Name" is not cut.
  for (ROWCOL row = 1; row <= 2; ++row) {
    const CGXStyle style = grid->ComposeStyleRowCol(row, CProfileCtl::kLabelColumn);
    const int width = grid->GetColWidth(CProfileCtl::kLabelColumn);
    const CRect text = grid->GetCellTextRect(row, CProfileCtl::kLabelColumn,
                                             CRect(kGridTextMargin, 0, width - kGridTextMargin, grid->GetRowHeight(row)));
    const QFontMetrics metrics(QFontFromLogFont(style.GetPixelFont()));
    EXPECT_GE(text.Width(), metrics.horizontalAdvance(QString::fromUtf16(style.GetValueRef().GetString()))) << row;
  }

  // A comment request after it forgets where the profile tooltip was to go.
  tooltips->SetTopLeftPoint(CPoint(40, 50));
  ASSERT_TRUE(tooltip->HasTopLeftPoint());
  ASSERT_TRUE(view.ActivateCommentTooltip(box));
  EXPECT_EQ(tooltip->GetTopLeftPoint(), CPoint(-1, -1));
  // A hot spot that names no profile, and a hit on no element, get nothing.
  EXPECT_EQ(ProfileTooltipAt(box, 99999), nullptr);
  EXPECT_EQ(tooltips->GetCurrentRenderer(), nullptr);
  CBoxHitTestInfo empty(ehtNone, {}, int(profile->GetId()));
  EXPECT_FALSE(tooltips->Init(ettProfileTooltip, &view, &empty));
}

TEST_F(TooltipManagerTest, TheBubbleTakesTheFirstItemsFillAndWhiteWithoutOne) {
  const LONG name = FieldNamed(u"Name");
  XPtr<XChProfile> plainProfile = NewProfile({name}), filled = NewProfile({name}), empty = NewProfile({});
  XPtr<XIterator> items;
  filled->EnumProfileItems(&items);
  XPtr<vlx::XObj> item;
  ASSERT_TRUE(items && items->GetNext(&item));
  XPtr<XProperty> fill;
  XCreateProp(&fill, XP_PROFILE_ITEM);
  auto& ground = dynamic_cast<CProfileItemStyle&>(*fill);
  ground.labelFill.style = CBackground::STYLE_SIMPLE;
  ground.labelFill.color = 0xCCFFCC;
  fill->SetMembers(CProfileItemStyle::M_LABEL_FILL);
  project->ExecuteCommand(XCommand(fill.get(), item.get()));
  const struct {
    XChProfile* profile;
    QRgb inside;
  } cases[] = {{plainProfile.get(), qRgb(0xEB, 0xEB, 0xEB)},  // the labels' own light grey
               {filled.get(), qRgb(0xCC, 0xFF, 0xCC)},
               {empty.get(), qRgb(255, 255, 255)}};
  for (const auto& c : cases) {
    tooltips->HideTooltip();
    CStandardProfileTooltip* tooltip = ProfileTooltipAt(Box(position), c.profile->GetId());
    ASSERT_TRUE(tooltip);
    CSize size;
    tooltip->getSizeForRendering(size);
    ASSERT_GE(size.cy, 30);
    QImage picture(size.cx, size.cy, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    CPainterDevice device(&picture, 96, 96);
    CDC dc(&device);
    tooltip->renderToolTip(&dc, CRect(0, 0, size.cx, size.cy));
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_TRUE(tooltip->IsHighlighted());
    EXPECT_EQ(picture.pixel(tooltip->GetArrowSize() + 6, size.cy / 2) & 0xFFFFFF, c.inside & 0xFFFFFF);
    // Hiding takes the highlight back and forgets the profile.
    tooltip->OnHideTooltip();
    EXPECT_FALSE(tooltip->IsHighlighted());
    EXPECT_EQ(tooltip->GetProfile(), nullptr);
  }
}

TEST_F(TooltipManagerTest, DeletingTheShownProfileOrClosingTheDocumentEmptiesTheTooltip) {
  XPtr<XChProfile> profile = NewProfile({FieldNamed(u"Name")});
  CStandardProfileTooltip* tooltip = ProfileTooltipAt(Box(position), profile->GetId());
  ASSERT_TRUE(tooltip);
  ASSERT_EQ(tooltip->GetProfile(), profile.get());
  // Another change of it keeps it; its removal clears it.
  CProfileUpdate changed(project.get(), profile.get(), 0x10), removed(project.get(), profile.get(), 2);
  app.NotifyItemsChanged(&changed);
  EXPECT_EQ(tooltip->GetProfile(), profile.get());
  app.NotifyItemsChanged(&removed);
  EXPECT_EQ(tooltip->GetProfile(), nullptr);

  XPtr<XChProfile> other = NewProfile({FieldNamed(u"Name")});
  tooltip = ProfileTooltipAt(Box(position), other->GetId());
  ASSERT_TRUE(tooltip && tooltip->GetGrid());
  tooltip->OnDocumentClosed(project.get());
  EXPECT_EQ(tooltip->GetBox(), nullptr);
  EXPECT_EQ(tooltip->GetGrid()->GetPosition(), nullptr);
  EXPECT_EQ(tooltip->GetGrid()->GetProfile(), nullptr);
  EXPECT_EQ(tooltip->GetGrid()->GetProject(), nullptr);
}

TEST_F(TooltipManagerTest, HidingTheTooltipStoresTheValueBeingTyped) {
  const LONG title = FieldNamed(u"Title");
  XPtr<XChProfile> profile = NewProfile({title});
  CStandardProfileTooltip* tooltip = ProfileTooltipAt(Box(position), profile->GetId());
  ASSERT_TRUE(tooltip && tooltip->GetGrid());
  CProfileCtl* grid = tooltip->GetGrid();
  grid->SetCurrentCell(1, CProfileCtl::kValueColumn);
  ASSERT_TRUE(grid->StartEditing());
  QWidget* editor = nullptr;
  for (QWidget* open : grid->GetSafeHwnd()->findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(open) || qobject_cast<QPlainTextEdit*>(open) || qobject_cast<QTextEdit*>(open)) editor = open;
  ASSERT_TRUE(editor);
  grid->GetControl(1, CProfileCtl::kValueColumn)->SetEditText(editor, u"Chair");
  tooltip->OnHideTooltip();
  EXPECT_EQ(app.typed, (std::vector<std::pair<LONG, std::u16string>>{{title, u"Chair"}}));
  EXPECT_FALSE(grid->IsEditing());
}

TEST(ReadRegStringTest, AStringValueOrNothing) {
  const WCHAR* path = u"Software\\Zentara\\TooltipTest";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  const CString text(u"Bubble");
  const DWORD number = 7;
  RegSetValueExW(key, u"Style", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()), DWORD(text.GetLength() + 1) * 2);
  RegSetValueExW(key, u"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
  const std::u16string letters(200, u'x');
  const CString longText{std::u16string_view(letters)};
  RegSetValueExW(key, u"Long", 0, REG_SZ, reinterpret_cast<const BYTE*>(longText.GetString()), DWORD(longText.GetLength() + 1) * 2);
  RegCloseKey(key);
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, path, u"Style"), CString(u"Bubble"));
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, path, u"Missing"), CString());
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, path, u"Count"), CString());
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, u"Software\\Zentara\\NoSuchKey", u"Style"), CString());
  // Too long for the buffer: nothing rather than a cut or unterminated text.
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, path, u"Long"), CString());
  RegDeleteKeyW(HKEY_CURRENT_USER, path);
}

}  // namespace
