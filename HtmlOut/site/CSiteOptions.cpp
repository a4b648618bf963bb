#include "site/CSiteOptions.h"

#include "HtmlOut/HtmlText.h"
#include "site/SiteFiles.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

CSiteOptions::CSiteOptions(bool toolbar, bool banner, const CString& bannerPath, bool printEnabled, bool indexPage,
                           bool profilePage, bool subChartsPanel, bool countPage, bool hidePanels,
                           const CString& mainPagePath, XChSubChart* firstSubChart, int32_t encoding, bool markOfTheWeb,
                           XProject* project)
    : toolbar(toolbar),
      indexPage(indexPage),
      profilePage(profilePage),
      banner(banner),
      printEnabled(printEnabled),
      saveEnabled(project != nullptr),
      countPage(countPage),
      subChartsPanel(subChartsPanel),
      hidePanels(false),
      encoding(encoding),
      markOfTheWeb(markOfTheWeb),
      mainPagePath(mainPagePath),
      bannerPath(bannerPath),
      project(project),
      dataFolder(HtmlDataFolder()) {
  this->hidePanels = hidePanels && PanelCount() > 0;
  if (firstSubChart && firstSubChart->GetId() >= 0) firstChartPage = ChartPageName(firstSubChart->GetKey64());
}

CString CSiteOptions::mainPageStem() const {
  const int slash = mainPagePath.ReverseFind(u'/');
  const int dot = mainPagePath.ReverseFind(u'.');
  return dot > slash ? mainPagePath.Left(dot) : mainPagePath;
}

CString CSiteOptions::SiteFolder() const { return mainPageStem() + u"/"; }

CString CSiteOptions::RelativeSiteFolder() const {
  const CString stem = mainPageStem();
  return stem.Mid(stem.ReverseFind(u'/') + 1) + u"/";
}

CString CSiteOptions::ProjectFileName() const {
  const CString folder = RelativeSiteFolder();
  return folder.Left(folder.GetLength() - 1) + u".ztx";
}

int CSiteOptions::PanelCount() const { return int(subChartsPanel) + int(indexPage) + int(profilePage) + int(countPage); }

CString CSiteOptions::FirstPanelPage() const {
  if (subChartsPanel) return u"subChartsPage.html";
  if (countPage) return u"countPage.html";
  if (profilePage) return u"profilePage.html";
  return u"indexPage.html";
}
