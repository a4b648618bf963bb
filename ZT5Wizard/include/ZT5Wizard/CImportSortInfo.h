#pragma once
// The order an import gives the records it creates: parameter 1218, one entry per used key (the
// field id as int32, then 1 ascending or 0 descending), kept in an import set-up's store and in
// the project itself so that a refreshed chart sorts the same way again.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/AdvSortInfo.h"

class CDataBuffer;
class IPidMgr;
class XChScenario;

class ZT5WIZARD_API CImportSortInfo : public CAdvSortInfo {
public:
  static constexpr int kPid = 1218;

  CImportSortInfo(XProject* project, ESortPlace place) : CAdvSortInfo(project, place) {}
  explicit CImportSortInfo(const CAdvSortInfo& info) : CAdvSortInfo(info) {}
  CImportSortInfo& operator=(const CAdvSortInfo& info) {
    CAdvSortInfo::operator=(info);
    return *this;
  }

  void SaveInfo(IPidMgr* store) const;
  // False when nothing is stored; the keys are cleared first either way.
  bool LoadInfo(IPidMgr* store);
  void SaveInfo() const;
  bool LoadInfo();
  static void SortFromStoredInfo(XProject* project);

  // The ids of the scenario's offices, stably sorted by these keys: offices that compare equal
  // keep their order.
  std::vector<LONG> SortedOfficeIds(XChScenario* scenario) const;

private:
  void SaveInfo(CDataBuffer& block) const;
  void LoadInfo(CDataBuffer& block);
};
