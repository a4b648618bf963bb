#pragma once
// The chart title, the six header and footer parts, and the element that stands for the chart
// margins in hit testing. A title measures its sub-title's rich text and claims width from the
// chart for it; its drawing comes with the chart's rendering.
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "vlx/XChart.h"
#include "platform/gdi/GdiGeometry.h"
#include "vlx/XPtr.h"

class CZTChart;

class ZTCHART_API CZTTitle : public CZTElement {
public:
  explicit CZTTitle(IElementChart* chart = nullptr, XChSubTitle* subTitle = nullptr)
      : CZTElement(chart), m_pSubTitle(subTitle) {}

  int GetType() const override { return eztTitle; }
  vlx::XObj* GetXObj() const override { return m_pSubTitle.get(); }
  CDRect GetDrawRect() const override { return m_rect; }
  CZTEditor* CreateEditor(IElementView* view) override;
  bool GetEditRect(CDRect& rect) override {
    rect = m_rect;
    return true;
  }
  // The title (0) or the header or footer part (1 to 6) it shows.
  virtual int GetSubTitleType() const { return 0; }
  // On the text rectangle.
  bool PtIn(const CDPoint& point, CViewInfo* view) override;
  // A record of the text.
  CElHitTestInfo* CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* view) override;
  // The master page's text, then the chart's own unless the view shows only the master page.
  void Render(Gdiplus::Graphics* g, CViewInfo* view) const override;
  // The master page's text at a uniform scale, anchored where the part stands on the page.
  void RenderUniformedMP(Gdiplus::Graphics* g, double scale, CViewInfo* view);
  // The chart's part of the previous or next type, from the last part back to the title.
  CZTElement* GetPrevObject() override;
  CZTElement* GetNextObject() override;

  // Measures the sub-title for one layout pass: pass 0 the master-page text, pass 1 the chart's
  // own. left and right carry the widths the row's side parts take; with flag an empty text
  // still measures one line.
  void SetChartInfo(CZTChart* chart, double& left, double& right, bool flag, int pass);
  // The sub-title's text, read with the project showing the master page's values or its own.
  void GetViewString(CString& text, bool masterPage) const;
  // The area of the text: never less than 0.1 high, without the extra 5 % of the height.
  virtual CDRect GetTextRect(bool masterPage) const;

  // A title keeps only the height; headers keep both.
  virtual void SetSize(double /*width*/, double height) { m_dHeight = height; }
  // The master-page rectangle, or the rectangle while that is empty.
  virtual CDRect GetMPRect() const { return m_mpRect.IsRectEmpty() ? m_rect : m_mpRect; }

  XChSubTitle* GetXSubTitle() const { return m_pSubTitle.get(); }
  void SetXSubTitle(XChSubTitle* subTitle) { m_pSubTitle = subTitle; }
  CDRect GetRect() const { return m_rect; }
  void SetRect(const CDRect& rect) { m_rect = rect; }
  CDRect GetHitTestRect() const { return m_hitTestRect; }
  void SetHitTestRect(const CDRect& rect) { m_hitTestRect = rect; }
  void SetMPRect(const CDRect& rect) { m_mpRect = rect; }
  double GetHeight() const { return m_dHeight; }
  // The narrowest width that keeps the text's height, for charts that remove spaces.
  double GetMinWidth() const { return m_dMinWidth; }
  void SetMinWidth(double width) { m_dMinWidth = width; }
  double GetMPHeight() const { return m_dMPHeight; }
  void SetMPHeight(double height) { m_dMPHeight = height; }
  double GetMPWidth() const { return m_dMPWidth; }
  void SetMPWidth(double width) { m_dMPWidth = width; }

protected:
  CDRect m_mpRect;

private:
  // The text's size in screen pixels within the width; false for an empty text.
  bool measure(const class CTextStyle& style, const CString& text, int width, CSize& size) const;
  // The narrowest width in pixels at which the text stays the height.
  int tightWidth(const class CTextStyle& style, const CString& text, int width, int height) const;
  bool isRemoved() const;
  // Draws the text of the master page or the chart into the rectangle.
  void drawText(Gdiplus::Graphics* g, CViewInfo* view, bool masterPage, const CDRect& rect, bool output) const;

  XPtr<XChSubTitle> m_pSubTitle;
  CDRect m_rect;
  CDRect m_hitTestRect;
  double m_dHeight = 0.0;
  double m_dMinWidth = 0.0;
  double m_dMPHeight = 0.0;
  double m_dMPWidth = 0.0;
};

class ZTCHART_API CZTHeader : public CZTTitle {
public:
  using CZTTitle::CZTTitle;

  int GetType() const override { return eztHeader; }
  int GetSubTitleType() const override { return m_iType; }
  void SetSize(double width, double height) override {
    m_dWidth = width;
    CZTTitle::SetSize(width, height);
  }
  CDRect GetMPRect() const override { return m_mpRect; }
  // Never narrower than 0.2, so that an empty part can be clicked.
  CDRect GetTextRect(bool masterPage) const override;
  // The inner edge of a side part is its width handle: the right edge of a left part, the left
  // edge of a right part.
  CElHitTestInfo* CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* view) override;
  double GetWidth() const { return m_dWidth; }
  // 1 to 3 the left, centre and right header, 4 to 6 the footers.
  int GetHFType() const { return m_iType; }
  void SetHFType(int type) { m_iType = type; }

private:
  double m_dWidth = 0.0;
  int m_iType = 1;
};

// The chart margins shown as dotted lines while the user adjusts them.
class ZTCHART_API CZTMargins : public CZTElement {
public:
  using CZTElement::CZTElement;
  int GetType() const override { return eztMargins; }
  void Render(Gdiplus::Graphics* g, CViewInfo* view) const override;
  // On one of the four lines; the view records which margin (8 left, 4 right, 2 top, 6 bottom).
  bool PtIn(const CDPoint& point, CViewInfo* view) override;
};
