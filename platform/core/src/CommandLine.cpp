#include "platform/CommandLine.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

CString JoinCommandLine(const std::vector<std::string>& arguments) {
  CString line;
  for (const std::string& argument : arguments) {
    if (argument.find('"') != std::string::npos) {
      std::fprintf(stderr, "command line: an argument holds a double quote; it and the arguments after it are left out\n");
      break;
    }
    if (!line.IsEmpty()) line += u' ';
    const bool isSwitch = !argument.empty() && argument[0] == '-';
    line += isSwitch ? FromUtf8(argument) : u"\"" + FromUtf8(argument) + u"\"";
  }
  return line;
}

CString GetCommandLineW() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> arguments;
  for (size_t start = 0; start < all.size();) {
    const size_t end = all.find('\0', start);
    arguments.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return JoinCommandLine(arguments);
}

DWORD GetLongPathNameW(LPCWSTR shortPath, LPWSTR longPath, DWORD size) {
  if (!shortPath || !*shortPath) return 0;
  const std::string path = ToUtf8(shortPath);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return 0;
  const CString text = FromUtf8(absolute.lexically_normal().string());
  if (!longPath || size <= DWORD(text.GetLength())) return DWORD(text.GetLength() + 1);
  text.str().copy(longPath, text.str().size());
  longPath[text.GetLength()] = 0;
  return DWORD(text.GetLength());
}
