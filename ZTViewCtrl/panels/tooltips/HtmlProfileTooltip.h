#pragma once
// The profile tooltip of an HTML profile: the profile's page filled with the hovered box's values,
// in an HTML view inside the bubble, which takes the page's laid-out size. The view reads a page
// only when the address changes; another box writes the kept pieces again with its values.
#include <memory>

#include "panels/html/HtmlProfileCtl.h"
#include "panels/tooltips/ProfileTooltip.h"

class CHtmlProfileToolTip;

class CHtmlToolTipCtrl : public CHtmlProfileCtl {
public:
  CHtmlToolTipCtrl(CHtmlProfileToolTip& owner, XProject* project);
  // Asks for the profile's page when its address differs from the last one; true when it did.
  virtual bool ShowProfile(XChProfile* profile);
  const CString& GetAddress() const { return m_address; }

protected:
  // Parses the page and writes it for the renderer's box; the keyboard stays where it is.
  void OnNavigateComplete2(const CString& address) override;

private:
  CHtmlProfileToolTip& m_owner;
  CString m_address;
};

class CHtmlProfileToolTip : public CProfileTooltip {
public:
  static constexpr UINT kViewId = 0xE900;

  CHtmlProfileToolTip();
  ~CHtmlProfileToolTip() override;

  bool InitTooltip(CWnd* window) override;
  void OnHideTooltip() override;
  void SetProfile(XChProfile* profile) override;
  void SetBox(CZTBox* box) override;
  void SetXProject(XProject* project) override;
  void renderContent(const CRect& rect) override;
  void getContentSize(CSize& size) override;
  CSize GetTooltipOffset() const override;
  // The hidden view inside the parent; true when there is one, or nothing to make it for yet.
  virtual bool CreateHtmlView(CWnd* parent, bool initialUpdate);

  CHtmlToolTipCtrl* GetHtmlView() const { return m_view.get(); }

private:
  std::unique_ptr<CHtmlToolTipCtrl> m_view;
  CSize m_size;
};
