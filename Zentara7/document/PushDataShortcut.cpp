#include "document/PushDataShortcut.h"

#include <cstdio>
#include <vector>

#include "ZTDatabase/PidHolder.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZTViewCtrl/CopyTableInfo.h"
#include "ZtUpload/FtpUrl.h"
#include "document/PushData.h"
#include "document/PushDataParams.h"
#include "runner/RunnerHost.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kNoParamIndex = -1;
constexpr int kStoredDisk = 0, kStoredPlainFtp = 1, kStoredExplicitTls = 4, kStoredImplicitTls = 5;

CString BuildPushFtpUrl(const CFtpUrl& url) {
  CString text = u"ftp://";
  if (!url.user.IsEmpty() || !url.password.IsEmpty()) {
    text += EncodeFtpUserInfo(url.user);
    if (!url.password.IsEmpty()) text += u":" + EncodeFtpUserInfo(url.password);
    text += u"@";
  }
  text += url.server;
  if (url.port >= 0) {
    char port[12];
    std::snprintf(port, sizeof port, ":%d", url.port);
    text += FromUtf8(port);
  }
  return text + url.path;
}

CString FtpPassword(const CString& location) {
  CFtpUrl url;
  return ParseFtpUrl(location, url) ? url.password : CString();
}

int SecurityOfStoredKind(int kind) {
  return kind == kStoredImplicitTls ? kPushImplicitTls : kind == kStoredExplicitTls ? kPushExplicitTls : kPushPlainFtp;
}

bool IsStoredUpload(int kind) {
  return kind == kStoredPlainFtp || kind == kStoredExplicitTls || kind == kStoredImplicitTls;
}

}  // namespace

CString FtpLocationWithoutPassword(const CString& location) {
  CFtpUrl url;
  if (!ParseFtpUrl(location, url) || url.password.IsEmpty()) return location;
  url.password.Empty();
  return BuildPushFtpUrl(url);
}

CString FtpLocationWithPassword(const CString& location, const CString& password) {
  CFtpUrl url;
  if (password.IsEmpty() || !ParseFtpUrl(location, url) || !url.password.IsEmpty()) return location;
  url.password = password;
  return BuildPushFtpUrl(url);
}

namespace {

// The stored target kind: 0 disk, 1 plain FTP, 4 explicit and 5 implicit TLS.
int StoredTargetKind(const CPushDataTarget& target) {
  if (target.ftpLocation.IsEmpty()) return kStoredDisk;
  switch (target.securityKind) {
    case kPushExplicitTls: return kStoredExplicitTls;
    case kPushImplicitTls: return kStoredImplicitTls;
    default: return kStoredPlainFtp;
  }
}

}  // namespace

bool CPushDataShortcut::Write(XZTDbMgr& database, const CString& adapter, const CString& title,
                              const CString& documentPath, const CString& output, const CCopyTableInfo& settings,
                              const CPushDataTarget& target) {
  CDbPidMgrExt store(&database);
  store.SetAdapterName(adapter);
  std::vector<BYTE> table(size_t(settings.GetBinaryData(nullptr, 0)));
  settings.GetBinaryData(table.data(), long(table.size()));
  store.PutParamBinary(kTableSettings, LONG(table.size()), table.data(), kNoParamIndex);
  PutPushParamNumber(store, StoredTargetKind(target), kTargetKind, kNoParamIndex);
  if (!target.ftpLocation.IsEmpty()) {
    store.PutParamStringW(kFtpLocation, FtpLocationWithoutPassword(target.ftpLocation).GetString(), kNoParamIndex);
    const CString password = FtpPassword(target.ftpLocation);
    if (!password.IsEmpty()) store.PutParamStringW(kFtpPassword, password.GetString(), kNoParamIndex);
    PutPushParamNumber(store, target.connectionMode, kFtpPort, kNoParamIndex);
  }
  return store.WritePublishShortcut(title.GetString(), kShortcutKind, documentPath.GetString(), output.GetString());
}

bool CPushDataShortcut::Read(XZTDbMgr& database, LONG templateId, CCopyTableInfo& settings, CPushDataTarget& target) {
  CDbPidMgrExt store(&database);
  store.SetTemplateId(templateId);
  const LONG size = store.GetParamBinary(kTableSettings, 0, nullptr, kNoParamIndex);
  if (size <= 0) return false;
  std::vector<BYTE> table(static_cast<size_t>(size));
  store.GetParamBinary(kTableSettings, size, table.data(), kNoParamIndex);
  settings.SetBinaryData(table.data(), long(table.size()));
  const int kind = int(store.GetParamLong(kTargetKind, kNoParamIndex));
  target = CPushDataTarget{};
  if (!IsStoredUpload(kind)) return true;
  target.securityKind = SecurityOfStoredKind(kind);
  target.ftpLocation = FtpLocationWithPassword(store.GetParamStringW(kFtpLocation, kNoParamIndex),
                                               store.GetParamStringW(kFtpPassword, kNoParamIndex));
  if (store.IsPidExists(kFtpPort, kNoParamIndex)) target.connectionMode = int(store.GetParamLong(kFtpPort, kNoParamIndex));
  return true;
}

int CPushDataShortcut::Run(XZTDbMgr& database, XProject* project, const CRunDescription& description, int format,
                           bool launch) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (!project || !project->GetFirstSubChart(&subChart) || !subChart || !subChart->GetChart(&chart) || !chart)
    return kPushNotWritten;
  CCopyTableInfo settings(project);
  CPushDataTarget target;
  if (!Read(database, description.templateId, settings, target)) return kPushNotWritten;
  const CString* location = target.ftpLocation.IsEmpty() ? nullptr : &target.ftpLocation;
  // The output's own extension tells the format best: the runner knows the adapter only by name.
  if (const int named = PushFormatFromName(description.furtherSource, nullptr); named > 0) format = named;
  return PushData(format, chart.get(), &settings, description.furtherSource, true, launch, location, false,
                  target.securityKind, target.connectionMode);
}
