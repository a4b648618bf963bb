// The print preview of a chart view: the frame's title while it shows, the page commands at the
// first and the last page, the selection kept across it, a page setup that rebuilds it, and a
// picture of it for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/view/CZTSelection.h"
#include "ZTChart/view/IPrintDataHolder.h"
#include "ZTViewCtrl/PrintPreview.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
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

// A view whose page setup scales the chart up when asked.
class CSetupView : public CZTExtView {
public:
  int DoFilePageSetup() override {
    XPtr<XChSubChart> master;
    XPtr<XChart> chart = GetZTChart()->GetXChart();
    if (!chart->GetMasterPage(&master)) return 2;
    XPtr<XProperty> property;
    XCreateProp(&property, XP_SUBCHART);
    auto& style = dynamic_cast<CSubChartStyle&>(*property);
    style.pageFlags = CSubChartStyle::F_ADJUST_TO_SCALE;
    style.scale = 300;
    property->SetMembers(CSubChartStyle::M_PAGE_OPTIONS | CSubChartStyle::M_SCALE);
    GetXProject()->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(master.get())));
    DoUpdatePrintPreview();
    return 1;
  }
};

class PrintPreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    ASSERT_TRUE(frame.Create(nullptr, u"Org chart", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0));
    ASSERT_TRUE(view.CreateView(&frame, CRect(0, 0, 900, 700)));
    view.Init(subChart.get(), nullptr, nullptr);
  }
  void TearDown() override {
    if (view.GetPreview()) view.OnEndPrintPreview(view.GetPreview());
    view.DestroyWindow();
    frame.DestroyWindow();
  }

  CPrintApp app;
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  CWnd frame;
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
  EXPECT_EQ(preview->GetStatusText(), CString(u"Page 1 of 1"));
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

}  // namespace
