// Viewer files and headerless object streams come from files: any file opens by its path or
// gives a code, and a project that opens saves under a viewer file's name (a template under a
// template's) and opens from there to the same project.
#include <cstdint>

#include "FuzzFileHost.h"
#include "FuzzRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::u16string input = CFuzzFolder::File("input.glx"), savedViewer = CFuzzFolder::File("saved.glx"),
                              savedTemplate = CFuzzFolder::File("saved.ztxt");
  CFuzzFolder::Write(input, data, size);
  XPtr<XProject> project;
  const int code = FuzzOpenFile(input, &project);
  FuzzCheck(code >= -5, "an open gave no result code");
  if (code != 0) return 0;
  const snapshot::CProjectSnapshot opened = snapshot::CProjectSnapshot::Of(project);
  const bool isTemplate = OpenedAsTemplate(project.get());
  const std::u16string& saved = isTemplate ? savedTemplate : savedViewer;
  const EFileType kind = isTemplate ? eflTemplate7 : eflByExtension;
  if (const int result = XSaveProjectFile(project.get(), saved.c_str(), kind, true); result != 0)
    FuzzFail("a project that opened did not save:", SaveFailure(result));
  XPtr<XProject> reopened;
  FuzzCheck(FuzzOpenFile(saved, &reopened) == 0, "a saved project did not open");
  CheckReopened(opened, reopened);
  return 0;
}
