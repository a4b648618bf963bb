#pragma once
// Small reads of the data model that the merge's parts share.
#include "vlx/XChPosition.h"
#include "vlx/XIFHolder.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace MergeCharts {

constexpr DWORD kCloneFlag = 0x4;
constexpr LONG kCalculatedFieldKind = 3;
constexpr LONG kGroupBoxKind = 1, kCoManagerKind = 2, kAssistantKind = 3;

// A clone stands for another box and takes no part in the pairing.
inline bool IsCloneBox(XChPosition* position) { return (position->GetFlags(0) & kCloneFlag) != 0; }

inline XLocaleInfo* ProjectLocale(XProject* project) {
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  return host ? host->getLocaleInfo() : nullptr;
}

// The person a box shows through its office; null for none.
inline XPtr<XChPerson> PersonShownIn(XChPosition* position) {
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (position && position->GetOffice(&office) && office) office->GetPerson(&person);
  return person;
}

}  // namespace MergeCharts
