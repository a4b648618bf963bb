#pragma once
// The round trip of the project-file targets: a project that opened, saved and opened again holds
// what it held when it first opened.
#include <string>

#include "FuzzSupport.h"
#include "ProjectSnapshot.h"
#include "VLZtxx/files/ProjectFiles.h"

// A stream of a template kind opens as a template, and a program saves a template as one.
inline bool OpenedAsTemplate(XProject* project) {
  ETemplateType templateType = ettNone;
  XGetFileType(project, &templateType);
  return templateType != ettNone;
}

inline std::string SaveFailure(int result) { return "result " + std::to_string(result) + "\n"; }

inline void CheckReopened(const snapshot::CProjectSnapshot& opened, XProject* reopened) {
  const snapshot::CProjectSnapshot again = snapshot::CProjectSnapshot::Of(reopened);
  if (!(again == opened)) FuzzFail("the saved project opened to another project:", opened.DifferenceTo(again));
}
