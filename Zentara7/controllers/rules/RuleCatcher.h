#pragma once
// The chart rules of a chart's hierarchy as condition records: each rule is a named condition
// with one design list, whose group layout holds the rule's chart style, action and levels.
#include "controllers/conditions/CondCatchers.h"

class CGroupLayout;

class CCondRuleCatcher : public CCondBaseCatcher {
public:
  // The group layout of a rule without style or action.
  static constexpr int kNoStyle = 256;

  CCondRuleCatcher(vlx::XObj* project, vlx::XObj* chart);
  bool GetTitle(CString*) override { return false; }
  vlx::XObj* GetOwner() override;
  int GetKind() override { return 0; }
  bool LoadItems(std::list<CCondItem*>* items) override;
  CCondItem* CreateItem(const WCHAR* name) override;
  bool GetClamping(XChClamping** clamping, int index) override;
  CCondFormatSet* CreateFormatSet(const WCHAR* name) override;
  void CreateDefaultDesign(CAutoTempObj*, XChBoxDesign** design) override;
  bool EnumFieldDefs(XIterator** fieldDefs) override;

  // The record's group layout; null for a record without one.
  static CGroupLayout* LayoutOf(CCondItem& record);
  // The most levels any chart of the project has, at least 1.
  int GetLargestLevel();

private:
  XPtr<XChart> m_chart;
};
