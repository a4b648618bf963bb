#pragma once
// An analyzer that gathers every property handed to it into one property list.
#include "vlx/XData.h"
#include "vlx/XPropAgent.h"

class CListPropAnalyzer : public IXPropAnalyzer {
public:
  explicit CListPropAnalyzer(CStdPropList& list) : m_list(list) {}
  void prepareAnalyzer() override {}
  bool analyze(XProperty* property) override {
    m_list.Add(property);
    return true;
  }

private:
  CStdPropList& m_list;
};
