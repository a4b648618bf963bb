#include "publish/output/PublishOutputNames.h"

#include <string>

namespace {

constexpr const WCHAR* kRemoved = u"\\/:*?\"<>|";

CString Title(const CString& fileName) {
  const int dot = fileName.ReverseFind(u'.');
  return dot > 0 ? fileName.Left(dot) : fileName;
}

CString CleanName(CString name) {
  name.Trim();
  CString kept;
  for (int i = 0; i < name.GetLength(); ++i)
    if (std::char_traits<WCHAR>::find(kRemoved, 9, name[i]) == nullptr) kept += name[i];
  return kept.IsEmpty() || kept == u"." || kept == u".." ? CString(u"PublishedChart") : kept;
}

}  // namespace

void SplitOutputPath(const CString& path, CString& folder, CString& fileName) {
  const int slash = path.ReverseFind(u'/');
  folder = slash < 0 ? CString() : slash == 0 ? CString(u"/") : path.Left(slash);
  fileName = slash < 0 ? path : path.Mid(slash + 1);
  while (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == u'/') folder = folder.Left(folder.GetLength() - 1);
}

PublishOutputNames ChooseOutputNames(const CString& outputFile, const CString& inputSource, const CString& chartName,
                                     const CString& extension, const CString& documentsFolder) {
  PublishOutputNames names;
  if (!outputFile.IsEmpty()) {
    SplitOutputPath(outputFile, names.folder, names.fileName);
    names.name = Title(names.fileName);
    return names;
  }
  CString inputName;
  SplitOutputPath(inputSource, names.folder, inputName);
  inputName = Title(inputName);
  names.name = CleanName(inputName.IsEmpty() ? chartName : inputName);
  if (names.folder.IsEmpty()) names.folder = documentsFolder;
  names.fileName = names.name + u"." + extension;
  return names;
}
