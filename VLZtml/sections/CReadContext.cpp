#include "sections/CReadContext.h"

#include "sections/AuxLines.h"
#include "sections/FreeObjects.h"
#include "sections/Parameters.h"
#include "sections/Titles.h"

namespace ZT4 {

void CReadContext::Build() {
  PrepareTarget();
  ReadStyles();
  ReadFieldDefs(*this);
  ReadBoxLayouts(*this);
  ReadTitles(*this);
  ReadPeople(*this);
  ReadHierarchy(*this);
  ReadFreeObjects(*this);
  ReadAuxLines(*this);
  ReadParameters(*this);
}

}  // namespace ZT4
