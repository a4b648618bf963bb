// The print preview of a chart view: the frame's title while it shows, the page commands at the
// first and the last page in the context menu (with the tool bar's images) and on the tool bar,
// the status text, the selection
// kept across it, a page setup that rebuilds it, and a picture of it for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WinApp.h"
#include "view/PrintPreview.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

namespace fs = std::filesystem;

class CPrintApp : public CWinApp, public CPrintDataHolder {
public:
  CPrintApp() : CWinApp(u"PreviewTest") {
    initInstance(this);
    CDevNames names;
    names.driver = u"CUPS";
    names.device = u"PDF";
    names.output = u"FILE:/tmp/zt-preview.pdf";
    SetPrintData(CDevMode(u"PDF").ToBlock(), names.ToBlock());
  }
  ~CPrintApp() override { exitInstance(); }
};

// A view whose page setup scales the chart up when asked, or fits it on one page.
class CSetupView : public CZTExtView {
public:
  bool fitOnePage = false;

  int DoFilePageSetup() override {
    XPtr<XChSubChart> master;
    XPtr<XChart> chart = GetZTChart()->GetXChart();
    if (!chart->GetMasterPage(&master)) return 2;
    XPtr<XProperty> property;
    XCreateProp(&property, XP_SUBCHART);
    auto& style = dynamic_cast<CSubChartStyle&>(*property);
    if (fitOnePage) {
      style.pageFlags = 0;
      style.pageAcross = style.pageDown = 1;
      property->SetMembers(CSubChartStyle::M_PAGE_OPTIONS | CSubChartStyle::M_PAGE_ACROSS | CSubChartStyle::M_PAGE_DOWN);
    } else {
      style.pageFlags = CSubChartStyle::F_ADJUST_TO_SCALE;
      style.scale = 300;
      property->SetMembers(CSubChartStyle::M_PAGE_OPTIONS | CSubChartStyle::M_SCALE);
    }
    GetXProject()->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(master.get())));
    DoUpdatePrintPreview();
    return 1;
  }
};

// The main window: it keeps the status texts it is sent.
class CStatusWnd : public CWnd {
public:
  std::vector<CString> texts;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETMESSAGESTRING) texts.push_back(lParam ? CString(reinterpret_cast<const WCHAR*>(lParam)) : CString(u"<idle>"));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

struct MenuItem {
  QString text;
  bool enabled;
  QImage image = {};  // what the item shows beside its text
  bool operator==(const MenuItem& other) const { return text == other.text && enabled == other.enabled; }
};

// The items of the popup menu once it shows; the item with the text is chosen, else none.
void ReadMenuWhenShown(std::vector<MenuItem>& items, const QString& choose = {}) {
  QTimer::singleShot(50, [&items, choose] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) {
      items.push_back({action->text(), action->isEnabled(), action->icon().pixmap(16, 15).toImage()});
      if (action->text() != choose) continue;
      const QPointF at = menu->actionGeometry(action).center();
      QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
      QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at), Qt::LeftButton, {}, {});
      QApplication::sendEvent(menu, &press);
      QApplication::sendEvent(menu, &release);
    }
    if (menu->isVisible()) menu->close();
  });
}

CString NameOf(vlx::XObj* object) { return dynamic_cast<XObject*>(object)->GetName(); }

class PrintPreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    ASSERT_TRUE(frame.Create(nullptr, u"Org chart", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0));
    ASSERT_TRUE(view.CreateView(&frame, CRect(0, 0, 900, 700)));
    view.Init(subChart.get(), nullptr, nullptr);
    ASSERT_TRUE(main.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
    app.m_pMainWnd = &main;
  }
  void TearDown() override {
    if (view.GetPreview()) view.OnEndPrintPreview(view.GetPreview());
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
    view.DestroyWindow();
    frame.DestroyWindow();
  }
  // The status text of the sample's chart and sub-chart with the page text.
  CString StatusOf(const WCHAR* pages) {
    XPtr<XChart> chart = view.GetZTChart()->GetXChart();
    const CString chartName = NameOf(chart.get());
    return (chartName.IsEmpty() ? CString() : chartName + u": ") + NameOf(subChart.get()) + u": " + pages;
  }
  std::vector<MenuItem> ContextMenu(CMFC6PreviewView* preview, const QString& choose = {}) {
    std::vector<MenuItem> items;
    ReadMenuWhenShown(items, choose);
    preview->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(20, 20));
    QApplication::processEvents();
    return items;
  }

  CPrintApp app;
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  CWnd frame;
  CStatusWnd main;
  CSetupView view;
};

TEST_F(PrintPreviewTest, TheTitleNamesThePreviewWhileItShowsAndTheSelectionComesBack) {
  CZTBoxList boxes(false);
  view.GetZTChart()->GetBoxList(&boxes, 0);
  ASSERT_GE(boxes.GetCount(), 3);
  for (int i = 0; i < 3; ++i) view.SetActiveElement(boxes.GetAt(i), false, false, false);
  std::vector<vlx::XObj*> selected;
  for (int i = 0; i < 3; ++i) selected.push_back(boxes.GetAt(i)->GetXObj());

  ASSERT_TRUE(view.DoFilePrintPreview());
  EXPECT_TRUE(view.IsPreviewActive());
  EXPECT_EQ(frame.GetWindowText(), CString(u"Org chart - Preview"));
  CZTPrintPreview* preview = view.GetPreview();
  ASSERT_TRUE(preview);
  EXPECT_FALSE(preview->IsCommandEnabled(ID_PREVIEW_PREV));
  EXPECT_EQ(preview->GetStatusText(), StatusOf(u"Page 1 of 1"));
  QApplication::processEvents();
  const fs::path picture = fs::temp_directory_path() / "zt-print-preview.png";
  EXPECT_TRUE(frame.GetSafeHwnd()->grab().save(QString::fromStdString(picture.string())));

  view.OnEndPrintPreview(preview);
  EXPECT_FALSE(view.IsPreviewActive());
  EXPECT_EQ(frame.GetWindowText(), CString(u"Org chart"));
  const CZTElementList& now = view.GetSelection()->GetSelectionList();
  ASSERT_EQ(now.GetCount(), 3);
  for (vlx::XObj* object : selected) EXPECT_TRUE(view.GetSelection()->IsSelect(object));
}

// Zoomed in, the page is larger than the window: the bars scroll it, and so does the wheel;
// zoomed out again, the pages fit and the side bar goes.
TEST_F(PrintPreviewTest, AZoomedPageScrollsWithTheBarsAndTheWheel) {
  ASSERT_TRUE(view.DoFilePrintPreview());
  CZTPrintPreview* preview = view.GetPreview();
  ASSERT_TRUE(preview && preview->GetSafeHwnd());
  preview->GetSafeHwnd()->resize(600, 400);
  QApplication::processEvents();
  preview->OnZoomIn();
  preview->OnZoomIn();
  QApplication::processEvents();
  QScrollBar* down = preview->GetPageScrollBar();
  QScrollBar* across = preview->GetSideScrollBar();
  ASSERT_TRUE(down && across);
  EXPECT_TRUE(down->isVisible());
  EXPECT_TRUE(across->isVisible());
  EXPECT_GT(down->maximum(), 0);
  EXPECT_GT(across->maximum(), 0);
  const QImage before = preview->GetSafeHwnd()->grab().toImage();
  preview->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_GT(down->value(), 0) << "the wheel scrolls the page down";
  across->setValue(across->maximum());
  QApplication::processEvents();
  EXPECT_NE(preview->GetSafeHwnd()->grab().toImage(), before) << "the window shows another part of the page";
  preview->OnZoomOut();
  preview->OnZoomOut();
  EXPECT_FALSE(across->isVisible());
}

TEST_F(PrintPreviewTest, APageSetupRebuildsThePreviewInPlaceAndThePageCommandsFollow) {
  ASSERT_TRUE(view.DoFilePrintPreview());
  CZTPrintPreview* preview = view.GetPreview();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->GetLastPage(), 1u);
  EXPECT_FALSE(preview->IsCommandEnabled(ID_PREVIEW_NEXT));
  preview->OnPageSetup();
  EXPECT_EQ(view.GetPreview(), preview);
  const UINT last = preview->GetLastPage();
  ASSERT_GT(last, 1u);
  EXPECT_TRUE(preview->IsCommandEnabled(ID_PREVIEW_NEXT));
  EXPECT_FALSE(preview->IsCommandEnabled(ID_PREVIEW_PREV));
  while (preview->IsCommandEnabled(ID_PREVIEW_NEXT)) preview->OnNextPage();
  EXPECT_EQ(preview->GetCurrentPage(), last);
  EXPECT_TRUE(preview->IsCommandEnabled(ID_PREVIEW_PREV));
  EXPECT_FALSE(preview->RenderPage(last).isNull());
}

TEST_F(PrintPreviewTest, TheContextMenuAndTheBarOfferThePreviewCommandsAsTheyCanRun) {
  view.DoFilePageSetup();  // the chart now takes several pages
  ASSERT_TRUE(view.DoFilePrintPreview());
  CZTPrintPreview* preview = view.GetPreview();
  CZTPreviewDialogBar* bar = view.GetPreviewBar();
  ASSERT_TRUE(preview && bar);
  const UINT last = preview->GetLastPage();
  ASSERT_GE(last, 3u);
  const CString pageOne = CString(u"Page 1 of ") + FromUtf8(std::to_string(last));
  // The chart and sub-chart name the page in the main window's status bar.
  ASSERT_FALSE(main.texts.empty());
  EXPECT_EQ(main.texts.back(), StatusOf(pageOne));

  // On the first page.
  const std::vector<MenuItem> first{{"&Print...", true},  {"&Setup...", true}, {"&Next Page", true},
                                    {"Pre&v Page", false}, {"&Two page", true}, {"Zoom &In", true},
                                    {"Zoom &Out", false},  {"&Close", true}};
  const std::vector<MenuItem> shown = ContextMenu(preview);
  EXPECT_EQ(shown, first);
  // Each command shows its own image of the preview's tool bar.
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_FALSE(shown[i].image.isNull()) << shown[i].text.toStdString();
    for (size_t j = 0; j < i; ++j) EXPECT_NE(shown[i].image, shown[j].image);
  }
  EXPECT_FALSE(bar->GetDlgItem(ID_PREVIEW_PREV)->IsWindowEnabled());
  EXPECT_TRUE(bar->GetDlgItem(ID_PREVIEW_NEXT)->IsWindowEnabled());
  // A command chosen in the menu goes to the preview; the bar's buttons send theirs.
  ContextMenu(preview, "&Next Page");
  EXPECT_EQ(preview->GetCurrentPage(), 2u);
  bar->SendMessage(WM_COMMAND, ID_PREVIEW_NUMPAGE, 0);
  EXPECT_EQ(preview->GetPagesShown(), 2u);
  EXPECT_EQ(bar->GetDlgItem(ID_PREVIEW_NUMPAGE)->GetWindowText(), CString(u"&One page"));
  EXPECT_EQ(ContextMenu(preview)[4], (MenuItem{"&One page", true}));
  // On the last pages "&Next Page" is greyed.
  while (preview->IsCommandEnabled(ID_PREVIEW_NEXT)) bar->SendMessage(WM_COMMAND, ID_PREVIEW_NEXT, 0);
  EXPECT_EQ(preview->GetCurrentPage() + 1, last);
  EXPECT_EQ(ContextMenu(preview)[2], (MenuItem{"&Next Page", false}));
  EXPECT_FALSE(bar->GetDlgItem(ID_PREVIEW_NEXT)->IsWindowEnabled());
  EXPECT_EQ(main.texts.back(), StatusOf(CString(u"Pages ") + FromUtf8(std::to_string(last - 1) + "-" +
                                                                      std::to_string(last) + " of " + std::to_string(last))));

  // Closing from the bar ends the preview; the status bar goes back to its idle text.
  bar->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE, 0);
  EXPECT_FALSE(view.IsPreviewActive());
  EXPECT_EQ(view.GetPreviewBar(), nullptr);
  EXPECT_EQ(main.texts.back(), CString(u"<idle>"));
}

TEST_F(PrintPreviewTest, TheApplicationKeepsThePagesShownAndTheBarPagesThroughTheDocument) {
  app.m_nNumPreviewPages = 2;
  view.DoFilePageSetup();  // the chart now takes several pages
  ASSERT_TRUE(view.DoFilePrintPreview());
  CZTPrintPreview* preview = view.GetPreview();
  ASSERT_TRUE(preview);
  const UINT last = preview->GetLastPage();
  ASSERT_GE(last, 3u);
  EXPECT_EQ(preview->GetPagesShown(), 2u);
  QScrollBar* bar = preview->GetPageScrollBar();
  ASSERT_TRUE(bar);
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->minimum(), 1);
  EXPECT_EQ(bar->maximum(), int(last));
  EXPECT_EQ(bar->value(), 1);
  // The bar moves the pages; the page commands move the bar.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(preview->GetCurrentPage(), 2u);
  preview->OnNextPage();
  EXPECT_EQ(bar->value(), 3);
  // The choice of one or two pages outlives the preview.
  preview->OnNumPageChange();
  EXPECT_EQ(app.m_nNumPreviewPages, 1u);
  preview->OnNumPageChange();
  EXPECT_EQ(app.m_nNumPreviewPages, 2u);

  // A page setup that leaves one page falls back to one page shown, for later previews too.
  view.fitOnePage = true;
  preview->OnPageSetup();
  ASSERT_EQ(view.GetPreview(), preview);
  EXPECT_EQ(preview->GetLastPage(), 1u);
  EXPECT_EQ(preview->GetPagesShown(), 1u);
  EXPECT_EQ(preview->GetCurrentPage(), 1u);
  EXPECT_EQ(app.m_nNumPreviewPages, 1u);
  EXPECT_TRUE(bar->isHidden());
}

TEST(PrintPreview, WithoutPageSetupTheMenuHasNoSetup) {
  CMFC6PreviewView preview;
  ASSERT_TRUE(preview.Create(nullptr, u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
  std::vector<MenuItem> items;
  ReadMenuWhenShown(items);
  preview.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(20, 20));
  ASSERT_EQ(items.size(), 7u);
  for (const MenuItem& item : items) EXPECT_NE(item.text, "&Setup...");
  preview.DestroyWindow();
}

}  // namespace
