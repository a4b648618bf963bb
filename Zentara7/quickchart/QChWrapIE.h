#pragma once
// An HTML static that shows one of the program's pages in a window of its own, with the sink
// that hears the page's link events for as long as the window lives.
#include <memory>

#include "ZTViewCtrl/IEStatic.h"

class QTextBrowser;
class QWidget;

namespace UIQCPanel {

class CWrapIE : public IIEStaticState {
public:
  // With the fix-up, the resource centre's address takes the place of "<ClickVL>".
  CWrapIE(UINT page, bool fixUp);
  ~CWrapIE() override;
  CWrapIE(const CWrapIE&) = delete;
  CWrapIE& operator=(const CWrapIE&) = delete;

  // Makes the page's window, a visible child of the parent at (0, 0, 100, 100), and loads the
  // page into it; false without a parent window.
  bool CreateStatic(CWnd* parent);
  // Null before creation and once the window is gone.
  QWidget* Window() const;
  QTextBrowser* Browser();
  CIEStatic& Static() { return m_static; }
  void OnDocumentReady(QTextDocument* document) override;

  // The static's loader (the program's HTML resource of the number) and fix-up.
  static bool LoadPage(CString* html, unsigned page);
  static bool FixUpPage(CString* html, unsigned fixUp);

protected:
  virtual void OnLoaded() = 0;
  // The first sink that connects hears the page until its window goes; others are dropped.
  bool ConnectSink(std::unique_ptr<CIECmd> sink);
  bool HasSink() const { return m_sink != nullptr; }
  // The window goes before the sink its events reach, so owners call this first when they go.
  void DestroyStatic();

private:
  CIEStatic m_static;
  std::unique_ptr<CIECmd> m_sink;
};

}  // namespace UIQCPanel
