#pragma once
// The Welcome palette: a start page made from the installation's Welcome/Welcome.html (UTF-8),
// with its placeholders filled from the application data and one copy of its example block for
// every example chart of the user's chart folder. The page's "app:" links become the
// application's welcome actions (IAppMiscCallback); other addresses are the view's.
//
// The generated page lies in the user's private folder for shown documents under a fresh,
// unguessable name; it goes with the next page and with the panel. Every text put into the page
// is escaped for HTML.
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "ZTViewCtrl/PaletteManager.h"
#include "platform/ui/Frame.h"
#include "platform/ui/HtmlView.h"

class XChartApp;

class CMyHtmlView : public CHtmlView {
public:
  // The welcome action of an address (0 for none); for 1, the file it names. "app:open" opens
  // the path after its ninth character, every escape decoded as UTF-8 and its letter case kept;
  // the other commands are whole addresses, compared without regard to case.
  static int GetLinkCommand(const CString& address, CString& file);

protected:
  void OnBeforeNavigate2(const CString& address, BOOL* cancel) override;
};

// The template, read through a small buffer: its bytes one by one, with a look ahead that
// refills the buffer as far as a comparison needs.
class CBufferReader {
public:
  explicit CBufferReader(std::istream& input) : m_input(input) {}
  // The next byte, or -1 at the end.
  int Get();
  // True when the next bytes are `text` (ASCII letters compared without regard to case); they
  // are taken then.
  bool TakeNoCase(std::string_view text);

private:
  bool Fill(size_t count);
  std::istream& m_input;
  std::string m_buffer;
  size_t m_pos = 0;
};

class CWelcomePanel : public CFrameWnd, public CZTPalette {
public:
  static constexpr unsigned kPaletteId = 107;
  static constexpr UINT ID_HELP_WELCOME = 33095;

  explicit CWelcomePanel(IPaletteManager* manager);
  ~CWelcomePanel() override;

  bool doCreate(XChartApp* app, CWnd* parent);
  // Makes the page anew and shows it.
  void Activate();
  // The path of the new page; empty when it could not be written.
  CString GetnerateHTML();
  // One copy of the example block per example chart of the chart folder, its placeholders filled.
  void GenerateExamples(const std::string& exampleTemplate, std::ostream& output);
  void Clear();

  // The installation's welcome folder, without a trailing "/".
  static CString GetWelcomeFolder();
  // Where the example charts are looked for; the user's chart folder unless set (tests).
  static void SetChartFolderForTest(const CString& folder);
  // The page made from a template: its placeholders filled, its example block repeated by
  // GenerateExamples. The block is taken whole, of any length.
  void GeneratePage(std::istream& input, std::ostream& output, const std::string& welcomeFolder);

  CMyHtmlView* GetHtmlView() const { return m_pHtmlView.get(); }
  const CString& GetPagePath() const { return m_pagePath; }

  unsigned GetID() override { return kPaletteId; }
  HICON GetIcon() override { return nullptr; }
  CString GetCaption() override;
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return true; }
  void RecalcLayout(BOOL) override {}

protected:
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnHelpWelcome();
  DECLARE_MESSAGE_MAP()

private:
  std::unique_ptr<CMyHtmlView> m_pHtmlView;
  CString m_pagePath;
};
