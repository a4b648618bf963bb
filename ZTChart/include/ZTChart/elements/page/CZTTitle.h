#pragma once
// The chart title, the six header and footer parts, and the element that stands for the chart
// margins in hit testing. Their measuring and drawing come with the titles and headers.
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "vlx/XChart.h"


class ZTCHART_API CZTTitle : public CZTElement {
public:
  explicit CZTTitle(CZTChart* chart = nullptr, XChSubTitle* subTitle = nullptr)
      : CZTElement(chart), m_pSubTitle(subTitle) {}

  int GetType() const override { return eztTitle; }
  vlx::XObj* GetXObj() const override { return m_pSubTitle; }
  CDRect GetDrawRect() const override { return m_rect; }
  bool GetEditRect(CDRect& rect) override {
    rect = m_rect;
    return true;
  }

  // A title keeps only the height; headers keep both.
  virtual void SetSize(double /*width*/, double height) { m_dHeight = height; }
  // The master-page rectangle, or the rectangle while that is empty.
  virtual CDRect GetMPRect() const { return m_mpRect.IsRectEmpty() ? m_rect : m_mpRect; }

  XChSubTitle* GetXSubTitle() const { return m_pSubTitle; }
  void SetXSubTitle(XChSubTitle* subTitle) { m_pSubTitle = subTitle; }
  CDRect GetRect() const { return m_rect; }
  void SetRect(const CDRect& rect) { m_rect = rect; }
  CDRect GetHitTestRect() const { return m_hitTestRect; }
  void SetHitTestRect(const CDRect& rect) { m_hitTestRect = rect; }
  void SetMPRect(const CDRect& rect) { m_mpRect = rect; }
  double GetHeight() const { return m_dHeight; }
  double GetMinWidth() const { return m_dMinWidth; }
  void SetMinWidth(double width) { m_dMinWidth = width; }
  double GetMPHeight() const { return m_dMPHeight; }
  void SetMPHeight(double height) { m_dMPHeight = height; }
  double GetMPWidth() const { return m_dMPWidth; }
  void SetMPWidth(double width) { m_dMPWidth = width; }

protected:
  CDRect m_mpRect;

private:
  XChSubTitle* m_pSubTitle;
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
  void SetSize(double width, double height) override {
    m_dWidth = width;
    CZTTitle::SetSize(width, height);
  }
  CDRect GetMPRect() const override { return m_mpRect; }
  double GetWidth() const { return m_dWidth; }

private:
  double m_dWidth = 0.0;
};

class ZTCHART_API CZTMargins : public CZTElement {
public:
  using CZTElement::CZTElement;
  int GetType() const override { return eztMargins; }
};
