#pragma once
// The main frame's menu drawing with the chart-style pictures: the items of the Chart Styles
// sub-menu are drawn by the chart-style helper, four columns of twelve read down each column;
// every other item as the library's menu feature draws it.
#include <array>
#include <memory>

#include "Widgetry/ChartStyleHelper.h"
#include "ZTViewCtrl/MenuBarFeature.h"

class CMyMBFeature : public CZTMenuBarFeature, public IChrtStFontCallBack {
public:
  // The chart-style commands: branch styles from the first, assistant styles, then the special items.
  static constexpr UINT kFirstStyle = 600, kFirstAssistantStyle = 622, kFirstSpecialStyle = 630, kLastStyle = 637;
  static constexpr int kRowsPerColumn = 12;

  CMyMBFeature();
  ~CMyMBFeature() override;

  CFont* getMenuFont() override { return &GetMenuFont(false); }
  CFont* getMenuDefaultFont() override { return &GetMenuFont(true); }

  // The Chart Styles sub-menu (kept by the caller): its items become owner-drawn, in columns.
  void SetChartStylesMenu(CMenu* menu);
  CMenu* GetChartStylesMenu() const { return m_pChartStyles; }
  // The status text of a chart-style item; empty when the helper names no style for it.
  CString GetStatusText(UINT id) const;
  // The style a chart-style command applies; false when the command is none of the helper's.
  bool GetItemArrangement(UINT id, int& style) const;
  // The active chart view's selection style, branch layout and assistant layout; -1 when unknown.
  using Arrangement = std::array<int, 3>;
  void SetCurrentArrangement(const Arrangement& arrangement) { m_arrangement = arrangement; }
  const Arrangement& GetCurrentArrangement() const { return m_arrangement; }

  BOOL OnDrawItem(int controlId, DRAWITEMSTRUCT* item) override;
  void OnMeasureItem(MEASUREITEMSTRUCT* item) override;

private:
  std::unique_ptr<IChartStyleHelper> m_pHelper;
  CMenu* m_pChartStyles = nullptr;
  Arrangement m_arrangement{-1, -1, -1};
};
