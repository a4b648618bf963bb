#pragma once
// The main program's document manager: it registers the document types with the desktop. For the
// templates that have a file-type id it writes, in $XDG_DATA_HOME (by default ~/.local/share), a
// shared-mime-info package "mime/packages/zentara7.xml" with one type per template (the id as
// "application/x-<id>", its extension's glob, its name as comment) and the program's entry
// "applications/zentara7.desktop" that opens those types with "-or", so that a file opened from the
// desktop goes to the running instance. The desktop's databases are brought up to date with
// update-mime-database and update-desktop-database when they are installed. Both files are
// replaced whole, and only when their content changes; a failure leaves the old ones.
//
// The desktop knows no print verbs and no DDE, and the compatibility mode adds nothing.
#include "platform/ui/DocManager.h"

class CZTDocManager : public CDocManager {
public:
  void RegisterShellFileTypes(BOOL compatibility) override;
  // Removes both files.
  void UnregisterShellFileTypes() override;

  // The folder both files go below.
  static std::string DataHome();
  // The type a file-type id gets.
  static CString MimeTypeOf(const CString& fileTypeId);
};
