#pragma once
// The Design section: a page of text whose three linked words open the template palette's
// lists, laid over the section's client area in a window of its own.
#include "quickchart/QChSections.h"
#include "quickchart/QChWrapIE.h"

namespace UIQCPanel {

class CQChTemplLayout;

// Design links by index; 0 is the page itself.
enum : int { QCT_PAGE = 0, QCT_CHART = 1, QCT_BOXES = 2, QCT_BRANCH = 3, QCT_LINKS = 4 };

// Hears the Design page: the pointer entering a link or the page, leaving it, a click.
class CTemplateSink : public CIECmd {
public:
  explicit CTemplateSink(CQChTemplLayout* section) : m_section(section) {}
  ~CTemplateSink() override;
  // Also hears the pointer entering the page.
  bool SetCommandObject(QTextBrowser* source) override;
  void OnMouseOver(IHTMLEventObj* event) override;
  void OnMouseLeave(IHTMLEventObj* event) override;
  void OnClick(IHTMLEventObj* event) override;
  // The link of an address of the page; 0 for any other.
  static int LinkIndexOf(const CString& href);
  int LinkIndex() const { return m_link; }

private:
  CQChTemplLayout* m_section;
  int m_link = QCT_PAGE;
  std::unique_ptr<QObject> m_enter;
};

class CQChTemplLayout : public CQChLayout, public CWrapIE {
public:
  static constexpr UINT kPage = 788;
  using LinkHandler = void (*)(CQChTemplLayout* section, int link);

  explicit CQChTemplLayout(IQChBoxManager* manager);
  ~CQChTemplLayout() override;
  // Makes the page's window in the host window; without a host window the section has no page.
  bool CreatePage(CWnd* host);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Only the caption: the page fills the rest.
  void Arrange(RECT* rect, WPARAM flags) override;
  // Also moves the page over the client area, showing only what of it is visible.
  bool Place(const RECT* rect, RECT* out, bool notify) override;
  UINT GetKind() const override { return 0x502; }

  void SetLinkHandler(int link, LinkHandler handler);
  // The links the loaded page has.
  bool HasLink(int link) const { return link > 0 && link < QCT_LINKS && m_found[link]; }
  void OnLinkEnter(int link);
  void OnLinkLeave();
  void OnLinkClick(int link);

protected:
  void OnLoaded() override;

private:
  void PlacePage();
  LinkHandler m_handlers[QCT_LINKS] = {};
  bool m_found[QCT_LINKS] = {};
};

}  // namespace UIQCPanel
