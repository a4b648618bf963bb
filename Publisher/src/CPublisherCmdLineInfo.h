#pragma once
// The command line of a run: every parameter in order, a switch ("-q") without its "-". Paths
// begin with "/" here, so "/" marks no switch.
#include <vector>

#include "platform/CString.h"
#include "platform/ui/CommandLineInfo.h"

class CPublisherCmdLineInfo : public CCommandLineInfo {
public:
  void ParseParam(const CString& parameter, bool isSwitch, bool isLast);
  // Hands each argument after the program's name to ParseParam.
  void ParseCommandLine(int argc, const char* const* argv);

  std::vector<CString> m_params;
};
