#pragma once
// The application interface that panels, palettes, views and dialogs receive as their link to the
// running program, the notification protocol of panels and the in-place editor protocol. Most
// operations answer nothing here; the application object overrides them.
#include <cstdint>
#include <vector>

#include "ZTChart/elements/free/IXTableEditor.h"
#include "platform/CString.h"
#include "vlx/XIFHolder.h"

class CZTView;
class CWnd;
class CMutex;
class ISelectionChange;
class XProject;
class XUpdator;
class IPersonEdit;
class IProfile;
class IDirectoryEdit;
class ISearchPanelEdit;
class IDefaultEventHandler;
class INavigation;
class ISubchartsEdit;
class IPrintDataHolder;
class IPrintFromPreviewOwner;
class ITreePanelEdit;
class ICommentsEdit;
struct CmdLineParams;
namespace vlx {
class XObj;
}

// A panel that follows the open project and the chart views' selection (Part of every palette).
class INotifyElement {
public:
  // Leaves the list of the hub it registered in (the process hub's when it registered directly),
  // so that no walk meets it after it is gone.
  virtual ~INotifyElement();
  // Registers with the hub, at the head of its list or at the tail, and remembers it.
  virtual void RegisterIn(XChartApp* app, bool atHead = false);
  // Leaves the hub's list; a remembered hub is forgotten.
  virtual void UnregisterFrom(XChartApp* app);
  // The hub it registered in through RegisterIn; null when none.
  XChartApp* GetRegisteredApp() const { return m_pRegisteredApp; }
  virtual bool IsNotifyQuery() { return false; }
  virtual void OnItemsChanged(XUpdator* updator) = 0;
  virtual void OnSelectionChanged(ISelectionChange* change, CZTView* view) = 0;
  virtual void OnDocumentOpened(XProject* project) = 0;
  virtual void OnDocumentClosed(XProject* project) = 0;

private:
  XChartApp* m_pRegisteredApp = nullptr;
};

// Why an element is changing, as an in-place editor is told.
enum class EReason { Change, Delete };

class XChartApp;

// An in-place editor (a grid, the tree, a text controller): only one is active at a time.
class IZTEditor {
public:
  // True: the editor became active.
  virtual bool OnActivateEditor(XChartApp* app) = 0;
  // False: the editor refuses to end.
  virtual bool OnDeActivateEditor(XChartApp* app) = 0;
  virtual bool IsActiveEditor() const = 0;
  virtual bool CanCloseEditor() = 0;
  virtual bool ElementChanging(vlx::XObj* object, EReason reason) = 0;

protected:
  ~IZTEditor() = default;
};


class XChartApp : public XIFHolder {
public:
  virtual CZTView* getActiveView();
  virtual CWnd* getMainWnd() { return nullptr; }
  virtual bool autoCreatePersons() { return true; }
  virtual IPersonEdit* getIPersonEditor() { return nullptr; }
  virtual IProfile* getIProfile() { return nullptr; }
  virtual IDirectoryEdit* getIDirectoryEdit() { return nullptr; }
  virtual ISearchPanelEdit* getISearchPanelEdit() { return nullptr; }
  virtual IDefaultEventHandler* getIDefaultEventHandler() { return nullptr; }
  virtual INavigation* getINavigation() = 0;
  virtual ISubchartsEdit* getISubchartsEdit() { return nullptr; }
  virtual IPrintDataHolder* getPrintDataHolder() = 0;
  virtual IPrintFromPreviewOwner* getIPrintFromPreviewOwner() = 0;
  virtual void setIPrintFromPreviewOwner(IPrintFromPreviewOwner* owner) = 0;
  virtual ITreePanelEdit* getITreePanelEdit() { return nullptr; }
  virtual ICommentsEdit* getICommentsEdit() { return nullptr; }
  virtual bool UpdatePIDsByRunningParams(XProject*) const { return false; }
  virtual bool GetRunningParams(const CmdLineParams**) const { return false; }
  virtual CMutex* GetTemplateReadingMutex() = 0;
  virtual bool IsAbort() const = 0;
  virtual void Abort() = 0;
  virtual void Reset() = 0;
  virtual void SetAbortNeeded(bool needed) = 0;
  virtual void RegisterNotify(INotifyElement* element, bool atHead) = 0;
  virtual void UnregisterNotify(INotifyElement* element) = 0;
  virtual bool isRegistered(INotifyElement* element) = 0;
  virtual void NotifyItemsChanged(XUpdator* updator) = 0;
  virtual void NotifyDocumentOpened(XProject* project) = 0;
  virtual void NotifyDocumentClosed(XProject* project) = 0;
  // The first registered find holder; none without one.
  virtual INotifyElement* getFindHolder() const { return nullptr; }
  bool isFindRegister() const { return getFindHolder() != nullptr; }
  // The first registered Find by Photo palette; none without one.
  virtual INotifyElement* getFindByFace() const { return nullptr; }
  bool isFindByFaceRegister() const { return getFindByFace() != nullptr; }
  // Shows or hides the Find by Photo palette, while one is registered.
  void ShowDockableFindByFace(bool show) {
    if (isFindByFaceRegister()) implementShowDockableFindByFace(show);
  }
  virtual int GetSMTPRecipientCount() { return -1; }
  virtual int GetSMTPPortApp() { return -1; }
  virtual bool GetSMTPServerApp(CString&) { return false; }
  virtual bool GetSMTPMailApp(CString&) { return false; }
  virtual bool GetSMTPPwdApp(CString&) { return false; }
  virtual IZTEditor* GetActiveZTEditor() const = 0;
  virtual IZTEditor* ActivateNewZTEditor(IZTEditor* editor) = 0;
  virtual IXTableEditor* GetActiveTableEditor() const = 0;
  virtual IXTableEditor* ActivateNewTableEditor(IXTableEditor* editor) = 0;
  virtual void GetSelectedSubchartIDs(std::vector<int64_t>& ids) { ids.clear(); }
  virtual bool HasSelectedSubcharts();

protected:
  // The program shows or hides its Find by Photo palette; the hub alone has none.
  virtual void implementShowDockableFindByFace(bool /*show*/) {}
};

// The hub of the running application: the current application object when it is one; null otherwise.
XChartApp* AfxGetChartApp();

// Asks the active box or text editor to end; false when it refuses (the caller then does not start
// its operation: saving, printing, exporting, sending).
bool g_fnForceCloseActiveEditor();
// The active editor's CanCloseEditor; true without a hub or an editor.
bool g_fnCanCloseActiveEditor();
void g_fnForceCloseActiveTableEditor();
