#pragma once
// Who and what a project is, apart from its data: the file it came from and its type word, the
// product that wrote it, its GUID, its three dates and the passwords that protect its file. The
// project hands these out through its own interface and announces their changes.
#include <string_view>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XVariant.h"

class XIFHolder;

namespace vlx {

class CProjectIdentity {
public:
  // The product of the current file format and the type of its project files.
  static constexpr const WCHAR* kProductName = u"Zentara 7.0";
  static constexpr LONG kProjectFileType = 13;
  // Flags handed out for a held file password.
  static constexpr LONG kPasswordPlain = 16;
  static constexpr LONG kPasswordWithBreak = 32;
  // The dates GetProjectDate selects.
  enum Date { kCreated = 0, kLastPrinted = 1, kLastModified = 2 };

  // The origin word: the file type in the low half and, for a template, its kind in the high half.
  LONG GetOriginWord() const { return m_origin; }
  void SetOriginWord(LONG word) { m_origin = word; }
  void SetOrigin(LONG fileType, LONG subKind);
  LONG GetFileType() const;
  // The template's kind, or -1 when the project is no template.
  LONG GetTemplateKind() const;
  // The origin a save stores: a template's own type becomes the current template type, any other
  // the current project type.
  LONG GetStoredOrigin() const;

  const CString& GetFilePath() const { return m_filePath; }
  void SetFilePath(const WCHAR* path) { m_filePath = path ? path : u""; }
  const CString& GetProductText() const { return m_productText; }
  void SetProductText(const WCHAR* text) { m_productText = text ? text : kProductName; }

  // Makes a GUID on first use; false when none could be made.
  bool GetGuid(BYTE guid[16]);

  // Now, as the dates are kept: from the host's locale service, else from the system clock.
  static double Now(XIFHolder* host);
  const double& GetDate(Date which) const { return m_dates[which]; }
  void SetDate(Date which, double date) { m_dates[which] = date; }
  void SetAllDates(double date) { m_dates[0] = m_dates[1] = m_dates[2] = date; }
  // Whether the date has been set since the project was made; the creation date always is.
  bool IsDateSet(Date which) const { return which == kCreated || m_dateFlags[which - 1] == 1; }
  // The two flags as stored: last printed, last modified.
  const BYTE* GetDateFlags() const { return m_dateFlags; }
  void SetDateFlags(const BYTE* flags);

  // The file password: transient, never a parameter object, handed out only as flags (0: none).
  const XVariant& GetFilePassword() const { return m_password; }
  void SetFilePassword(const XVariant& value) { m_password = value; }
  LONG GetPasswordFlags() const;
  // The text that opens a file protected with a stored user list; held in memory only.
  const CString& GetOpenPassword() const { return m_openPassword; }
  void SetOpenPassword(const WCHAR* text) { m_openPassword = text ? text : u""; }
  // Forgets both passwords.
  void ForgetPasswords();

private:
  CString m_filePath;
  LONG m_origin = kProjectFileType;
  CString m_productText{kProductName};
  BYTE m_guid[16] = {};
  double m_dates[3] = {0, 0, 0};
  BYTE m_dateFlags[2] = {0, 0};
  XVariant m_password;
  CString m_openPassword;
};

}  // namespace vlx
