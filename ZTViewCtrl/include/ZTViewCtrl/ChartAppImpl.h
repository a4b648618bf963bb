#pragma once
// The application-side hub: it implements XChartApp over the chart library's stand-alone host
// services, keeps the panels' notification list and the active in-place editors, hands out the
// template-reading lock and the readers' abort event, and registers the markup format at start-up.
// Applications derive from CWinApp and from it, and override what the hub answers with nothing.
//
// The backing services' host kind (XBacking::GetAppKind) answers 2, the hub's default, and the
// program's version -1.
#include <memory>
#include <string>
#include <vector>

#include "ImgKit/ImageProvider.h"
#include "ZTChart/host/ZTIFHolderFake.h"
#include "ZTViewCtrl/INavigation.h"
#include "ZTViewCtrl/XChartApp.h"
#include "panels/PanelPersons.h"
#include "platform/ResModule.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "platform/ui/WinApp.h"

class IPrintFromPreviewOwner;

// The holder getters over the embedded host services.
template <class App>
class CZTIFHolderImpl : public App, public CZTIFHolderFake {
public:
  CZTIFHolderImpl() : CZTIFHolderFake(static_cast<XIFHolder&>(*this)) {}
  XLocaleInfo* getLocaleInfo() const override { return Self(); }
  XUserInfo* getUserInfo() const override { return Self(); }
  XRichText* getRichText() const override { return Self()->GetRichText(); }
  XBacking* getBacking() const override { return Self(); }
  XNotify* getNotify() const override { return Self(); }
  void getCmdLinePswd(std::string& password) const override { password.clear(); }
  CWnd* getPswdParent() const override;
  XChartApp* getApp() const override { return nullptr; }
  // Each project the application opens gets its pictures from the image library.
  vlxpu::IPUImageProvider* createImageProvider() const override { return g_fnCreateImageProvider(); }

private:
  CZTIFHolderFake* Self() const { return const_cast<CZTIFHolderImpl*>(this); }
};

class XChDrawing;
class XChSubChart;

class CChartAppImpl : public CZTIFHolderImpl<XChartApp>, public INavigation {
public:
  CChartAppImpl();
  ~CChartAppImpl() override;
  CChartAppImpl(const CChartAppImpl&) = delete;
  CChartAppImpl& operator=(const CChartAppImpl&) = delete;

  // Tells the system facts what the screen and the printing system report, registers the markup
  // format with the project files, installs the password dialog of protected files, then starts
  // the chart library's services.
  virtual bool initInstance(HINSTANCE instance);

  XChartApp* getApp() const override { return const_cast<CChartAppImpl*>(this); }
  // The password of the start's command line, for every protected file opened; ANSI as the
  // engine takes it.
  void getCmdLinePswd(std::string& password) const override { password = m_commandLinePassword; }
  void SetCommandLinePassword(const CString& password);
  CZTView* getActiveView() override;
  INavigation* getINavigation() override { return this; }

  // INavigation
  bool navigateSubchart(XChSubChart* subChart, XChPosition* position) override;
  bool navigateURL(const WCHAR*) override { return false; }
  ISelectionChange* getNavISelChange() override { return nullptr; }
  XChSubChart* getActiveSubchart() override;
  bool printSubchart(XChSubChart*) override { return false; }
  bool printSubcharts(std::vector<XChSubChart*>& subCharts) override;
  IPrintDataHolder* getPrintDataHolder() override = 0;
  IPrintFromPreviewOwner* getIPrintFromPreviewOwner() override { return m_printOwner; }
  void setIPrintFromPreviewOwner(IPrintFromPreviewOwner* owner) override { m_printOwner = owner; }
  CMutex* GetTemplateReadingMutex() override { return m_templateMutex.get(); }

  // One Abort makes exactly one later IsAbort answer true, while abort checking is on.
  bool IsAbort() const override;
  void Abort() override { m_abortEvent->SetEvent(); }
  void Reset() override { m_abortEvent->ResetEvent(); }
  void SetAbortNeeded(bool needed) override { m_abortNeeded = needed; }
  bool IsReaderAborted() override { return IsAbort(); }

  // Registration is ignored while a notification runs and for an element already listed; an
  // element unregistered during a notification is not called again and leaves the list after it.
  void RegisterNotify(INotifyElement* element, bool atHead) override;
  void UnregisterNotify(INotifyElement* element) override;
  bool isRegistered(INotifyElement* element) override;
  void NotifyItemsChanged(XUpdator* updator) override;
  void NotifyDocumentOpened(XProject* project) override;
  void NotifyDocumentClosed(XProject* project) override;
  void NotifySelectionChanged(ISelectionChange* change, CZTView* view) override;
  void NotifyChanged(void (*callback)(INotifyElement*, void*), void* data);
  INotifyElement* getFindHolder() const override;
  INotifyElement* getFindByFace() const override;

  IZTEditor* GetActiveZTEditor() const override { return m_activeEditor; }
  // Ends the active editor (which may refuse and stay), then activates the new one.
  IZTEditor* ActivateNewZTEditor(IZTEditor* editor) override;
  IXTableEditor* GetActiveTableEditor() const override { return m_tableEditor; }
  IXTableEditor* ActivateNewTableEditor(IXTableEditor* editor) override;

  // The user's logon name unless the profile's "Settings"/"AltUserName" gives a display name; the
  // mail address from the mail account, unless "AltUserMail" is set. Reading opens nothing for writing.
  void CurrentUser(CString& name, CString& mail) const override;
  // Stores the new name and mail in the profile; true when `previous` is the name that was current.
  bool UserChanged(const WCHAR* previous, const WCHAR* name, const WCHAR* mail) override;

  // The panels that persons and boxes are dragged from onto charts; each registers itself while
  // it is open, and none is there otherwise.
  IPanelPersonFinder* getPersonsPalette() const { return m_personsPalette; }
  void setPersonsPalette(IPanelPersonFinder* palette) { m_personsPalette = palette; }
  ISearchPanelPersons* getSearchPanel() const { return m_searchPanel; }
  void setSearchPanel(ISearchPanelPersons* panel) { m_searchPanel = panel; }
  ITreePanelPositions* getTreePanel() const { return m_treePanel; }
  void setTreePanel(ITreePanelPositions* panel) { m_treePanel = panel; }

  static CString GetLocalizationSubdirectoryName() { return CString(u"en"); }
  // A free text of kinds 3 to 5 sized to its text at screen resolution, as one undoable command;
  // false for any other drawing or a text that cannot be measured.
  static bool CorrectFreeTextSize(XChDrawing* drawing, XChSubChart* subChart);

  static UINT m_cfRTF, m_cfHTML, m_cfDate;
  static const WCHAR* const m_pstrDatePreficsTag;

private:
  template <class Call>
  void Walk(Call call);
  // The first registered element of that class.
  template <class Element>
  INotifyElement* firstOf() const;

  std::string m_commandLinePassword;
  IPrintFromPreviewOwner* m_printOwner = nullptr;
  IZTEditor* m_activeEditor = nullptr;
  std::vector<INotifyElement*> m_notifyList;
  std::unique_ptr<CMutex> m_templateMutex;
  std::unique_ptr<CEvent> m_abortEvent;
  bool m_abortNeeded = false;
  // Walks in progress: nested walks keep the outer one's place, and only the outermost sweeps.
  int m_walking = 0;
  IXTableEditor* m_tableEditor = nullptr;
  IPanelPersonFinder* m_personsPalette = nullptr;
  ISearchPanelPersons* m_searchPanel = nullptr;
  ITreePanelPositions* m_treePanel = nullptr;
};

template <class App>
CWnd* CZTIFHolderImpl<App>::getPswdParent() const {
  return AfxGetMainWnd();
}
