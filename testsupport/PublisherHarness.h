#pragma once
// A publisher driven in the test's own process as the Publisher program drives one: taken from
// the plug-in folder by its marker and its two exports, then given its parts in page order from
// the data interface, told the run is silent and released. The run's global progress records the
// step count and the messages, which the test publishers use to tell of each call.
#include <stdexcept>
#include <string>
#include <vector>

#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "platform/ModuleDescription.h"
#include "platform/ModuleLibrary.h"
#include "vlx/IPublishProgress.h"
#include "vlx/IZTPubDataInterface.h"
#include "vlx/IZTPublishInterface.h"

namespace pubtest {

class CRecordingProgress final : public IGlobalProgress {
public:
  void Step() override { ++steps; }
  void SetStepCount(int32_t count) override { stepCount = count; }
  void SetText(const WCHAR*) override {}
  bool IsCancelled() override { return false; }
  [[noreturn]] void Fail() override { throw std::runtime_error("failed"); }
  void AddMessage(const WCHAR* text) override { messages.push_back(ToUtf8(std::u16string_view(text ? text : u""))); }

  int32_t stepCount = -1;
  int steps = 0;
  std::vector<std::string> messages;
};

constexpr char kPublisherMarker[] = "Zentara 7 Publisher";

// The publisher of the library in the plug-in folder; null, with the library left unloaded,
// when it is no publisher.
inline IZTPublishInterface* CreatePublisher(const char* fileName, CDataInterfaceHolder& holder, void*& library) {
  library = LoadModuleLibraryAt(GetModuleFolder() + "/" + fileName, kPublisherMarker);
  auto info = reinterpret_cast<PublisherInfoFn>(GetModuleSymbol(library, "PublisherInfo"));
  auto create = reinterpret_cast<CreateInterfaceFn>(GetModuleSymbol(library, "CreateInterface"));
  CPublisherInfoEx record;
  return info && create && info(&record) >= 0 ? create(&holder) : nullptr;
}

// The host's part of a run: the step count handed to the global progress, the page items in
// page order, the sub-charts through the data interface.
inline void RunPublisher(CDataInterfaceHolder& holder, IZTPublishInterface* publisher) {
  if (IGlobalProgress* progress = holder->GetGlobalProgress()) progress->SetStepCount(holder->GetStepCount());
  int codes[4], count = 0;
  holder->GetSteps(codes, count);
  for (int i = 0; i < count; ++i) {
    switch (codes[i]) {
      case kItemCover: publisher->AddCoverPage(); break;
      case kItemIndex: publisher->AddIndex(); break;
      case kItemContents: publisher->AddContents(); break;
      case kItemCharts: holder->EnumerateSubcharts(publisher, holder->GetGlobalProgress()); break;
    }
  }
  publisher->SetOption(0);
  publisher->Release(true);
}

}  // namespace pubtest
