#include "publisher/CHtmlOut.h"

#include <filesystem>
#include <memory>

#include "HtmlOut/HtmlText.h"
#include "HtmlStrings.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "VLZtxx/records/CPictureStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "chart/CHtmlChartContext.h"
#include "platform/ui/DesktopOpener.h"
#include "profiles/CHSProfileManager.h"
#include "publisher/SiteUpload.h"
#include "site/CHtmlPageCreator.h"
#include "site/CHtmlPersonsPageCreator.h"
#include "site/CNavigationMenuWriter.h"
#include "site/CSiteOptions.h"
#include "site/SiteBuilder.h"
#include "site/SiteFiles.h"
#include "vlx/IPublishProgress.h"
#include "vlx/IPublishTargetInterfaces.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

namespace {

enum : LONG {
  kToolbarEnabled = 1113,
  kHideSubchartPanel = 1212,
  kSaveEnabled = 1056,
  kPrintEnabled = 1055,
  kIncludeBanner = 1253,
  kBannerPath = 1255,
  kMinBrowserVersion = 1120,
  kOptimizedHtml = 1118,
};

constexpr LONG kAllFontMembers = 0x3FF;

// False when the parameter is not stored.
bool ReadParameter(XProject* project, LONG id, XVariant& value) {
  return project->GetParameterValue(id, -1, value) && value.Tag() != XVariant::kEmpty;
}

void ReadLong(XProject* project, LONG id, int32_t& member) {
  XVariant value;
  if (ReadParameter(project, id, value) && value.Tag() == XVariant::kLong) member = value.GetLong();
}

void ReadFlag(XProject* project, LONG id, bool& member) {
  int32_t value = member ? 1 : 0;
  ReadLong(project, id, value);
  member = value != 0;
}

// A stored boolean; a number of another kind counts by its value.
void ReadBoolean(XProject* project, LONG id, bool& member) {
  XVariant value;
  if (ReadParameter(project, id, value) && value.Tag() != XVariant::kText && value.Tag() != XVariant::kObject)
    member = value.GetLong() != 0;
}

XChSubChart* FindSubChart(XProject* project, LONGLONG id) {
  return dynamic_cast<XChSubChart*>(project->FindObject(LONG(id & 0xFFFFFFFF), LONG(id >> 32)));
}

// The first of the profile's items that carries a property of the kind fills it.
bool FirstItemProperty(XChProfile* profile, EXProperty kind, XPtr<XProperty>& property) {
  XPtr<XIterator> items;
  profile->EnumProfileItems(&items);
  if (!items || !XCreateProp(&property, kind)) return false;
  for (XPtr<vlx::XObj> next; items->GetNext(&next); next = nullptr)
    if (auto* item = dynamic_cast<XProped*>(next.get()); item && item->GetProp(0, property.get())) return true;
  return false;
}

CTextStyle DefaultListFont() {
  CTextStyle font(kAllFontMembers);
  font.SetFaceName(u"Arial");
  font.font.lfHeight = -10;
  font.font.lfWeight = 400;
  font.color = 0;
  return font;
}

}  // namespace

CHtmlOut::CHtmlOut(const CDataInterfaceHolder& holder)
    : m_holder(holder), m_photoKeeper(holder ? holder->GetGlobalProgress() : nullptr) {}

CHtmlOut::~CHtmlOut() = default;

void CHtmlOut::Release(bool complete) {
  std::unique_ptr<CHtmlOut> self(this);
  // A cancelled run writes nothing: what an earlier run published stays as it was.
  if (complete && !Generate() && m_progress) m_progress->Fail();
}

void CHtmlOut::AddSubchart(LONGLONG subChartId, const WCHAR*, LONGLONG) { m_subChartIds.push_back(subChartId); }

bool CHtmlOut::report(const CString& text) {
  ReportHtmlMessage(m_progress, text);
  return false;
}

bool CHtmlOut::stepDone() {
  m_progress->Step();
  return !m_progress->IsCancelled();
}

bool CHtmlOut::Generate() {
  if (!m_holder) return false;
  m_holder->GetOutputPath(m_outputPath);
  m_progress = m_holder->GetGlobalProgress();
  m_html = m_holder->GetHtmlPublishInterface();
  m_project = m_html ? m_html->GetProject() : nullptr;
  if (!m_project || !m_progress || m_outputPath.IsEmpty()) return false;
  const CString extension = CString(std::filesystem::path(m_outputPath.str()).extension().u16string());
  if (extension.CompareNoCase(u".html") != 0 && extension.CompareNoCase(u".htm") != 0)
    return report(HtmlString(IDS_HTML_NOT_A_PAGE) + m_outputPath);
  m_uploadTarget = m_holder->IsUploadTarget();
  readParameters(m_project);
  if (m_toolbar || !m_hidePanels) {
    chooseProfile(m_project);
    m_indexWanted = m_holder->IsIndexIncluded();
  }
  if (m_subChartIds.empty() || !FindSubChart(m_project, m_subChartIds.front()))
    return report(HtmlString(IDS_HTML_INTERNAL_ERROR));
  m_navigationMenu = !m_holder->IsWallPublishMode() && m_subChartIds.size() > 1 && (m_toolbar || !m_hidePanels);
  ReadLong(m_project, kMinBrowserVersion, m_minBrowserVersion);
  ReadFlag(m_project, kOptimizedHtml, m_optimizedOutput);
  m_progress->SetStepCount(2 + (m_profile ? 1 : 0) + (m_navigationMenu ? 1 : 0) + (m_indexWanted ? 1 : 0));
  // The site is made in a private folder beside the main page and takes the place of the one
  // there only once it is whole: a run that fails or is cancelled leaves that one as it was, and a
  // site that is not whole is never uploaded.
  const CString pageName = m_outputPath.Mid(m_outputPath.ReverseFind(u'/') + 1);
  const CString folderName = pageName.Left(pageName.ReverseFind(u'.'));
  const CString place = m_outputPath.Left(m_outputPath.GetLength() - pageName.GetLength());
  if (!MaySiteFolderBeReplaced(place + folderName, m_progress)) return false;
  if (!m_staged.Begin(ToUtf8(m_outputPath.str())))
    return report(HtmlString(IDS_HTML_CREATE_FOLDER_ERROR) + (place.IsEmpty() ? CString(u".") : place));
  m_stagedPage = FromUtf8(m_staged.Staged(ToUtf8(pageName.str())));
  const bool written = writeCoreFiles() && writeChartPages() && (!m_navigationMenu || writeNavigationMenu()) &&
                       writePersonsPage() && (!m_profile || writeProfilePage()) && (!m_indexWanted || writeIndexPage());
  if (!written || m_progress->IsCancelled()) {
    m_staged.Discard();
    return written;
  }
  if (!m_staged.Commit({ToUtf8(pageName.str()), ToUtf8(folderName.str())}))
    return report(HtmlString(IDS_HTML_CREATE_FILE_ERROR) + m_outputPath);
  m_siteFolder = place + folderName + u"/";
  if (m_uploadTarget) {
    std::vector<CString> temporary{m_outputPath};
    CollectSiteFiles(m_siteFolder, temporary);
    const std::vector<CString> upload = UploadList(m_project, m_outputPath, m_siteFolder);
    m_holder->AddTempFiles(temporary);
    m_holder->AddUploadFiles(upload);
    if (upload.empty()) return report(HtmlString(IDS_HTML_NO_REMOTE_FOLDER));
  } else if (m_holder->GetLaunchAfterPublish() && m_option != 0) {
    // A silent run launches nothing.
    CString text = HtmlString(IDS_HTML_RUNNING_BROWSER);
    text.Replace(u"%s", AfxDesktopBrowserName());
    m_progress->SetText(text);
    AfxOpenWithDesktop(m_outputPath);
  }
  return true;
}

void CHtmlOut::readParameters(XProject* project) {
  ReadFlag(project, kToolbarEnabled, m_toolbar);
  ReadFlag(project, kHideSubchartPanel, m_hidePanels);
  ReadBoolean(project, kSaveEnabled, m_saveEnabled);
  ReadBoolean(project, kPrintEnabled, m_printEnabled);
  ReadBoolean(project, kIncludeBanner, m_banner);
  XVariant path;
  if (ReadParameter(project, kBannerPath, path) && path.Tag() == XVariant::kText) m_bannerPath = path.GetText();
}

void CHtmlOut::chooseProfile(XProject* project) {
  if (m_profile) return;
  std::vector<int> ids;
  m_holder->GetProfileIds(ids);
  if (ids.empty() || !project->GetProfile(ids.front(), &m_profile) || !m_profile) return;
  m_profileId = ids.front();
}

bool CHtmlOut::writeCoreFiles() {
  XChSubChart* first = FindSubChart(m_project, m_subChartIds.front());
  m_progress->SetText(HtmlString(IDS_HTML_CORE_FILES));
  CSiteOptions options(m_toolbar, m_banner, m_bannerPath, m_printEnabled, m_indexWanted, m_profileId != -1,
                       m_navigationMenu, false, m_hidePanels, m_stagedPage, first, m_html->GetEncoding(),
                       m_html->GetAutoActivation(), m_saveEnabled ? m_project : nullptr);
  if (!BuildSite(options, m_subChartIds, m_progress) || m_progress->IsCancelled()) return false;
  m_siteFolder = options.SiteFolder();
  m_progress->Step();
  return true;
}

bool CHtmlOut::writeChartPages() {
  ILocalProgress* local = m_holder->GetLocalProgress();
  if (!local || m_siteFolder.IsEmpty()) return report(HtmlString(IDS_HTML_INTERNAL_ERROR));
  const int32_t count = int32_t(m_subChartIds.size());
  m_progress->SetText(HtmlString(IDS_HTML_SUBCHARTS));
  local->SetRange(0, count, 1);
  for (int32_t i = 0; i < count; ++i) {
    local->SetText(FormatText(ToUtf8(HtmlString(IDS_HTML_SUBCHART_N).str()).c_str(), int(i + 1)));
    XChSubChart* subChart = FindSubChart(m_project, m_subChartIds[size_t(i)]);
    if (!subChart) return report(HtmlString(IDS_HTML_INTERNAL_ERROR));
    CZTChart chart(subChart, nullptr);
    chart.SetWaitLinkImages(false);
    chart.SetExtTextMode(true);
    chart.Init(nullptr, nullptr);
    CHtmlChartContext context(m_siteFolder, &chart, m_photoKeeper, m_subChartIds, m_profileId, m_indexWanted,
                              m_navigationMenu, m_optimizedOutput, m_minBrowserVersion, m_html->GetEncoding(),
                              m_html->IsContextMenuDisabled(), m_html->GetAutoActivation());
    if (m_option == 0) context.SetLargePageWarningOff(true);
    if (!context.WriteChartPageFile() || m_progress->IsCancelled()) return false;
    local->Step();
  }
  return writeProfileStyles() && stepDone();
}

bool CHtmlOut::writeProfileStyles() {
  CHSProfileManager& profiles = GetManager();
  if (!profiles.HasProfiles(0)) return true;
  CString css;
  profiles.GetProfilesCss(css);
  profiles.Clear();
  return WriteHtmlFile(m_siteFolder + u"hs_profile.css", css, 0, m_progress);
}

bool CHtmlOut::writeNavigationMenu() {
  m_progress->SetText(HtmlString(IDS_HTML_NAVIGATION));
  XChSubChart* first = FindSubChart(m_project, m_subChartIds.front());
  XPtr<XChart> chart;
  if (!first || !first->GetChart(&chart) || !chart) return report(HtmlString(IDS_HTML_INTERNAL_ERROR));
  CNavigationMenuWriter menu(m_siteFolder + u"subChartsPage.html", chart.get(), m_subChartIds, m_html->GetEncoding(),
                             m_html->GetAutoActivation(), m_progress);
  return menu.Write() && stepDone();
}

bool CHtmlOut::writePersonsPage() {
  CHtmlPersonsPageCreator page(m_project, &m_photoKeeper, m_subChartIds, m_siteFolder, m_profileId, m_indexWanted,
                               m_html->GetEncoding(), m_html->GetAutoActivation(), m_progress);
  return page.Create();
}

bool CHtmlOut::writeProfilePage() {
  CTextStyle font = DefaultListFont();
  double pictureSize = 0.0;
  XPtr<XProperty> property;
  if (FirstItemProperty(m_profile.get(), XP_TEXT, property)) font = dynamic_cast<CTextStyle&>(*property);
  if (FirstItemProperty(m_profile.get(), XP_PICTURE, property))
    pictureSize = dynamic_cast<CPictureStyle&>(*property).targetSize.first;
  m_progress->SetText(HtmlString(IDS_HTML_PROFILES));
  CHtmlProfilePageCreator page(m_siteFolder, &font, pictureSize, m_html->GetEncoding(), m_html->GetAutoActivation(),
                               m_minBrowserVersion, m_progress);
  return page.CreatePage() && stepDone();
}

bool CHtmlOut::writeIndexPage() {
  CTextStyle font(kAllFontMembers);
  m_html->GetCountFont(font);
  m_progress->SetText(HtmlString(IDS_HTML_COUNT_FILE));
  CHtmlIndexPageCreator page(m_siteFolder, &font, m_html->GetEncoding(), m_html->GetAutoActivation(),
                             m_holder->GetIndexPrimaryFieldId(), m_holder->GetIndexSortByFieldId(),
                             m_holder->IsIndexSortAscending(), m_progress);
  return page.CreatePage() && stepDone();
}
