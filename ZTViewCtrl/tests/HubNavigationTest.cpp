// The hub's navigation: a position of another project moves no view, a sub-chart of the view's
// project is shown, and printing an empty list makes no window.
#include <gtest/gtest.h>

#include <QApplication>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

class CNavigationApp : public CWinApp, public CChartAppImpl {
public:
  CNavigationApp() : CWinApp(u"NavigationTest") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
  CZTView* getActiveView() override { return active; }
  CZTView* active = nullptr;
};

XPtr<XProject> OpenSample(CNullHost& host) {
  XPtr<XProject> project;
  EXPECT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  return project;
}

TEST(HubNavigationTest, OnlyTheViewsOwnProjectIsShown) {
  CNavigationApp app;
  CNullHost host;
  XPtr<XProject> shown = OpenSample(host), other = OpenSample(host);
  XPtr<XChSubChart> subChart, foreign;
  ASSERT_TRUE(shown->GetFirstSubChart(&subChart) && other->GetFirstSubChart(&foreign));
  INavigation* navigation = app.getINavigation();
  ASSERT_TRUE(navigation);
  EXPECT_FALSE(navigation->navigateSubchart(subChart.get(), nullptr));  // no view yet
  CZTExtView view;
  view.Init(subChart.get(), nullptr, nullptr);
  app.active = &view;
  EXPECT_EQ(navigation->getActiveSubchart(), subChart.get());
  EXPECT_FALSE(navigation->navigateSubchart(foreign.get(), nullptr));
  EXPECT_EQ(view.GetXSubChart(), subChart.get());
  EXPECT_FALSE(navigation->navigateURL(u"http://x"));
  EXPECT_FALSE(navigation->printSubchart(subChart.get()));
}

TEST(HubNavigationTest, PrintingAnEmptyListMakesNoWindow) {
  CNavigationApp app;
  const int before = QApplication::topLevelWidgets().size();
  std::vector<XChSubChart*> none;
  EXPECT_FALSE(app.getINavigation()->printSubcharts(none));
  EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

}  // namespace
