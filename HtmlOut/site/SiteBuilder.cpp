#include "site/SiteBuilder.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "HtmlOut/HtmlText.h"
#include "HtmlStrings.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "site/CSaveHelper.h"
#include "site/CSiteOptions.h"
#include "site/SiteFiles.h"
#include "vlx/XChart.h"
#include "vlx/XDataIO.h"
#include "vlx/XProject.h"

namespace fs = std::filesystem;

const WCHAR kSiteMarkerName[] = u".zentara7-site";

namespace {

fs::path PathOf(const CString& path) { return fs::path(path.str()); }

bool EndsWith(const CString& text, const WCHAR* end) {
  const CString tail(end);
  return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

bool IsMarkedPage(const CString& name) { return EndsWith(name, u".html") || EndsWith(name, u".htc"); }

// An existing site folder is emptied only when a run of this publisher wrote it.
bool PrepareSiteFolder(const CString& folder, IGlobalProgress* progress) {
  std::error_code error;
  if (fs::exists(PathOf(folder), error)) {
    if (!MaySiteFolderBeReplaced(folder, progress)) return false;
    return DeleteFolder(folder, true, progress);
  }
  if (!fs::create_directory(PathOf(folder), error) || error) {
    ReportHtmlMessage(progress, HtmlString(IDS_HTML_CREATE_FOLDER_ERROR) + folder);
    return false;
  }
  return true;
}

void SaveProject(const CSiteOptions& options, const std::vector<LONGLONG>& published) {
  if (!options.project || published.empty()) return;
  // The save needs the first published sub-chart; without it nothing is saved.
  const LONGLONG key = published.front();
  if (!dynamic_cast<XChSubChart*>(options.project->FindObject(LONG(key & 0xFFFFFFFF), LONG(key >> 32)))) return;
  CSaveHelper helper(options.project.get(), published);
  XSaveProjectFile(&helper, (options.SiteFolder() + options.ProjectFileName()).GetString(), eflProject7, false);
}

bool CopyFixedFiles(CSiteOptions& options, const std::vector<LONGLONG>& published, IGlobalProgress* progress) {
  SaveProject(options, published);
  const CString site = options.SiteFolder();
  for (const CString& name : SiteCopyList()) {
    if (!IsCopiedFile(name, options)) continue;
    if (!CopyFileChecked(options.dataFolder + name, site + name, progress)) return false;
    if (options.markOfTheWeb && IsMarkedPage(name)) AddMarkOfTheWeb(site + name);
  }
  if (!options.banner) return true;
  const CString banner = CString(PathOf(options.bannerPath).filename().u16string());
  if (!CopyFileChecked(options.bannerPath, site + banner, progress)) return false;
  options.bannerPath = banner;
  if (options.markOfTheWeb && IsMarkedPage(banner)) AddMarkOfTheWeb(site + banner);
  return true;
}

// Fills the "%s" and "%d" of a template in order; "%%" is one percent sign.
class CTemplate {
public:
  explicit CTemplate(const char16_t* text) : m_text(text) {}
  CTemplate& operator<<(const CString& value) { return fill(u"%s", value); }
  CTemplate& operator<<(int value) { return fill(u"%d", FormatText("%d", value)); }
  CString Text() const {
    CString rest = m_text.Mid(m_at);
    rest.Replace(u"%%", u"%");
    return m_done + rest;
  }

private:
  CTemplate& fill(const char16_t* slot, const CString& value) {
    const int at = m_text.Find(slot, m_at);
    if (at < 0) return *this;
    CString before = m_text.Mid(m_at, at - m_at);
    before.Replace(u"%%", u"%");
    m_done += before + value;
    m_at = at + 2;
    return *this;
  }

  CString m_text;
  CString m_done;
  int m_at = 0;
};

constexpr char16_t kMainPage[] =
    u"%s<html>\n"
    u"<head>\n"
    u"  <meta name='GENERATOR' content='Zentara'>\n"
    u"  <title>Main</title>\n"
    u"<script language='JavaScript'>\n"
    u"  var bIndexPage     = %d;\n"
    u"  var bCountPage     = %d;\n"
    u"  var bProfilePage   = %d;\n"
    u"  var bSubchartsPage = %d;\n"
    u"  var bShowBaner     = %d;\n"
    u"  var bEnablePrint   = %d;\n"
    u"  var bEnableSave    = %d;\n"
    u"  var strZtxPath     = \"%s\"\n"
    u"  var bToolbar = %d;\n"
    u"  var bHidePanelsByDefault = %d;\n"
    u"  var bAutoFitToWindow = 1;\n"
    u"  window.onload = doInit\n"
    u"  function doInit()\n  {\n    DoHideShowPanels()\n  }\n"
    u"  function isShowBaner()\n  {\n    return bShowBaner;\n  }\n"
    u"  function isEnablePrint()\n  {\n    return bEnablePrint;\n  }\n"
    u"  function isEnableSave()\n  {\n    return bEnableSave;\n  }\n"
    u"  function GetZtxPath()\n  {\n    return strZtxPath;\n  }\n"
    // Opened as files, every page is an origin of its own: the frames' pages may not be looked into,
    // so the banner tells its height and the frames ask for the settings and send their commands by
    // message; a banner that says nothing gets a height of its own.
    u"  var nBannerHeight = 0;\n"
    u"  function onBannerLoad()\n  {\n"
    u"    var height = nBannerHeight;\n"
    u"    try { height = Baner.document.body.scrollHeight + Baner.document.body.clientTop; } catch (e) {}\n"
    u"    setBannerHeight(height || 60);\n  }\n"
    u"  function setBannerHeight(height)\n  {\n"
    u"    frms.rows = height + frms.rows.substring(frms.rows.indexOf(','));\n  }\n"
    u"  function DoHideShowPanels()\n  {\n"
    u"    vlPanelsDevider.setAttribute('cols', isShowPanels() ? '*,252px' : '100%%,*');\n"
    u"    document.getElementsByName('vlToolbar')[0].style.visibility = (bToolbar == 0) ? 'hidden' : 'visible';\n  }\n"
    u"  function isShowPanels()\n  {\n    return !bHidePanelsByDefault && isShowPanelsEnable()\n  }\n"
    u"  function isShowPanelsEnable()\n  {\n    return (bIndexPage || bCountPage || bProfilePage || bSubchartsPage)\n  }\n"
    u"  function isSiteOrigin(origin)\n  {\n"
    u"    return location.protocol == 'file:' ? (origin == 'null' || origin == 'file://') : origin == location.origin;\n  }\n"
    u"  function isOwnFrame(source)\n  {\n"
    u"    for (var i = 0; i < window.frames.length; i++) if (window.frames[i] === source) return true;\n"
    u"    return false;\n  }\n"
    u"  function getSettings()\n  {\n"
    u"    var panels = document.getElementById('vlPanelsDevider');\n"
    u"    return { command: 'settings', index: bIndexPage, count: bCountPage, profile: bProfilePage,\n"
    u"             subcharts: bSubchartsPage, print: bEnablePrint, save: bEnableSave, ztxPath: strZtxPath,\n"
    u"             toolbar: bToolbar, autoFit: bAutoFitToWindow, panelsEnabled: isShowPanelsEnable() ? 1 : 0,\n"
    u"             panelsShown: panels && panels.getAttribute('cols') != '100%%,*' ? 1 : 0 };\n  }\n"
    u"  function onSiteMessage(event)\n  {\n"
    u"    var data = event.data, from = event.source;\n"
    u"    if (!data || typeof data != 'object' || !isSiteOrigin(event.origin) || !isOwnFrame(from)) return;\n"
    u"    var target = location.protocol == 'file:' ? '*' : location.origin;\n"
    u"    if (data.command == 'bannerHeight' && from === window.frames['Baner'] && typeof data.height == 'number'\n"
    u"        && data.height >= 0 && data.height < 10000)\n"
    u"    {\n      nBannerHeight = Math.ceil(data.height);\n      setBannerHeight(nBannerHeight);\n    }\n"
    u"    else if (data.command == 'settings?')\n      from.postMessage(getSettings(), target);\n"
    u"    else if (data.command == 'panels' && from === window.frames['vlToolbar'] && typeof data.show == 'boolean')\n"
    u"    {\n      vlPanelsDevider.setAttribute('cols', data.show ? '*,252px' : '100%%,*');\n"
    u"      from.postMessage(getSettings(), target);\n    }\n  }\n"
    u"  window.addEventListener('message', onSiteMessage);\n"
    u"</script>\n"
    u"</head>\n"
    u"<frameset id='frms' rows='%s' border='0' framespacing='0' frameborder='0' \n"
    u"          topmargin='0' leftmargin='0' marginheight='0' marginwidth='0'>\n"
    u"  %s  <frame name='vlToolbar' src='%s' scrolling='no' border='0' frameborder='0' noresize \n"
    u"                      topmargin='0' leftmargin='0' marginheight='0' marginwidth='0'>\n"
    u"  </frame>\n"
    u"  <frameset id='vlPanelsDevider' cols=%s border='0' frameborder='1' framespacing='3' \n"
    u"                  topmargin='0' leftmargin='0' marginheight='0' marginwidth='0'>\n"
    u"    <frame id='vlMain' name='vlMain' src='%s' scrolling='no' border='1' frameborder='0'\n"
    u"       topmargin='0' leftmargin='0' marginheight='0' marginwidth='0' >\n"
    u"    </frame>\n"
    u"%s  </frameset>\n"
    u"  <frame name='vlPersons' src='%s' scrolling='no' border='0' frameborder='0' noresize \n"
    u"                    topmargin='0' leftmargin='0' marginheight='0' marginwidth='0'>\n"
    u"</frame> \n"
    u"<frame name='BufferFrm' width=0 height=0 /></frameset>\n"
    u"</html>\n";

constexpr char16_t kBannerFrame[] =
    u"  <frame onload='onBannerLoad();' name='Baner' src='%s' scrolling='no' border='0' frameborder='0' noresize\n"
    u"              topmargin='0' leftmargin='0' marginheight='0' marginwidth='0'/>\n";
constexpr char16_t kPanelFrameSet[] =
    u"    <frameset rows='%s*' border='0' frameborder='0' framespacing='0' \n"
    u"                  topmargin='0' leftmargin='0' marginheight='0' marginwidth='0'>\n"
    u"%s%s    </frameset>\n";
constexpr char16_t kNavigationMenuFrame[] =
    u"      <frame id='vlNavigateMenu' name='vlNavigateMenu' src='%s'\n"
    u"                scrolling='no' border='0' frameborder='0' topmargin='0'\n"
    u"                leftmargin='0' marginheight='0' marginwidth='0'>\n"
    u"      </frame>\n";
constexpr char16_t kNavigationFrame[] =
    u"      <frame id='vlNavigate' name='vlNavigate' src='%s' border='0' frameborder='0'>\n"
    u"      </frame>\n";

// Names from the site's own options: escaped for the single-quoted attributes they go into.
CString Attribute(CString text) {
  EscapeHtml(text, false);
  return text;
}

// The text inside a double-quoted script string.
CString ScriptString(const CString& text) {
  CString out;
  for (const WCHAR c : text.str()) {
    if (c == u'\\' || c == u'"') out += u'\\';
    if (c == u'<') out += u"\\x3C";
    else out += c;
  }
  return out;
}

}  // namespace

bool MaySiteFolderBeReplaced(const CString& folder, IGlobalProgress* progress) {
  std::error_code error;
  if (!fs::exists(PathOf(folder), error)) return true;
  if (fs::is_directory(PathOf(folder), error) && fs::exists(PathOf(folder) / kSiteMarkerName, error)) return true;
  ReportHtmlMessage(progress, HtmlString(IDS_HTML_FOREIGN_FOLDER) + folder);
  return false;
}

const std::vector<CString>& SiteCopyList() {
  static const std::vector<CString> names{
      u"chartFunc.js", u"commonFunc.js", u"toolbar.html", u"toolbarFunc.js", u"overviewWnd.html", u"javascript.js",
      u"cooltree.js", u"fit-window-off.jpg", u"fit-window-on.jpg", u"hide-panels-off.jpg", u"hide-panels-on.jpg",
      u"print-off.jpg", u"print-on.jpg", u"save-off.jpg", u"save-on.jpg", u"show-panels-off.jpg",
      u"show-panels-on.jpg", u"thumbnail-off.jpg", u"thumbnail-on.jpg", u"zoom-wheel-on.jpg", u"zoom-wheel-off.jpg",
      u"zoom-in-off.jpg", u"zoom-in-on.jpg", u"zoom-out-off.jpg", u"zoom-out-on.jpg", u"nav-center2.jpg",
      u"divider.jpg", u"arrow-grey.gif", u"background-top.jpg", u"logo-zentara7-4.jpg", u"index-on.jpg",
      u"index-off.jpg", u"profile-on.jpg", u"profile-off.jpg", u"sub-charts-on.jpg", u"sub-charts-off.jpg", u"b.gif",
      u"c.gif", u"e.gif", u"spacer.gif", u"navigateToolbar.html", u"countPage.js", u"indexPage.js", u"profilePage.js",
      u"listCtrl.js", u"css.css"};
  return names;
}

bool IsCopiedFile(const CString& name, const CSiteOptions& options) {
  if (!options.toolbar && (EndsWith(name, u".gif") || EndsWith(name, u".png") || name == u"overviewWnd.html"))
    return false;
  if (name == u"navigateToolbar.html") return options.PanelCount() > 1;
  if (name == u"indexPage.js") return options.indexPage;
  if (name == u"countPage.js") return options.countPage;
  if (name == u"profilePage.js") return options.profilePage;
  if (name == u"listCtrl.js") return options.countPage || options.profilePage;
  return true;
}

CString MainPageText(const CSiteOptions& o) {
  const CString site = Attribute(o.RelativeSiteFolder());
  const int panels = o.PanelCount();
  const int toolbarHeight = o.toolbar ? 31 : 0;
  const CString columns = !o.hidePanels && panels > 0 ? u"'*,252px'" : u"'100%,*'";
  CString panelPart;
  const CString navigation = (CTemplate(kNavigationFrame) << site + Attribute(o.FirstPanelPage())).Text();
  if (panels > 1) {
    const CString menu = (CTemplate(kNavigationMenuFrame) << site + u"navigateToolbar.html").Text();
    panelPart = (CTemplate(kPanelFrameSet) << FormatText("%d,", 23) << menu << navigation).Text();
  } else if (panels == 1) {
    panelPart = navigation;
  }
  const CString bannerFrame = o.banner ? (CTemplate(kBannerFrame) << site + Attribute(o.bannerPath)).Text() : CString();
  const CString project = o.saveEnabled ? ScriptString(o.ProjectFileName()) : CString();
  CTemplate page(kMainPage);
  page << (o.markOfTheWeb ? MarkOfTheWebComment(u"\n") : CString()) << int(o.indexPage) << int(o.countPage)
       << int(o.profilePage) << int(o.subChartsPanel) << int(o.banner) << int(o.printEnabled) << int(o.saveEnabled)
       << project << int(o.toolbar) << int(o.hidePanels)
       << (o.banner ? CString(u"0,") : CString()) + FormatText("%d,*,0,0", toolbarHeight) << bannerFrame
       << site + u"toolbar.html" << columns << site + Attribute(o.firstChartPage) << panelPart
       << site + u"Persons.html";
  return page.Text();
}

bool BuildSite(CSiteOptions& options, const std::vector<LONGLONG>& published, IGlobalProgress* progress) {
  if (options.mainPagePath.IsEmpty()) {
    ReportHtmlMessage(progress, HtmlString(IDS_HTML_INTERNAL_ERROR));
    return false;
  }
  CString folder = options.SiteFolder();
  folder = folder.Left(folder.GetLength() - 1);
  // The folder is looked at first: beside a folder of someone else's the main page stays too.
  if (!PrepareSiteFolder(folder, progress)) return false;
  std::error_code error;
  fs::remove(PathOf(options.mainPagePath), error);
  std::ofstream(PathOf(folder) / kSiteMarkerName) << "A site published by Zentara 7.\n";
  if (!CopyFixedFiles(options, published, progress)) return false;
  return WriteHtmlFile(options.mainPagePath, MainPageText(options), options.encoding, progress);
}
