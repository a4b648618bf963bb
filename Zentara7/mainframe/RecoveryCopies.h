#pragma once
// Copies of the modified documents that the end of a desktop session leaves no time to ask about:
// each goes into the user's data folder "Zentara7/Recovery/" as a project file, and the profile's
// section "Recovery" lists them ("File1", "File2", ...: the copy, a tab, the document's own path or
// title) for the next start to offer. The documents themselves stay as they were, modified, with
// their paths.
#include <vector>

#include "platform/CString.h"

class CDocument;

class CRecoveryCopies {
public:
  static constexpr const WCHAR* kSection = u"Recovery";

  static CString Folder();
  // Copies every modified document of every template; the copies written.
  static std::vector<CString> SaveModifiedDocuments();
  // The listed copies, as the section holds them.
  static std::vector<CString> ListedEntries();
  // Offers each listed copy that is still there: one the user takes opens as a modified document;
  // one declined stays in the folder, and the box says where. The list is then empty.
  static void OfferListedCopies();

  static constexpr UINT IDS_OFFER_COPY = 27120;

private:
  static bool SaveCopy(CDocument& document, const CString& path);
};
