#pragma once
// The preview call-back the chart view hands its chart sheet: it keeps the formatted object alive
// while the sheet runs and needs nothing done around the sheet's applies.
#include "sheets/PropHelpers.h"
#include "vlx/XPtr.h"

class CXPropPreview : public IPropPreview {
public:
  explicit CXPropPreview(vlx::XObj* object) : m_object(object) {}
  void beforeApply(int) override {}
  void afterApply() override {}

private:
  XPtr<vlx::XObj> m_object;
};
