#pragma once
// Turns the import project's flat records into the position tree of a fresh chart: each record
// goes under the record whose Position value its Reports To value names, siblings in the import's
// sort order, the top of the chart marked; then the user's stored corrections are applied again.
// Deep chains and large fans are built without recursion.
#include "ZT5Wizard/ZT5WizardApi.h"

class CHierarchyChanges;
class CImportManager;

class ZT5WIZARD_API CBuildSubChartImpl {
public:
  CBuildSubChartImpl(CImportManager* manager, CHierarchyChanges* changes) : m_manager(manager), m_changes(changes) {}
  void BuildSubChart();

private:
  CImportManager* m_manager;
  CHierarchyChanges* m_changes;
};
