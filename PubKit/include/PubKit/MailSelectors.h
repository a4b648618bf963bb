#pragma once
// The selectors that offer groups of possible recipients of a mail: the people of every box of
// the project, of an expression group, the boxes of a chart and the chart's orphans. Each holds
// the project object it selects from; without a usable one it answers false.
#include <vector>

#include "PubKit/PubKitApi.h"
#include "platform/CString.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

namespace MailAddress {

enum ESelectorKind : int { skAllRecords = 0, skGroup = 1, skChartBoxes = 2, skChartOrphans = 3 };

class PUBKIT_API IMailSelector : public virtual vlx::XObj {
public:
  virtual int GetSelectorKind() = 0;
  // The text the selector is listed under.
  virtual bool GetSelectorTitle(CString* title) = 0;
  // Appends the persons or boxes it selects.
  virtual bool CollectItems(std::vector<XPtr<vlx::XObj>>* items) = 0;
};

class PUBKIT_API CMailSelector : public IMailSelector, public vlx::CObj {
public:
  explicit CMailSelector(vlx::XObj* source) : m_source(source) {}
  vlx::XObj* GetSource() const { return m_source.get(); }

private:
  XPtr<vlx::XObj> m_source;
};

// The person of every box of the project, once per box.
class PUBKIT_API CTypeSelector : public CMailSelector {
public:
  using CMailSelector::CMailSelector;
  int GetSelectorKind() override { return skAllRecords; }
  bool GetSelectorTitle(CString* title) override;
  bool CollectItems(std::vector<XPtr<vlx::XObj>>* items) override;
};

// The people of the project's boxes that the group takes, each once.
class PUBKIT_API CGroupSelector : public CMailSelector {
public:
  using CMailSelector::CMailSelector;
  int GetSelectorKind() override { return skGroup; }
  bool GetSelectorTitle(CString* title) override;
  bool CollectItems(std::vector<XPtr<vlx::XObj>>* items) override;
};

// A chart's boxes, or with orphans the chart's persons who have no box in it.
class PUBKIT_API CChartSelector : public CMailSelector {
public:
  CChartSelector(vlx::XObj* chart, bool orphans) : CMailSelector(chart), m_orphans(orphans) {}
  int GetSelectorKind() override { return m_orphans ? skChartOrphans : skChartBoxes; }
  bool GetSelectorTitle(CString* title) override;
  bool CollectItems(std::vector<XPtr<vlx::XObj>>* items) override;

private:
  bool m_orphans;
};

}  // namespace MailAddress
