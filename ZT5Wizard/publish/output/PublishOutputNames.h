#pragma once
// Where a publish job writes: the output folder, the file name and the name the job is stored
// and listed under.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"

struct PublishOutputNames {
  CString folder;    // empty for a bare file name
  CString fileName;  // with its extension
  CString name;
  CString Path() const { return folder.IsEmpty() ? fileName : folder == u"/" ? folder + fileName : folder + u"/" + fileName; }
};

// The given output file when there is one; otherwise the input's folder (the documents folder
// for none) and its title, else the stored chart name, cleaned of the characters no file name
// may hold ("PublishedChart" when none is left), with the target's extension.
ZT5WIZARD_API PublishOutputNames ChooseOutputNames(const CString& outputFile, const CString& inputSource, const CString& chartName,
                                     const CString& extension, const CString& documentsFolder);
// Splits a path into its folder (without trailing slashes) and its file name.
ZT5WIZARD_API void SplitOutputPath(const CString& path, CString& folder, CString& fileName);
