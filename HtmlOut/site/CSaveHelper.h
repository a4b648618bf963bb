#pragma once
// The save choice that writes the project file of a site: the project with the first published
// sub-chart on top.
#include <vector>

#include "platform/Types.h"
#include "vlx/XObj.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CSaveHelper : public XSaveChoice {
public:
  // The list must not be empty (std::logic_error).
  CSaveHelper(XProject* project, const std::vector<LONGLONG>& published);

  bool solveErrors(XIterator*) override { return false; }
  // The first published sub-chart; std::logic_error when the project has no such sub-chart.
  vlx::XObj* getTopChoice() override;
  LONG getTopLevel() override { return 0; }
  bool enumChoices(int, XIterator** choices) override;
  bool getObjectChoice(vlx::XObj** object) override { return XNoInterface(object); }
  bool enumFlags(int*) override { return false; }
  bool testChoice(XProject*) override { return true; }

private:
  XPtr<XProject> m_project;
  std::vector<LONGLONG> m_published;
};
