#pragma once
// The publishers found beside the program. A record is kept for every library that carries the
// publisher marker, passes the loader's checks and exports PublisherInfo and CreateInterface;
// libraries once accepted stay loaded for the rest of the process.
#include <memory>
#include <string>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "vlx/IZTPublishInterface.h"

class ZT5WIZARD_API CPublisherInfoList {
public:
  static constexpr const char* kMarker = "Zentara 7 Publisher";

  // Rebuilds the list from the "*.so" files of the folder in file-name order, the last one read
  // at the head, so that of two publishers for one target the later name wins. False, with the
  // list empty, when the folder cannot be read.
  bool Load(const std::string& folder);
  void RemoveAll() { m_records.clear(); }
  int GetCount() const { return static_cast<int>(m_records.size()); }
  const CPublisherInfoEx& GetAt(int index) const { return *m_records.at(static_cast<size_t>(index)); }
  // The first record in list order that serves the target; null when none does.
  const CPublisherInfoEx* FindTarget(int32_t target) const;

private:
  std::vector<std::unique_ptr<CPublisherInfoEx>> m_records;
};
