#pragma once
// The host the project-file targets open with: no services, a fixed command-line password so
// that protected seeds are deciphered, and the two ways a program opens a project: a byte source
// over the file's bytes, and a path.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "vlx/XIFHolder.h"
#include "vlx/XPtr.h"

class CFuzzFileHost : public XIFHolder {
public:
  XLocaleInfo* getLocaleInfo() const override { return nullptr; }
  XUserInfo* getUserInfo() const override { return nullptr; }
  XRichText* getRichText() const override { return nullptr; }
  XBacking* getBacking() const override { return nullptr; }
  XNotify* getNotify() const override { return nullptr; }
  void getCmdLinePswd(std::string& password) const override { password = "Geheim"; }
  CWnd* getPswdParent() const override { return nullptr; }
  XChartApp* getApp() const override { return nullptr; }
};

// A project keeps its host: one serves every project of the process.
inline CFuzzFileHost* FuzzHost() {
  static CFuzzFileHost host;
  return &host;
}

// Opens the bytes as a file of the extension through a byte source.
inline int FuzzOpenStream(std::vector<BYTE> bytes, const WCHAR* extension, XProject** project) {
  IStream* stream = CMemoryStream::Create(std::move(bytes));
  CStreamReadBytes source(stream);
  stream->Release();
  return XOpenProject(project, FuzzHost(), &source, eflAny, extension);
}

inline int FuzzOpenFile(const std::u16string& path, XProject** project) {
  return XOpenProjectFile(project, FuzzHost(), path.c_str(), eflAny, ettNone);
}

// A folder of the process's own for the files the targets open by path, removed at exit.
class CFuzzFolder {
public:
  static std::u16string File(const char* name) {
    static const CFuzzFolder folder;
    return FromUtf8((folder.m_path / name).string()).str();
  }
  static void Write(const std::u16string& path, const uint8_t* data, size_t size) {
    std::ofstream(ToUtf8(path), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }

private:
  CFuzzFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-fuzz-XXXXXX").string();
    FuzzCheck(mkdtemp(pattern.data()) != nullptr, "no folder for the files");
    m_path = pattern;
  }
  ~CFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }

  std::filesystem::path m_path;
};
