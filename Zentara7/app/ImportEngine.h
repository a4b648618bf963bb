#pragma once
// The import engine as the command-line runner reaches it: the adapters the wizard library finds
// in the program's folder, and one import without pages through the library's import manager.
#include <vector>

#include "runner/RunnerHost.h"

class CImportEngine : public IRunnerImport {
public:
  std::vector<CRunnerAdapter> LoadAdaptersInfo() override;
  int Import(XZTDbMgr& database, XProject* project, const CRunDescription& description, bool closeOnError,
             CString& outputFile) override;
};
