// Blocks of older reports come from old project files: reading one stays inside the block, and a
// damaged record costs only itself.
#include <cstdint>

#include "FuzzFileHost.h"
#include "FuzzSupport.h"
#include "ZTChart/text/OlderReports.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CFuzzFileHost host;
  XPtr<XProject> project;
  if (XCreateProject(&project, &host, false, nullptr) != 0 || !project) return 0;
  project->BeginUpdate(0, 0, false);
  for (LONG id : {10, 11}) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, id);
  }
  XVariant block;
  block.SetBytes(static_cast<DWORD>(size), data);
  ConvertOlderReports(project.get(), block);
  project->EndUpdate(0, false);
  return 0;
}
