// The ZtLiteML source over any file: parsing, validation against the dialect's schema and the
// boxes built into a project. The first byte sets a small import limit.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzFileHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "XmlSource/CXmlSource.h"
#include "ZT5Wizard/CImportManager.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CFuzzFileHost host;
  static const std::string path = "/tmp/zt-xmlsource-fuzz-" + std::to_string(getpid()) + ".xml";
  if (size == 0) return 0;
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  if (!project) return 0;
  XPtr<XChScenario> scenario;
  project->CreateNamedScenario(&scenario, u"", false);
  CImportManager manager(nullptr);
  manager.SetQuietMode(true);
  manager.Create(project.get(), nullptr, false, false, false);
  manager.SetNeedProgress(false);  // no window system here
  if (data[0] & 1) manager.SetImportLimit(data[0] >> 1);
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);
  }
  CXmlSource source(&manager);
  if (source.OpenSourceFile(FromUtf8(path))) source.BuildRecords();
  std::remove(path.c_str());
  return 0;
}
