#include "CPublisherCmdLineInfo.h"

void CPublisherCmdLineInfo::ParseParam(const CString& parameter, bool, bool) { m_params.push_back(parameter); }

void CPublisherCmdLineInfo::ParseCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const bool isSwitch = argv[i][0] == '-' && argv[i][1] != '\0';
    ParseParam(FromUtf8(argv[i] + (isSwitch ? 1 : 0)), isSwitch, i == argc - 1);
  }
}
