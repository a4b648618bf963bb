#pragma once
// The "Sub-chart Arrows" page of the chart sheet: which of the five arrows marks a box that leads
// to another sub-chart, its colours, and the label beside it with the label's font. It works on a
// working copy of the chart record whose fields count only once the user touched them.
#include <array>
#include <memory>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CChartStyle.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CIcon.h"
#include "sheets/CXNewPropSheet.h"

class CColorPicker;

class ZT5WIZARD_API CXSubchartArrowPg : public CXBasePropPage, public IXPropEvent {
public:
  static constexpr UINT IDD = 4893;
  enum : int {
    IDC_ARROWS_GROUP = 4894,
    IDC_ARROW_FIRST = 1269,
    IDC_ICON_FIRST = 1274,
    IDC_USE_BOX_COLORS = 4689,
    IDC_FILL_LABEL = 4737,
    IDC_FILL = 4736,
    IDC_BORDER_LABEL = 4759,
    IDC_BORDER = 4758,
    IDC_SHOW_LABEL = 4780,
    IDC_LABEL_FORMAT = 4739,
    IDC_FONT = 4773,
    IDC_POSITION_LEFT = 4781,
    IDC_POSITION_RIGHT = 4782,
    IDC_WIDTH_MARK = 4653,
  };
  static constexpr int kStyles = 5;
  static constexpr LONG kArrowMembers = 0xF0;
  // The arrow pictures of styles 0 to 4, and the radios' icons.
  static constexpr UINT kBitmapIds[kStyles] = {4934, 4935, 4936, 4937, 4933};
  static constexpr UINT kIconIds[kStyles] = {5432, 5433, 5434, 5435, 5436};
  static constexpr COLORREF kTransparent = 0xDDDDDD;

  explicit CXSubchartArrowPg(XProperty* chart, UINT captionId = 0);
  ~CXSubchartArrowPg() override;

  // The font of the arrows' labels, edited through the page's own font sheet.
  void setTextProperty(XProperty* text);

  EXProperty getXPropId() override { return XP_CHART; }
  EPgType getPgType() override { return epgSubchartArrows; }
  XProperty* getXProperty() override { return m_chart.get(); }
  bool fillApplyList(CStdPropList* list) override;
  bool doApply() override;
  void drawSample(CDC* dc, const CRect& rect) override;
  BOOL OnSetActive() override;
  // The page the sheet opens at fixes the scope once the sheet is set up.
  void onSheetInitialized() override;
  BOOL OnKillActive() override;

  // IXPropEvent: the font sheet's apply.
  bool onApply(CStdPropList* list, EApplyMode mode) override;
  EPropEventType GetType() override { return epgSubchartArrows; }

  const CChartStyle& getWorking() const { return m_work; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnArrow(UINT id);
  void OnUseBoxColors();
  void OnShowLabel();
  void OnLabelFormat();
  void OnPosition(UINT id);
  void OnFont();
  LRESULT OnPickerChanged(WPARAM, LPARAM id);
  DECLARE_MESSAGE_MAP()

private:
  using ChartProp = CPropT<CChartStyle, XP_CHART>;
  // The index of the checked arrow radio; kStyles for none.
  int checkedStyle();
  void enableLabels();
  void enableColours();
  void touchLabel();

  bool m_initialised = false;
  XPtr<XProperty> m_text;
  XPtr<ChartProp> m_chart;
  CChartStyle m_work;
  bool m_written = false;
  std::array<std::unique_ptr<CBitmap>, kStyles> m_bitmaps;
  std::array<HICON, kStyles> m_icons{};
  std::unique_ptr<CColorPicker> m_fill;
  std::unique_ptr<CColorPicker> m_border;
  CStdPropList m_textList;
  int m_useBoxColors = 0;
  int m_showLabel = 0;
  int m_labelFormat = -1;
  int m_position = 0;
};
