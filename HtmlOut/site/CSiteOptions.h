#pragma once
// What one generation run builds into its site: which frames and pages it has, how its pages are
// encoded, and where the main page, its site folder and the site's fixed files are.
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XPtr.h"

class XChSubChart;
class XProject;

class CSiteOptions {
public:
  CSiteOptions(bool toolbar, bool banner, const CString& bannerPath, bool printEnabled, bool indexPage, bool profilePage,
               bool subChartsPanel, bool countPage, bool hidePanels, const CString& mainPagePath, XChSubChart* firstSubChart,
               int32_t encoding, bool markOfTheWeb, XProject* project);

  // "<folder>/X/" beside the main page "<folder>/X.html", and "X/" as the main page refers to it.
  CString SiteFolder() const;
  CString RelativeSiteFolder() const;
  // "X.ztx".
  CString ProjectFileName() const;
  // How many of the four side panels the site has; more than one get a navigation toolbar.
  int PanelCount() const;
  CString FirstPanelPage() const;

  bool toolbar;
  bool indexPage;
  bool profilePage;
  bool banner;
  bool printEnabled;
  bool saveEnabled;
  bool countPage;
  bool subChartsPanel;
  bool hidePanels;
  int32_t encoding;
  bool markOfTheWeb;
  CString mainPagePath;
  CString firstChartPage;
  // After the copy only the banner's file name.
  CString bannerPath;
  XPtr<XProject> project;
  // Where the site's fixed files come from: the installation's HtmlData folder.
  CString dataFolder;

private:
  // The main page's path without its extension.
  CString mainPageStem() const;
};
