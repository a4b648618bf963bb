#pragma once
// A tab strip whose tabs the user reorders by dragging, and tears off by dragging one out of it;
// it tells its owner through IDragTabSink.
#include "platform/ui/TabKit.h"

class IDragTabSink {
public:
  // The active tab was dragged out of the strip.
  virtual void StartDragActiveTab(CPoint screenPoint) = 0;
  // Two tabs are about to exchange places.
  virtual void OnTabsSwapping(SECTab& a, SECTab& b) = 0;
  // A swap begins (true) or ends (false).
  virtual void LockTabUpdate(bool lock) = 0;
  // A drag that swapped tabs has ended.
  virtual void OnEndTabsSwapping() = 0;

protected:
  ~IDragTabSink() = default;
};

class CDragTabControl : public SECTabControl {
public:
  void SetDragTabSink(IDragTabSink* sink) { m_pSink = sink; }
  void Initialize(DWORD style) override;
  // The scroll bar's height and one.
  static int GetTabHeight();
  // -1 without tabs.
  int GetActiveTabNum() const { return GetTabCount() ? GetActiveTab() : -1; }
  // The first tab whose rectangle holds the point, or -1.
  int HitTest(CPoint point) const;
  void ActivateTab(int index) override;
  void Clear() { DeleteAllTabs(); }
  // Exchanges the two tabs' captions, data and images and activates b; nothing unless both exist.
  void SwapItemPositions(int a, int b);
  // Drags the tab while the button is down, swapping it with the tabs it passes.
  void StartSwap(int tab);
  virtual bool IsCancelDragWhenOutOfItems() { return false; }

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

  IDragTabSink* m_pSink = nullptr;
  bool m_bSwapped = false;
};
