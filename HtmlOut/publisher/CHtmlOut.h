#pragma once
// The HTML publisher: it remembers the published sub-charts and writes the whole site when it is
// released: the site folder and main page, the chart pages, the menu, the data page and the list
// pages, then opens the site or hands it over for uploading.
//
// The message boxes of the run are the run's messages; a failed step ends the run with
// IGlobalProgress::Fail, so that the publisher program reports the job as failed. The data
// interface's GetLaunchAfterPublish, GetHtmlPublishInterface, GetIndexPrimaryFieldId and
// GetIndexSortByFieldId stand for the launch choice, the HTML interface and the index settings.
#include <vector>

#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "photos/CBoxPhotoKeeper.h"
#include "platform/CString.h"
#include "platform/StagedOutput.h"
#include "vlx/IZTPublishInterface.h"
#include "vlx/XPtr.h"

class IGlobalProgress;
class IHtmlPublishInterface;
class XChProfile;
class XProject;

class CHtmlOut final : public IZTPublishInterface {
public:
  explicit CHtmlOut(const CDataInterfaceHolder& holder);
  ~CHtmlOut();
  CHtmlOut(const CHtmlOut&) = delete;
  CHtmlOut& operator=(const CHtmlOut&) = delete;

  // Generates the site when the run is complete, then deletes the publisher.
  void Release(bool complete) override;
  void AddCoverPage() override {}
  void AddContents() override {}
  void AddSubchart(LONGLONG subChartId, const WCHAR* name, LONGLONG chartId) override;
  void AddIndex() override {}
  // 0 makes the chart pages ask no size question.
  void SetOption(int32_t option) override { m_option = option; }

  // The whole run; false when it stopped, with its reason in the run's messages.
  bool Generate();

private:
  void readParameters(XProject* project);
  void chooseProfile(XProject* project);
  bool writeCoreFiles();
  bool writeChartPages();
  bool writeProfileStyles();
  bool writeNavigationMenu();
  bool writePersonsPage();
  bool writeProfilePage();
  bool writeIndexPage();
  // Ends one step of the job; false when the user cancelled.
  bool stepDone();
  // Reports the text and fails.
  bool report(const CString& text);

  CDataInterfaceHolder m_holder;
  std::vector<LONGLONG> m_subChartIds;
  bool m_toolbar = true;
  bool m_navigationMenu = false;
  bool m_hidePanels = false;
  bool m_saveEnabled = false;
  bool m_printEnabled = false;
  bool m_banner = false;
  bool m_uploadTarget = false;
  CBoxPhotoKeeper m_photoKeeper;
  int32_t m_minBrowserVersion = 0;
  bool m_optimizedOutput = false;
  CString m_siteFolder;
  CString m_bannerPath;
  int32_t m_profileId = -1;
  bool m_indexWanted = false;
  XPtr<XChProfile> m_profile;
  int32_t m_option = 1;

  // Of the run: the main page asked for, and where it is written until the site is whole.
  CString m_outputPath, m_stagedPage;
  CStagedOutput m_staged;
  XProject* m_project = nullptr;
  IGlobalProgress* m_progress = nullptr;
  IHtmlPublishInterface* m_html = nullptr;
};
