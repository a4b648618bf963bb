#include "SysInfoReport.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gnu/libc-version.h>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unicode/locid.h>
#include <unicode/uversion.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "OdbcProbe.h"
#include "SysInfoResources.h"
#include "platform/ModuleLibrary.h"
#include "platform/Process.h"
#include "platform/UserFolders.h"

namespace {

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

struct DesktopEntry {
  std::string path, name;
};

// The desktop entry of an id ("firefox-esr.desktop") in the data folders, in their order.
DesktopEntry FindEntry(const std::string& id) {
  if (id.empty() || id.find('/') != std::string::npos || id.front() == '.') return {};
  std::vector<std::string> folders;
  const char* home = std::getenv("XDG_DATA_HOME");
  const char* user = std::getenv("HOME");
  folders.push_back(home && *home ? home : std::string(user ? user : "") + "/.local/share");
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::stringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
  for (std::string folder; std::getline(list, folder, ':');)
    if (!folder.empty()) folders.push_back(folder);
  for (const std::string& folder : folders) {
    const std::string path = folder + "/applications/" + id;
    std::ifstream file(path);
    bool main = false;
    for (std::string line; file && std::getline(file, line);) {
      if (!line.empty() && line.front() == '[') main = line == "[Desktop Entry]";
      else if (main && line.rfind("Name=", 0) == 0 && line.size() > 5) return {path, line.substr(5)};
    }
  }
  return {};
}

// The version of the package that installed the file; empty when no package owns it.
std::string PackageVersion(const std::string& file) {
  const std::string owner = FirstLine(OutputOfSystemProgram({"dpkg-query", "-S", RealPath(file)}, 65536));
  const size_t colon = owner.find(": ");
  if (colon == std::string::npos || colon == 0) return {};
  std::string package = owner.substr(0, colon);
  if (package.find(',') != std::string::npos || package.front() == '-') return {};
  return FirstLine(OutputOfSystemProgram({"dpkg-query", "-W", "-f=${Version}", package}, 65536));
}

std::string DefaultEntryFor(const std::string& mimeType) {
  return FirstLine(OutputOfSystemProgram({"xdg-mime", "query", "default", mimeType}, 65536));
}

// "name|version||" of a desktop entry, "name||" without a version; empty when there is none.
CString ProgramFields(const std::string& id) {
  const DesktopEntry entry = FindEntry(id);
  if (entry.name.empty()) return CString();
  const std::string version = PackageVersion(entry.path);
  return FromUtf8(entry.name + "|" + (version.empty() ? "" : version + "|") + "|");
}

CString ProgramFolder() {
  const std::string folder = GetProgramFolder();
  return folder.empty() ? CString() : FromUtf8(RealPath(folder));
}

CString Number(unsigned long long value) { return FromUtf8(std::to_string(value)); }

CString MemoryLine() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return u"0 Mb";
  return Number((static_cast<unsigned long long>(info.totalram) * info.mem_unit) >> 20) + u" Mb";
}

// "PRETTY_NAME|kernel release|machine|".
CString OperatingSystem() {
  std::string pretty;
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream file(path);
    for (std::string line; file && std::getline(file, line);) {
      if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
      pretty = line.substr(12);
      if (pretty.size() >= 2 && (pretty.front() == '"' || pretty.front() == '\'') && pretty.back() == pretty.front())
        pretty = pretty.substr(1, pretty.size() - 2);
    }
    if (!pretty.empty()) break;
  }
  if (pretty.empty()) pretty = "Linux";
  struct utsname names {};
  if (uname(&names) != 0) return FromUtf8(pretty + "|");
  return FromUtf8(pretty + "|" + names.release + "|" + names.machine + "|");
}

CString CoreLibraries() {
  UVersionInfo icu;
  u_getVersion(icu);
  char icuText[U_MAX_VERSION_STRING_LENGTH] = {};
  u_versionToString(icu, icuText);
  return FromUtf8(std::string("Qt (") + qVersion() + ")\tICU (" + icuText + ")\tGNU C Library (" +
                  gnu_get_libc_version() + ")");
}

CString WebBrowser() {
  std::string id = FirstLine(OutputOfSystemProgram({"xdg-settings", "get", "default-web-browser"}, 65536));
  CString fields = ProgramFields(id);
  for (const char* type : {"x-scheme-handler/https", "text/html"})
    if (fields.IsEmpty()) fields = ProgramFields(DefaultEntryFor(type));
  return fields.IsEmpty() ? CString(u"Unspecified") : ExpandFieldSeparators(fields);
}

CString OfficePrograms() {
  std::set<std::string> seen;
  CString fields;
  for (const char* type : {"application/vnd.openxmlformats-officedocument.wordprocessingml.document",
                           "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                           "application/vnd.openxmlformats-officedocument.presentationml.presentation"}) {
    const std::string id = DefaultEntryFor(type);
    if (!id.empty() && seen.insert(id).second) fields += ProgramFields(id);
  }
  return ExpandFieldSeparators(fields);
}

CString PdfReader() { return ExpandFieldSeparators(ProgramFields(DefaultEntryFor("application/pdf"))); }

CString OdbcVersion() { return FromUtf8(OdbcDriverManagerText()); }

CString DiskSpace() {
  struct statvfs info {};
  const std::string folder = GetProgramFolder();
  unsigned long long free = 0, total = 0;
  if (!folder.empty() && statvfs(folder.c_str(), &info) == 0) {
    free = (static_cast<unsigned long long>(info.f_bavail) * info.f_frsize) >> 20;
    total = (static_cast<unsigned long long>(info.f_blocks) * info.f_frsize) >> 20;
  }
  return Number(free) + SysInfoString(IDS_MB_FREE) + Number(total) + SysInfoString(IDS_MB_TOTAL);
}

CString DisplayLine() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  const QSize size = screen ? screen->size() : QSize(0, 0);
  return u"(" + Number(unsigned(size.width())) + u"x" + Number(unsigned(size.height())) + u")\t" +
         Number(unsigned(screen ? screen->depth() : 0)) + SysInfoString(IDS_BIT_COLOR);
}

// The language name of the user's locale as the environment sets it.
CString LocaleName() {
  std::string name;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) {
      name = value;
      break;
    }
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") name = "en_US";
  icu::UnicodeString display;
  icu::Locale(name.c_str()).getDisplayName(icu::Locale::getEnglish(), display);
  return CString(reinterpret_cast<const WCHAR*>(display.getBuffer()), display.length());
}

CString WithSlash(CString folder) {
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] != u'/') folder += u'/';
  return folder;
}

// "(ok)  " or "(failed)  " and the folder, with its trailing "/".
CString FolderLine(const CString& folder) {
  CString line;
  const CString withSlash = WithSlash(folder);
  TestFolderWrite(withSlash, line);
  return line + withSlash;
}

CString TempFolder() {
  const char* temp = std::getenv("TMPDIR");
  return FromUtf8(temp && *temp ? temp : "/tmp");
}

// A label the localised resources may lack.
CString Label(UINT id, const WCHAR* fallback) {
  const CString text = SysInfoString(id);
  return text.IsEmpty() ? CString(fallback) : text;
}

}  // namespace

CString GetFieldAt(const CString& text, int field) {
  if (field < 0) return CString();
  int start = 0;
  for (int i = 0; i < field; ++i) {
    const int bar = text.Find(u'|', start);
    if (bar < 0) return CString();
    start = bar + 1;
  }
  const int end = text.Find(u'|', start);
  return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

CString ExpandFieldSeparators(const CString& text) {
  CString expanded = text;
  expanded.Replace(u"||", u" \t");
  expanded.Replace(u"|", u"  ");
  return expanded;
}

void TestFolderWrite(const CString& folder, CString& report) {
  std::string pattern = ToUtf8(folder.str()) + ".zt-write-test-XXXXXX";
  const int file = pattern.size() > 21 ? mkostemp(pattern.data(), O_CLOEXEC) : -1;
  if (file >= 0) {
    close(file);
    unlink(pattern.c_str());
  }
  report += SysInfoString(file >= 0 ? IDS_WRITE_OK : IDS_WRITE_FAILED);
}

bool GetSpecialFolderPath(int folderId, CString& path) {
  std::string base;
  if (folderId == kDocumentsFolder) {
    base = GetDocumentsFolder();
  } else {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data && *data == '/') base = data;
    else if (home && *home) base = std::string(home) + "/.local/share";
  }
  if (base.empty()) return false;
  path = FromUtf8(base) + u"/" + SysInfoString(folderId == kDocumentsFolder ? IDS_MY_CHARTS : IDS_ZENTARA7);
  return true;
}

CString GetUiLanguage() {
  using GetCurrentLangCodeFn = BOOL (*)(LPWSTR buffer, int size);
  CString code(u"en");
  const std::string folder = GetProgramFolder();
  void* const library = folder.empty() ? nullptr : dlopen((folder + "/libLangRes.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return code;
  if (auto* const get = reinterpret_cast<GetCurrentLangCodeFn>(dlsym(library, "GetCurrentLangCode"))) {
    WCHAR buffer[17] = {};
    // The last unit stays a terminator whatever the library writes.
    if (get(buffer, 16) && buffer[0]) code = CString(buffer);
  }
  dlclose(library);
  return code;
}

CString PrinterList() {
  CString list;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  // French labels are longer: the lines below the first need two more tabs to line up.
  const bool french = GetUiLanguage().CompareNoCase(u"fr") == 0;
  bool first = true;
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& dest = dests[i];
    if (dest.instance) continue;
    const char* model = cupsGetOption("printer-make-and-model", dest.num_options, dest.options);
    if (!first && french) list += u"\t\t";
    list += u"\t\t\t" + FromUtf8(dest.name) + u" (" + FromUtf8(model ? model : "") + u") ";
    if (dest.is_default) list += SysInfoString(IDS_DEFAULT_PRINTER);
    list += u"\n";
    first = false;
  }
  cupsFreeDests(count, dests);
  return list + u"\n";
}

CString BuildReport() {
  CString report;
  report += SysInfoString(IDS_PROGRAM_FOLDER) + ProgramFolder() + u"\n\n";
  report += SysInfoString(IDS_SYSTEM_MEMORY) + MemoryLine() + u"\n";
  CString system = OperatingSystem();
  system.Replace(u"|", u" ");
  report += SysInfoString(IDS_OPERATING_SYSTEM) + system + u"\n";
  report += SysInfoString(IDS_CORE_LIBRARIES) + CoreLibraries() + u"\n";
  report += SysInfoString(IDS_WEB_BROWSER) + WebBrowser() + u"\n";
  report += Label(IDS_OFFICE_PROGRAMS, u"Office Programs:\t\t") + OfficePrograms() + u"\n";
  report += SysInfoString(IDS_ODBC_VERSION) + OdbcVersion() + u"\n";
  report += Label(IDS_PDF_READER, u"PDF Reader:\t") + PdfReader() + u"\n";
  report += SysInfoString(IDS_DISK_SPACE) + DiskSpace() + u"\n";
  report += SysInfoString(IDS_DISPLAY) + DisplayLine();
  report += SysInfoString(IDS_LOCALE_INFO) + LocaleName() + u"\n\n";
  CString folder;
  report += SysInfoString(IDS_CHARTS_FOLDER) +
            (GetSpecialFolderPath(kDocumentsFolder, folder) ? FolderLine(folder) : CString()) + u"\n";
  folder.Empty();
  report += SysInfoString(IDS_APPDATA_FOLDER) +
            (GetSpecialFolderPath(kAppDataFolder, folder) ? FolderLine(folder) : CString()) + u"\n";
  report += SysInfoString(IDS_TEMP_FOLDER) + FolderLine(TempFolder()) + u"\n\n";
  report += SysInfoString(IDS_PRINTERS) + PrinterList() + u"\n";
  return report;
}

CString WithCrLf(const CString& text) {
  CString result = text;
  result.Replace(u"\n", u"\r\n");
  return result;
}

CString MailtoText(const CString& recipient, const CString& subject, const CString& body) {
  auto encode = [](const CString& text, bool address) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : ToUtf8(text.str())) {
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
          c == '_' || c == '~' || (address && c == '@')) {
        encoded += char(c);
      } else {
        encoded += '%';
        encoded += kHex[c >> 4];
        encoded += kHex[c & 15];
      }
    }
    return FromUtf8(encoded);
  };
  return u"mailto:" + encode(recipient, true) + u"?subject=" + encode(subject, false) + u"&body=" +
         encode(body, false);
}
