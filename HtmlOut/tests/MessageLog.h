#pragma once
// A run that keeps the messages it is given.
#include <stdexcept>
#include <vector>

#include "platform/CString.h"
#include "vlx/IPublishProgress.h"

namespace htmltest {

class CMessageLog : public IGlobalProgress {
public:
  std::vector<CString> texts;
  void Step() override {}
  void SetStepCount(int32_t) override {}
  void SetText(const WCHAR*) override {}
  bool IsCancelled() override { return false; }
  [[noreturn]] void Fail() override { throw std::runtime_error("the run failed"); }
  void AddMessage(const WCHAR* text) override { texts.emplace_back(text); }
};

}  // namespace htmltest
