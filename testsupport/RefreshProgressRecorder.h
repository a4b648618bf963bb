#pragma once
// The main program's refresh progress display, recorded: each call the refresh singleton makes
// becomes one text. Installed for as long as the recorder lives, with the display running.
#include <string>
#include <vector>

#include "ZT5Wizard/CRPSingleton.h"
#include "platform/CString.h"

class CRefreshProgressRecorder : public IRefreshProgressCtrl {
public:
  CRefreshProgressRecorder() {
    CRPSingleton::instance().SetIRefreshProgressCtrl(this);
    CRPSingleton::instance().SetAvailable(true);
  }
  ~CRefreshProgressRecorder() {
    CRPSingleton::instance().SetIRefreshProgressCtrl(nullptr);
    CRPSingleton::instance().SetAvailable(false);
    CRPSingleton::instance().Reset();
  }
  CRefreshProgressRecorder(const CRefreshProgressRecorder&) = delete;
  CRefreshProgressRecorder& operator=(const CRefreshProgressRecorder&) = delete;

  void StartTask(const CString& text, bool indefinite) override {
    calls.push_back("start '" + ToUtf8(text.str()) + (indefinite ? "' indefinite" : "'"));
  }
  void SetStepCount(int count) override { calls.push_back("steps " + std::to_string(count)); }
  void ShowCount(int count) override { calls.push_back("count " + std::to_string(count)); }
  void StepOne() override { calls.push_back("step"); }

  std::vector<std::string> calls;
};
