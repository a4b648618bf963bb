#include "ZTChart/elements/chart/CZTPrintElem.h"

#include <algorithm>

#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "platform/gdi/Graphics.h"

CZTPrintElem::CZTPrintElem(const CDRect* publishRect) {
  if (publishRect) m_publishRect = *publishRect;
}

CZTPrintElem::CZTPrintElem(const CZTPrintElem& other)
    : CZTElement(other),
      m_iPageCount(other.m_iPageCount),
      m_holder(other.m_holder),
      m_pPrintInfo(other.m_pPrintInfo ? std::make_unique<CZTPrintInfo>(*other.m_pPrintInfo) : nullptr),
      m_publishRect(other.m_publishRect),
      m_bands(other.m_bands) {}

CZTPrintElem& CZTPrintElem::operator=(const CZTPrintElem& other) {
  if (this == &other) return *this;
  CZTElement::operator=(other);
  m_iPageCount = other.m_iPageCount;
  m_holder = other.m_holder;
  m_pPrintInfo = other.m_pPrintInfo ? std::make_unique<CZTPrintInfo>(*other.m_pPrintInfo) : nullptr;
  m_publishRect = other.m_publishRect;
  m_bands = other.m_bands;
  return *this;
}

CZTPrintElem::~CZTPrintElem() = default;

CDRect CZTPrintElem::GetPublishRect() {
  if (m_publishRect) return *m_publishRect;
  const CZTPrintInfo* info = GetZTPrintInfo(false);
  if (!info) return {};
  const CDRect& m = info->margins;
  const CDPoint at(std::max(0.0, m.left - info->printerMargins.left), std::max(0.0, m.top - info->printerMargins.top));
  return CDRect(at, CDSize(info->paperWidth - m.left - m.right, info->paperHeight - m.top - m.bottom));
}

void CZTPrintElem::InitGraphics(Gdiplus::Graphics& g, CDC*, CViewInfo* vi) {
  g.SetPageUnit(Gdiplus::UnitInch);
  g.SetSmoothingMode(CZTChart::m_defaultSmoothingMode);
  if (!(vi && vi->GetPrintInfo())) GetZTPrintInfo(false);
}

CZTPrintInfo* CZTPrintElem::GetZTPrintInfo(bool reload) {
  if (reload) FreeZTPrintInfo();
  if (!m_pPrintInfo) {
    // What a job without publishing data gives: one published page on no paper.
    m_pPrintInfo = std::make_unique<CZTPrintInfo>();
    m_pPrintInfo->printMode = CZTPrintInfo::kPublishedPage;
  }
  return m_pPrintInfo.get();
}
