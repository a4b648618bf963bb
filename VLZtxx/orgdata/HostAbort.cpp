#include "orgdata/HostAbort.h"

#include "vlx/XBacking.h"
#include "vlx/XIFHolder.h"
#include "vlx/XProject.h"

namespace vlx {

bool ReaderAborted(XProject* project) {
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  XBacking* backing = host ? host->getBacking() : nullptr;
  return backing && backing->IsReaderAborted();
}

}  // namespace vlx
