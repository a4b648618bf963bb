#pragma once
// The tool of kind 5, current while a key of a legend is the active element: a click picks
// another key of the same legend, a further click on the picked key's text edits it, a double
// click formats the key, and a click elsewhere leaves the tool. Leaving selects the legend again.
#include "controllers/SelController.h"

class CHitTestInfo;

class CLegendItmController : public CSelController {
public:
  static constexpr int kKind = 5;
  // "Legen controller context": Format Key and Clear.
  static constexpr UINT kContextMenu = 760;
  static constexpr UINT kFormatKeyCommand = 33187;

  int GetControllerKind() const override { return kKind; }
  UINT GetContextMenuId() const override { return kContextMenu; }
  bool OnSetCursor(CWnd* window, UINT hitTest) override;
  void OnDeactivate(int nextKind) override;
  // Whether the hit is on the active key.
  bool IsActiveKeyHit(const CHitTestInfo& hit) const;

  // The property agent: nothing while the chart is locked; a change keeps the key selected.
  bool setXProp(XProperty* property, LONG mask) override;
  void getPropsDescription(CString& title) override { title = u"Legend controller"; }
  void GetProps(LONG mode, IXPropAnalyzer* receiver, IXPropSelector* selector) override;

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  enum : int { kHitText = 1, kHitKey = 2, kPickedOther = 16 };
  // What a press hit: 0 no legend, else kHitText or kHitKey, with kPickedOther when it made
  // another key of the legend active. A press on no key of this legend leaves the tool.
  int HitLegend(CPoint point);

  bool m_reselect = true;
};
