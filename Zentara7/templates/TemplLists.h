#pragma once
// The Templates palette's three lists of design templates (Design, Box and Branch, each a folder
// of ".ztxt" files) stacked in a shortcut bar, and the loader that fills them on a worker thread.
//
// The loader reaches the lists only by posted messages: TM_TEMPLATE_ITEM (one item) and
// TM_TEMPLATE_BATCH (a batch that replaces a list's rows; wParam 0 and lParam 0 tell that the scan
// ended). Whatever is posted belongs to the list from then on; a scan that is stopped takes back
// and frees what is still queued, so nothing of it reaches a list.
#include <functional>
#include <memory>
#include <vector>

#include "ZTViewCtrl/XOleDragCtrls.h"
#include "platform/CString.h"
#include "platform/Thread.h"
#include "platform/gdi/CBitmap.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MouseWatch.h"
#include "platform/ui/ShortcutBar.h"

class XChartApp;
class CTmplShortcutBar;
class ITemplateHost;

constexpr UINT TM_TEMPLATE_ITEM = 0x093F, TM_TEMPLATE_BATCH = 0x0915;

// One template file as the loader read it, handed whole to the list window.
struct CTmplItem {
  // The record owns the thumbnail; the info text is the loader's to fill.
  CTmplItem(CBitmap* thumbnail, const CString& path, const CString& name, int index)
      : thumbnail(thumbnail), path(path), name(name), index(index) {}

  std::unique_ptr<CBitmap> thumbnail;
  CString path;
  CString name;  // without folder and extension
  // A text of the file's project information; the list orders by it, case aside, then by path.
  CString infoText;
  // The loader's running number: where the list inserts a new entry.
  int index;
};
using CTemplBatch = std::vector<std::unique_ptr<CTmplItem>>;

class CTmplListCtrl : public CXOleDragListCtrl {
public:
  static constexpr COLORREF kBackground = 0xFFFFFF;

  // An icon-view list of kind 0 (Design), 1 (Box) or 2 (Branch) with thumbnails of the size.
  BOOL CreateList(CTmplShortcutBar* bar, int kind, int width, int height);
  int GetKind() const { return m_kind; }
  CTmplShortcutBar* GetBar() const { return m_bar; }

  // The selected row's template path; empty unless exactly one row is selected.
  CString GetSelectedPath() const;
  CString GetPathOf(int row) const;
  CString GetNameOf(int row) const;
  // Asks, then deletes the selected rows' files; the rows whose file went leave the list. True
  // when any file was deleted.
  bool DeleteSelected();
  // A row for the file made now (found by path, else added) with its thumbnail; -1 when the file
  // gives no template of this list's kind.
  int AddFileInPlace(const CString& path);
  void Clear();

  bool canBeginDrag() override;

  // The row under the mouse (-1 for none), and the parts of a row drawn while it is: its frame
  // and, at its right, the drop-down button that opens the palette's menu for the row.
  int GetHotRow() const { return m_hot; }
  CRect GetFrameRect(int row) const;
  CRect GetButtonRect(int row) const;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  friend class CTmplShortcutBar;
  void AddItem(std::unique_ptr<CTmplItem> item, bool lookUp);
  void FillBatch(std::unique_ptr<CTemplBatch> batch);
  void Sort();
  static int Compare(LPARAM first, LPARAM second, LPARAM list);
  int RowOfParameter(size_t parameter) const;
  void OnMouseMove(CPoint point);
  bool OnLButtonDown(CPoint point);
  bool OnLButtonUp(CPoint point);
  void OnMouseLeave();
  void DrawHotRow(CDC* dc);
  void RedrawRow(int row);

  CTmplShortcutBar* m_bar = nullptr;
  int m_kind = 0;
  int m_width = 0, m_height = 0;
  CImageList m_images;
  std::vector<CString> m_paths, m_names, m_descriptions;
  int m_hot = -1, m_pressed = -1;
  // Whether the pointer of the press in progress is still inside the pressed row's button.
  bool m_pressInside = false;
};

// Refuses every drop on a template list; other data dropped there goes to the application's
// drop test.
class CTemplListDragController : public CDragController {
public:
  using CDragController::CDragController;
  DROPEFFECT doDragEnter(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_NONE; }
  DROPEFFECT doDragOver(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_NONE; }
  BOOL doDrop(COleDataObject*, DROPEFFECT, CPoint) override { return FALSE; }
  DROPEFFECT doDropEx(COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) override { return DROPEFFECT(-1); }
};

class CTmplShortcutBar : public CShortcutBar {
public:
  static constexpr UINT kBarId = 0xE900;
  static constexpr int kCaptions[3] = {534, 532, 533};

  CTmplShortcutBar(XChartApp* app, ITemplateHost* host, CWnd* palette);
  ~CTmplShortcutBar() override;

  // The bar with its three lists under the palette; the list stored last is shown.
  BOOL CreateBar(int width, int height);
  // Keeps the active list for the next start and stops the scan; before the windows go.
  void Close();
  CTmplListCtrl* GetList(int kind) const;
  void ActivateList(int kind);
  CTmplListCtrl* GetActiveList() const;
  // Hands the active list's one selected template to the application with the mode.
  bool Apply(int mode);
  bool CanApply() const;
  bool Delete();
  CWnd* GetPalette() const { return m_palette; }
  XChartApp* GetApp() const { return m_app; }
  ITemplateHost* GetHost() const { return m_host; }

  // The loader: a scan of the template folder into the lists, a new one stopping the last.
  bool StartScan(int width, int height);
  void StopScan();
  bool IsScanning() const { return m_stop != nullptr; }
  // Told when a scan starts or ends.
  std::function<void()> onScanChanged;

  // A file's template kind; -1 for a file that is no template.
  static LONG TemplateKindOf(const class CProjectFileInfo& info);
  // One file's item for a list of the kind, or none (wrong kind or version, unreadable, no
  // thumbnail); under the hub's template-reading lock.
  static std::unique_ptr<CTmplItem> MakeItem(XChartApp* app, const CString& path, int kind, int width, int height,
                                              bool oneAtATime, int& position);

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  struct WorkRecord;
  static DWORD ThreadProc(void* record);
  static void ScanBody(WorkRecord& record);
  // False when the scan was stopped.
  static bool ScanFolder(WorkRecord& record, const CString& folder, CTmplListCtrl* list, bool batch,
                         CString* boxFolder, CString* branchFolder);
  static void FreeQueued(CTmplListCtrl* list);
  // A left press in a list hides the lists' tips until the button is released, so that no tip
  // stands over a drag.
  void OnLeftButton(UINT message, HWND window);

  XChartApp* m_app;
  ITemplateHost* m_host;
  CWnd* m_palette;
  std::unique_ptr<CTmplListCtrl> m_lists[3];
  std::unique_ptr<CEvent> m_stop;
  std::unique_ptr<CThread> m_thread;
  std::unique_ptr<CMouseWatch> m_mouseWatch;
};
