// Project record streams come from files: any bytes open cleanly or give a result code, and a
// project that opens saves into memory as a program saves its document (a current project or
// template file, undo cleared) and opens from there to the same project.
#include <cstdint>

#include "FuzzFileHost.h"
#include "FuzzRoundTrip.h"
#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/files/CStreamSaveBytes.h"

namespace {
constexpr DWORD kUserListFlag = 0x20;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  XPtr<XProject> project;
  const int code = FuzzOpenStream({data, data + size}, u".ztx", &project);
  FuzzCheck(code >= -5, "an open gave no result code");
  if (code != 0) return 0;
  // A user list has no place in a project file: such a project is refused, not written.
  CProjectFileInfo info;
  project->GetInfo(info, 0);
  if (info.flags & kUserListFlag) return 0;
  const snapshot::CProjectSnapshot opened = snapshot::CProjectSnapshot::Of(project);
  const bool isTemplate = OpenedAsTemplate(project.get());
  const WCHAR* extension = isTemplate ? u".ztxt" : u".ztx";
  IStream* stream = CMemoryStream::Create();
  CStreamSaveBytes sink(stream);
  const int saved = XSaveProject(project.get(), &sink, true, isTemplate ? eflTemplate7 : eflProject7, 0, extension);
  if (saved != 0 || !sink.closeSave(0)) FuzzFail("a project that opened did not save:", SaveFailure(saved));
  XPtr<XProject> reopened;
  FuzzCheck(FuzzOpenStream(StreamBytes(stream), extension, &reopened) == 0, "a saved project did not open");
  stream->Release();
  CheckReopened(opened, reopened);
  return 0;
}
