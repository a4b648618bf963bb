#pragma once
// The print preview of a view that lays out its own pages (a panel's grid or tree), over the main
// window: while it shows, the window's view and title give way to it, and closing it gives them back.
#include <memory>

#include "platform/Types.h"

class CView;
class CWnd;
class CZTPreviewDialogBar;
class CZTPrintPreview;
class IPreviewPages;

class CPagesPreview {
public:
  CPagesPreview();
  ~CPagesPreview();
  CPagesPreview(const CPagesPreview&) = delete;
  CPagesPreview& operator=(const CPagesPreview&) = delete;

  // Shows the pages over the frame; false, after the framework's failure message, when it cannot.
  bool Open(CWnd* frame, IPreviewPages* pages);
  // Nothing when it is not open.
  void Close();
  CZTPrintPreview* Get() const { return m_preview.get(); }

private:
  std::unique_ptr<CZTPrintPreview> m_preview;
  std::unique_ptr<CZTPreviewDialogBar> m_bar;
  CWnd* m_frame = nullptr;
  CView* m_activeView = nullptr;
  CString m_frameTitle;
};
