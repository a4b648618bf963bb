#pragma once
// Markup documents in memory: saving and opening through the project-file layer with the
// markup module registered, and the schema folder of the build.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NullHost.h"
#include "ZTChart/richtext/RichTextImpl.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "VLZtml/VLZtml.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/CStreamSaveBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "document/CMarkupSchemaFile.h"
#include "platform/Stream.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace markupfixture {

// A host with the rich-text service, which titles are read and written through.
class CRichTextHost : public CNullHost {
public:
  XRichText* getRichText() const override { return const_cast<CRichTextImpl&>(service); }
  CRichTextImpl service{GetHFTargetList()};
};

inline void RegisterMarkup() {
  static const bool registered = (XAddSerializer(EnumSerializers), true);
  (void)registered;
}

inline std::vector<BYTE> streamBytes(IStream* stream) {
  ULONGLONG size = 0;
  stream->Seek(0, STREAM_SEEK_END, &size);
  std::vector<BYTE> bytes(size);
  ULONG read = 0;
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  stream->Read(bytes.data(), static_cast<ULONG>(size), &read);
  bytes.resize(read);
  return bytes;
}

// The project saved in a format; the save's result goes to `result`.
inline std::vector<BYTE> SaveBytes(XProject* project, EFileType type, const WCHAR* extension, int& result) {
  RegisterMarkup();
  IStream* stream = CMemoryStream::Create();
  {
    CStreamSaveBytes sink(stream);
    result = XSaveProject(project, &sink, false, type, 0, extension);
  }
  std::vector<BYTE> bytes = streamBytes(stream);
  stream->Release();
  return bytes;
}

inline int OpenBytes(const std::vector<BYTE>& bytes, XIFHolder* host, XProject** project, const WCHAR* extension) {
  RegisterMarkup();
  IStream* stream = CMemoryStream::Create(bytes);
  CStreamReadBytes source(stream);
  stream->Release();
  return XOpenProject(project, host, &source, eflAny, extension);
}

// The project as a markup document; the save's result goes to `result`.
inline std::string SaveMarkup(XProject* project, int& result) {
  const std::vector<BYTE> bytes = SaveBytes(project, eflMarkup, u".ztml", result);
  return std::string(bytes.begin(), bytes.end());
}

inline int OpenMarkup(const std::string& document, XIFHolder* host, XProject** project) {
  return OpenBytes(std::vector<BYTE>(document.begin(), document.end()), host, project, u".ztml");
}

// The project saved in a format and opened again; none when either fails.
inline XPtr<XProject> SavedAndOpened(XProject* project, XIFHolder* host, EFileType type = eflMarkup) {
  const WCHAR* extension = type == eflMarkup ? u".ztml" : u".ztx";
  int saved = -1;
  const std::vector<BYTE> bytes = SaveBytes(project, type, extension, saved);
  XPtr<XProject> opened;
  if (saved != 0 || OpenBytes(bytes, host, &opened, extension) != 0) return nullptr;
  return opened;
}

inline XPtr<XProject> SampleProject(XIFHolder* host) {
  XPtr<XProject> project;
  XCreateProject(&project, host, true, nullptr);
  return project;
}

}  // namespace markupfixture
