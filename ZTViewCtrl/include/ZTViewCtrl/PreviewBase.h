#pragma once
// A file preview window: each file is loaded on a worker thread of its own (below normal
// priority), which hands back a picture; painting shows the picture once the load has finished
// and was not overtaken, else only the background. Bound to the hub, whose abort event stops a
// load that the user has overtaken.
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
  explicit CPreviewBase(XChartApp* app);
  ~CPreviewBase() override;

  void LoadFile(const WCHAR* path) override;
  BOOL SubclassDlgItem(UINT id, CWnd* dialog) override;
  CWnd* GetWnd() override { return this; }
  void Enable(bool enable) override;
  void Abort() override;

  // Waits until no load runs (the window's end does so too).
  void WaitForLoad();
  bool GetInitFinished() const;
  bool GetThreadIsRun() const;
  // The picture of the last finished load; null when there is none.
  const QImage& GetPicture() const { return m_picture; }

protected:
  // On the worker thread: the picture of the file, null for nothing to show.
  virtual QImage LoadFileAction(const CString& path) = 0;
  // Paints the picture into the client rectangle.
  virtual void DrawContent(QPainter& painter, const QRect& client, const QImage& picture) = 0;
  virtual COLORREF GetBackColor() const;
  void ResetInit();
  bool IsAborted() const;
  void SetInitFinished(bool finished);
  void SetThreadIsRun(bool running);
  void Paint(QPainter& painter, const QRect& client);

  XChartApp* m_app;

private:
  void Join();

  mutable std::mutex m_lock;
  std::thread m_worker;
  bool m_finished = false;
  bool m_running = false;
  bool m_enabled = true;
  QImage m_picture;
  // Shared with the worker's last word to the window, which may come after the window is gone.
  std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
};
