#pragma once
// A successful push kept as a publish shortcut of kind 11 in the settings database, and the same
// push run again from it without the dialog. The FTP password never stands in the stored
// location: it is kept apart as a sealed secret and put back into the location for the transfer.
#include "platform/CString.h"
#include "platform/Types.h"

class CCopyTableInfo;
class XProject;
class XZTDbMgr;
struct CRunDescription;

// The push that a shortcut holds.
struct CPushDataTarget {
  // Without a location the push goes to disk.
  CString ftpLocation;
  int securityKind = 0;
  int connectionMode = -1;
};

class CPushDataShortcut {
public:
  static constexpr short kShortcutKind = 11;
  // The parameters of the shortcut's template.
  static constexpr int kTableSettings = 1234, kTargetKind = 1099, kFtpLocation = 1098, kFtpPort = 1240,
                       kFtpPassword = 1069;

  // The shortcut of the document (its title and path) pushing to the output, its parameters kept
  // under the adapter that the output's extension chose; false when the database refused it.
  static bool Write(XZTDbMgr& database, const CString& adapter, const CString& title, const CString& documentPath,
                    const CString& output, const CCopyTableInfo& settings, const CPushDataTarget& target);
  // The settings and the target stored with the template, the password back in the location;
  // false when the template holds no table settings.
  static bool Read(XZTDbMgr& database, LONG templateId, CCopyTableInfo& settings, CPushDataTarget& target);
  // The stored push of the description's template, unattended, of the project's current chart to
  // the description's second file; what PushData answers, or -1 when nothing could be read.
  static int Run(XZTDbMgr& database, XProject* project, const CRunDescription& description, int format, bool launch);
};

// An FTP address without the password of its user part; other texts as they are.
CString FtpLocationWithoutPassword(const CString& location);
// The address with the password put into its user part, unless it holds one already.
CString FtpLocationWithPassword(const CString& location, const CString& password);
