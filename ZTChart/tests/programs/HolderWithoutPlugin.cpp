// Run from a folder without the publishing data interface's library: the holder stays empty, as
// does a copy of it, and nothing is published.
#include <cstdio>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

int main() {
  CNullHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  if (!project) {
    std::fprintf(stderr, "no project\n");
    return 2;
  }
  CDataInterfaceHolder holder(project.get(), u"out.pdf", nullptr, nullptr, true);
  holder.UpdateInterface();
  const CDataInterfaceHolder copy(holder);
  if (!holder.IsEmpty() || !copy.IsEmpty()) {
    std::fprintf(stderr, "a data interface came without its library\n");
    return 1;
  }
  return 0;
}
