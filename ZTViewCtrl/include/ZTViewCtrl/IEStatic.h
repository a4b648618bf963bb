#pragma once
// A static control that shows a page of HTML: either a page of the library's resources with
// placeholders that the owner fills, or, in a browser area laid over the static, the page that
// the owner's two callbacks make (the first writes it, the second may change it). Links open
// with the desktop's program; pages run no scripts and load nothing themselves.
#include <functional>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/ResModule.h"
#include "platform/ui/CmdTarget.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/Wnd.h"

class CDialog;
class QTextBrowser;
class QTextDocument;

// Told of every page the browser static completed once its own page is in.
class IIEStaticState {
public:
  virtual ~IIEStaticState() = default;
  virtual void OnDocumentReady(QTextDocument* document) = 0;
};

// The browser area of a browser static; a blank page is pending until it completed.
class CStaticBrowser : public CWnd {
public:
  using CWnd::Create;
  BOOL Create(CWnd* parent, const RECT& rect, UINT id);
  QTextBrowser* Browser() const;
  bool m_bBlankPending = false;
};

// An event of the page: the link it concerns and the answer that cancels the browser's own
// handling (a 16-bit 0).
struct IHTMLEventObj {
  CString href;
  bool returnValueSet = false;
  short returnValue = -1;
};

// Hears a browser's page events: clicks on links, the pointer entering and leaving them; the
// page's own context menu and text selection are switched off.
class CIECmd : public CCmdTarget {
public:
  virtual void OnContext(IHTMLEventObj* event);
  virtual void OnSelStart(IHTMLEventObj* event);
  virtual void OnMouseOver(IHTMLEventObj*) {}
  virtual void OnMouseLeave(IHTMLEventObj*) {}
  virtual void OnClick(IHTMLEventObj*) {}
  // Attaches to the browser's events for as long as the browser lives; false without one.
  virtual bool SetCommandObject(QTextBrowser* source);
};

// Opens the address in the desktop's web browser; null does nothing.
void g_fnNewIEInstance(const WCHAR* address);

class CIEStatic : public CWnd {
public:
  // Gives the page text of a resource number; false when there is none.
  using LoadPage = std::function<bool(UINT resourceId, CString& page)>;
  // Replaces the placeholders of the page; false when a value is missing (the page stays empty).
  using FillPage = std::function<bool(CString& page, void* user)>;

  // Writes the page or changes it, with the caller's data; false: no page.
  using HtmlCallback = bool (*)(CString* html, unsigned data);

  CIEStatic(LoadPage load, UINT resourceId, FillPage fill, void* user);
  // A browser static; the state object (not owned, may be null) hears of the completed pages.
  CIEStatic(HtmlCallback getHtml, unsigned getHtmlData, HtmlCallback htmlParser, unsigned htmlParserData,
            IIEStaticState* state);
  ~CIEStatic() override;
  // Takes the place of the dialog's control and shows the filled page.
  BOOL SubclassDlgItem(int id, CDialog* dialog);
  // Takes over a static window made by the caller (a label), as SubclassDlgItem does.
  BOOL SubclassWindow(HWND label);
  // The page as shown; empty when it could not be loaded or filled.
  const CString& GetPage() const { return m_page; }

  void SetGetHtmlData(HtmlCallback getHtml, unsigned data) { m_getHtml = getHtml, m_getHtmlData = data; }
  void SetHtmlParserData(HtmlCallback parser, unsigned data) { m_parser = parser, m_parserData = data; }
  // Makes the browser area when needed and loads the blank page; the callbacks' page follows
  // when it completed.
  void ReInitIE();
  // A page or frame of the browser completed (source: the browser's document, or a frame's).
  void OnDocumentComplete(const void* source, const CString& url);
  // Null without a browser.
  QTextDocument* GetHtmlDocument() const;
  CStaticBrowser& GetBrowser() { return m_browser; }
  // The page laid out at the width: its height; -1 without a page.
  int GetHeightByWidth(int width);
  // The page's width at the height, at most 100; -1 without a page.
  int GetWidthByHeight(int height);
  int GetIEWidth();
  // The page's height at the browser area's width.
  int GetIEHeight();
  // Pages run no scripts: always false.
  bool CallScriptFunction(const CString& name, const std::vector<CString>* args, CString* result);
  // The text last loaded as the page, with its byte-order mark, as UTF-16.
  const std::vector<char16_t>& GetLoadedPage() const { return m_loaded; }

private:
  class CEvents;
  CRect BrowserRect() const;

  LoadPage m_load;
  UINT m_resourceId = 0;
  FillPage m_fill;
  void* m_user = nullptr;
  CString m_page;

  HtmlCallback m_getHtml = nullptr, m_parser = nullptr;
  unsigned m_getHtmlData = 0, m_parserData = 0;
  IIEStaticState* m_state = nullptr;
  bool m_browserMode = false;
  CStaticBrowser m_browser;
  std::vector<char16_t> m_loaded;
  std::unique_ptr<QObject> m_events;
};

// The page of an HTML resource of the module, read as ANSI text; false without one.
bool LoadHtmlResource(HINSTANCE module, UINT id, CString& page);
