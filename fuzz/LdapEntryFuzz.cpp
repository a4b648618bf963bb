// What a directory server sends and what an ".ldap" file holds: any lines of an entry become
// records without a crash, each accepted attribute a field of its own, and any remembered password
// text opens to a password or to nothing.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "LdapSource/CLdapSource.h"
#include "FuzzSupport.h"
#include "FuzzFileHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CImportManager.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

// Settings that accept three attributes and keep repeated values apart.
const std::string& SettingsFile() {
  static const std::string path = [] {
    const std::string file = (std::filesystem::temp_directory_path() / ("ldap-fuzz-" + std::to_string(getpid()) + ".ldap")).string();
    std::ofstream(file) << "[config]\nacceptedfields=dn,cn,mail\nlowercase=mail\n";
    return file;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t first = bytes.find('\n');
  OpenRememberedPassword(FromUtf8(bytes.substr(0, first)));
  static CFuzzFileHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  project->CreateNamedScenario(&scenario, u"", false);
  CImportManager manager(nullptr);
  manager.SetQuietMode(true);
  manager.Create(project.get(), nullptr, false, false, false);
  CIPInfo info;
  manager.GetIPInfo(info);
  info.m_strInputSource = FromUtf8(SettingsFile());
  manager.SetIPInfo(info);
  {
    CLdapSource source(&manager);
    source.ProcessLine(u"dn: cn=first\n");
    for (size_t start = first == std::string::npos ? bytes.size() : first + 1; start < bytes.size();) {
      size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      source.ProcessLine(FromUtf8(bytes.substr(start, end - start + 1)));
      start = end + 1;
    }
  }
  manager.ClearXChart();
  return 0;
}
