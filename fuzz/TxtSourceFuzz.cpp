// The delimited-text source over any file: decoding, qualifier and delimiter recognition, the
// records written into a project and the header row. The first byte picks the delimiter settings.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "TxtSource/CTxtSource.h"
#include "FuzzFileHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CImportManager.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CFuzzFileHost host;
  static const std::string path = "/tmp/zt-txtsource-fuzz-" + std::to_string(getpid()) + ".txt";
  if (size == 0) return 0;
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  if (!project) return 0;
  XPtr<XChScenario> scenario;
  project->CreateNamedScenario(&scenario, u"", false);
  CImportManager manager(nullptr);
  manager.SetQuietMode(true);
  manager.Create(project.get(), nullptr, false, false, false);
  const uint8_t settings = data[0];
  manager.PutParamValueW(1005, settings & 1 ? u"1" : u"0", -1);
  manager.PutParamValueW(1006, settings & 2 ? u";" : u",", -1);
  manager.PutParamValueW(1008, settings & 4 ? u"1" : u"0", -1);
  manager.PutParamValueW(1012, settings & 8 ? u"" : u"\\", -1);
  if (settings & 16) manager.SetImportLimit(5);
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);
  }
  CTxtSource source(&manager);
  if (source.Open(FromUtf8(path)) && source.Import(false) == 1) source.ApplyHeaderRow();
  std::remove(path.c_str());
  return 0;
}
