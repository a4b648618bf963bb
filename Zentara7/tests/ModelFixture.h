#pragma once
// A chart model in a document stand-in that hears the hub's notices, over a new project of one
// chart with a top box, and the helpers the model tests build boxes and read steps with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProjectSnapshot.h"
#include "TempRegistry.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

class CModelTestApp : public CWinApp, public CChartAppImpl {
public:
  CModelTestApp() : CWinApp(u"ModelTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
};

// The document as the model sees it: it registers with the hub and forwards its notices.
class CFakeDocument : public IZTModelOwner, public INotifyElement {
public:
  explicit CFakeDocument(XChartApp& hub) : m_hub(hub) { m_hub.RegisterNotify(this, true); }
  ~CFakeDocument() override { m_hub.UnregisterNotify(this); }

  void SetModifiedFlag(bool modified) override { frameworkModified = modified; }
  bool IsServerSerializeProcess() override { return server; }
  XSaveChoice* GetSaveChoice() override { return model.GetProject(); }
  // The windows show the charts listed here.
  bool ShowPosition(XChart* chart, XChPosition* box) override {
    if (std::find(shownCharts.begin(), shownCharts.end(), chart) == shownCharts.end()) return false;
    shown = box;
    return true;
  }

  CString GetDocumentPath() override { return path; }
  CZTModel* OpenProjectDocument(const CString& file) override {
    opened.push_back(file);
    return other;
  }

  void OnItemsChanged(XUpdator* updator) override {
    ++notices;
    model.OnItemsChanged(updator);
  }
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}

  CZTModel model{this};
  int notices = 0;
  bool frameworkModified = true;
  bool server = false;
  std::vector<XChart*> shownCharts;
  XChPosition* shown = nullptr;
  CString path;
  std::vector<CString> opened;  // the files asked for
  CZTModel* other = nullptr;    // the model every other file opens as

private:
  XChartApp& m_hub;
};

class ModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    XPtr<XProject> project;
    ASSERT_LE(XCreateProject(&project, &app, true, nullptr), kFailureAbove);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", true);
    project->AddRef();
    model().SetProject(project.get());
    XPtr<XChSubChart> first;
    ASSERT_TRUE(Project()->GetFirstSubChart(&first));
    subChart = first;
    top = TopBox();
    ASSERT_TRUE(top);
    Project()->ClearUndoHistory(true, true);
    document.notices = 0;
  }

  CZTModel& model() { return document.model; }
  XProject* Project() { return document.model.GetProject(); }
  snapshot::CProjectSnapshot Snap() { return snapshot::CProjectSnapshot::Of(Project()); }

  XPtr<XChPosition> TopBox() {
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
    XPtr<XIterator> children;
    if (tree && tree->GetRootPosition()) tree->GetRootPosition()->EnumChildren(&children);
    XPtr<vlx::XObj> first;
    if (children) children->GetNext(&first);
    return XPtr<XChPosition>(first.get());
  }

  // A subordinate made outside any step of the model.
  XPtr<XChPosition> Add(XChPosition* parent) {
    XPtr<XChPosition> made;
    parent->InsertSubordinate(&made, -1, true);
    Project()->ClearUndoHistory(true, true);
    return made;
  }

  // The name of the newest undo step; empty without one.
  std::u16string LastStep() {
    XPtr<XIterator> steps;
    XPtr<vlx::XObj> step;
    if (!Project()->EnumUndoSteps(&steps) || !steps || !steps->GetNext(&step)) return {};
    auto* doing = dynamic_cast<XChDoing*>(step.get());
    return doing && doing->GetName() ? std::u16string(doing->GetName()) : std::u16string();
  }
  int UndoCount() {
    XPtr<XIterator> steps;
    return Project()->EnumUndoSteps(&steps) && steps ? steps->GetSize() : 0;
  }

  DWORD PosFlags(XChPosition* box) {
    CPosLayout layout(CPosLayout::M_COLLAPSED | CPosLayout::M_HIDDEN);
    box->GetPosLayout(layout, 0);
    return layout.flags;
  }

  CTempRegistry registry;
  CModelTestApp app;
  CFakeDocument document{app};
  XPtr<XChSubChart> subChart;
  XPtr<XChPosition> top;
};
