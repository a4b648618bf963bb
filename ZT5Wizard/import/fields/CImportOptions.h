#pragma once
// The first names that name recognition knows, each after a "_" and the list closed by one,
// kept in the application's profile (section "ImportOptions").
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"

class ZT5WIZARD_API CImportOptions {
public:
  // The built-in list.
  CImportOptions();
  CImportOptions(const CImportOptions&) = default;
  CImportOptions& operator=(const CImportOptions&) = default;
  virtual ~CImportOptions() = default;

  void SetNamesString(const CString& names) { m_names = names; }
  void GetNamesString(CString& names) const { names = m_names; }
  // Without a stored list the list stays as it is.
  void LoadSettings();
  void SaveSettings() const;

protected:
  // A value kept in pieces of at most 259 characters: "<key>" the number of pieces, "<key>0",
  // "<key>1", ... the pieces. Loading leaves the value as it is when no piece is stored.
  static void LoadStringW(const WCHAR* key, CString& value);
  static void SaveString(const WCHAR* key, const WCHAR* value);

private:
  CString m_names;
};
