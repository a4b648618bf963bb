#pragma once
// One whole markup read: the style records, the readers of the sections' records by id, and the
// order in which the sections are built into the project.
#include "sections/BoxLayouts.h"
#include "sections/FieldDefs.h"
#include "sections/Hierarchy.h"
#include "sections/People.h"
#include "styles/CStyleReadContext.h"

namespace ZT4 {

class CReadContext : public CStyleReadContext {
public:
  using CStyleReadContext::CStyleReadContext;

  // Reads every section into the project, in the order in which they refer to each other.
  void Build();

  CRecordCache<CFld> fieldDefs;
  CRecordCache<CLbl> layouts;
  CRecordCache<CPrs> people;
  CRecordCache<CPos> positions;
};

}  // namespace ZT4
