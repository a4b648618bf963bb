#pragma once
// A file preview window: each file is loaded on a worker thread of its own (below normal
// priority), which hands back a picture; painting shows the picture once the load has finished
// and was not overtaken, else only the background. Bound to the hub, whose abort event stops a
// load that the user has overtaken.
//
// A name asked for is loaded later, from the event loop (the posted reload 0x0919), so that a
// pointer running over a file list starts one load, not one per file: a new name aborts the load
// under way and is loaded when that ends; the name being loaded asked again only repaints. While
// disabled the preview loads nothing, and enabling it loads the name asked for meanwhile. The
// cursor over the preview is the wait cursor while a load runs.
#include <QImage>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "ZTViewCtrl/IPreview.h"
#include "platform/CString.h"
#include "platform/ui/Wnd.h"

class QPainter;
class QRect;
class XChartApp;

class CPreviewBase : public CWnd, public IPreview {
public:
  static constexpr UINT kFileReloadMessage = 0x0919;

  explicit CPreviewBase(XChartApp* app);
  ~CPreviewBase() override;

  void LoadFile(const WCHAR* path) override;
  BOOL SubclassDlgItem(UINT id, CWnd* dialog) override;
  CWnd* GetWnd() override { return this; }
  void Enable(bool enable) override;
  void Abort() override;
  // Back to a preview that was asked for nothing: enabled, no names, the hub's abort state reset.
  void Reset();

  // Starts a load that is still waiting for the event loop, then waits until no load runs.
  void WaitForLoad();
  // Drops a waiting load, aborts the one under way and waits for its worker (the window's end
  // does so too).
  void StopLoad();
  bool GetInitFinished() const;
  bool GetThreadIsRun() const;
  bool IsReloadPending() const { return m_reloadPending; }
  // The picture of the last finished load; null when there is none or no file is asked for.
  const QImage& GetPicture() const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  // On the worker thread: the picture of the file, null for nothing to show.
  virtual QImage LoadFileAction(const CString& path) = 0;
  // Before each drawing of the content.
  virtual void PrepareDC(QPainter& painter) { (void)painter; }
  // Paints the picture into the client rectangle.
  virtual void DrawContent(QPainter& painter, const QRect& client, const QImage& picture) = 0;
  virtual COLORREF GetBackColor() const;
  void ResetInit();
  bool IsAborted() const;
  void SetInitFinished(bool finished);
  void SetThreadIsRun(bool running);
  void Paint(QPainter& painter, const QRect& client);
  // The posted reload: starts the load of the name to load unless none waits or one runs.
  void OnFileReload();

  XChartApp* m_app;

private:
  void Join();
  void PostReload();
  // On the user-interface thread once a worker has ended.
  void OnLoadEnded();

  mutable std::mutex m_lock;
  std::thread m_worker;
  bool m_finished = true;
  bool m_running = false;
  bool m_enabled = true;
  bool m_empty = true;
  bool m_reloadPending = false;
  // Set when the load under way is aborted: the hub's abort event is taken by the first look at
  // it, which is the loader's.
  std::atomic<bool> m_overtaken = false;
  CString m_toLoad;
  CString m_lastAsked;
  QImage m_picture;
  // Shared with the worker's last word to the window, which may come after the window is gone.
  std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
};
