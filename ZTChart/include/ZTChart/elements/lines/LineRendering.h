#pragma once
// What a line drawing call draws, and a scope that sets a graphics' smoothing mode.
#include "ZTChart/ZTChartApi.h"
#include "platform/gdi/Graphics.h"

enum ERender : int {
  erLineAndShadow = 0,
  erShadowOnly = 1,
  erLineOnly = 2,
};

class ZTCHART_API CSmoothingModeGuard {
public:
  CSmoothingModeGuard(Gdiplus::Graphics* g, Gdiplus::SmoothingMode mode) : m_g(g), m_saved(g->GetSmoothingMode()) {
    m_g->SetSmoothingMode(mode);
  }
  ~CSmoothingModeGuard() { m_g->SetSmoothingMode(m_saved); }
  CSmoothingModeGuard(const CSmoothingModeGuard&) = delete;
  CSmoothingModeGuard& operator=(const CSmoothingModeGuard&) = delete;

private:
  Gdiplus::Graphics* m_g;
  Gdiplus::SmoothingMode m_saved;
};
