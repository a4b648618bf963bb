#pragma once
// The host the project-file targets open with: no services, a fixed command-line password so
// that protected seeds are deciphered, and the input as a byte source.
#include <string>

#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "vlx/XIFHolder.h"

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

// Opens the bytes as a file of the extension; the project, if any, is released at once.
inline int FuzzOpen(const uint8_t* data, size_t size, const WCHAR* extension) {
  IStream* stream = CMemoryStream::Create(std::vector<BYTE>(data, data + size));
  CStreamReadBytes source(stream);
  stream->Release();
  CFuzzFileHost host;
  return XOpenProject(nullptr, &host, &source, eflAny, extension);
}
