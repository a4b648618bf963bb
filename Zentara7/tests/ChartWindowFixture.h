#pragma once
// Chart views of the sample opened through the document, in a child frame of a main frame whose
// status bar records what it is told. The views are real windows on the offscreen platform.
#include <QApplication>
#include <map>
#include <memory>
#include <vector>

#include "DocumentFixture.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/content/CComparer.h"
#include "controllers/ZTController.h"
#include "document/ZTEditChart.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"

namespace chartwin {

// The main frame as far as the view needs it: the active child frame and the status panes.
class CRecordingMainFrame : public CMDIFrameWnd, public IStatusPanes {
public:
  void SetPaneText(UINT pane, const CString& text) override { panes[pane] = ToUtf8(text.str()); }
  std::map<UINT, std::string> panes;
};

class ChartWindowTest : public doctest::DocumentTest {
protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(frame.Create(nullptr, u"Zentara", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 800), nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, u"Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 960, 740), &frame, 0));
    frame.MDIActivate(&child);
    app.m_pMainWnd = &frame;
    document = Opened(u"" ZT_TESTDATA "/sample/sample.ztx");
    ASSERT_TRUE(document && document->GetXProject());
    ASSERT_TRUE(document->GetXProject()->GetFirstSubChart(&subChart));
  }
  void TearDown() override {
    while (!views.empty()) Close(views.back().get());
    subChart.Release();
    document.reset();
    app.m_pMainWnd = nullptr;
    child.DestroyWindow();
    frame.DestroyWindow();
    DocumentTest::TearDown();
  }

public:
  // A new view of the sub-chart (the first one by default) of the document (the sample's by
  // default), the child frame's active view.
  CZentaraView* Open(XChSubChart* shown = nullptr, CZentaraDoc* of = nullptr) {
    views.push_back(std::make_unique<CZentaraView>());
    CZentaraView* view = views.back().get();
    (of ? of : document.get())->AddView(view);
    view->SetStartSubChart(shown ? shown : subChart.get());
    EXPECT_TRUE(view->CreateView(&child, CRect(0, 0, 900, 700)));
    child.SetActiveView(view);
    Pump();
    return view;
  }
protected:
  void Close(CZentaraView* view) {
    if (child.GetActiveView() == view) child.SetActiveView(nullptr);
    view->DestroyWindow();
    std::erase_if(views, [view](const auto& held) { return held.get() == view; });
  }
  // Runs the posted messages.
  static void Pump() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

public:
  static std::vector<CZTBox*> Boxes(CZentaraView* view) {
    std::vector<CZTBox*> boxes;
    CZTBoxList list(false);
    if (CZTChart* chart = view->GetZTChart()) chart->GetBoxList(&list, 0);
    for (CZTBox* box : list) boxes.push_back(box);
    return boxes;
  }
  // The text a field shows; empty for a field without a text.
  static std::u16string FieldText(XChField* field) {
    XPtr<XChFieldVal> value;
    XVariant text;
    if (!field || !field->GetFieldVal(&value) || !GetFieldValDisplayValue(value.get(), text, false)) return {};
    return text.Tag() == XVariant::kText ? std::u16string(text.GetText()) : std::u16string();
  }
protected:
  CState StateIn(CZentaraView* view, UINT id) {
    CState state;
    state.m_nID = id;
    view->OnCmdMsg(id, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
    return state;
  }
  static void Run(CZentaraView* view, UINT id) { view->OnCmdMsg(id, int(CN_COMMAND), nullptr, nullptr); }

  CRecordingMainFrame frame;
  CMDIChildWnd child;
  std::unique_ptr<CZentaraDoc> document;
  XPtr<XChSubChart> subChart;
  std::vector<std::unique_ptr<CZentaraView>> views;
};

}  // namespace chartwin
