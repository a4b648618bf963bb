#include "CPublishRun.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "CPublisherException.h"
#include "PublishMail.h"
#include "PublisherResources.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "platform/GlobalMemory.h"
#include "platform/ModuleLibrary.h"
#include "vlx/IPublishTargetInterfaces.h"
#include "vlx/IZTPublishInterface.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace {

constexpr LONG kDevModeParameter = 1207, kDevNamesParameter = 1208;
// The page kinds whose metafiles the PDF interface records: cover, index, contents, sub-charts.
constexpr int kPageKinds = 4;

// A copy of the project's byte block in a new movable, zero-filled block; null without one.
HGLOBAL CopyBlock(XProject* project, LONG parameter) {
  XVariant value;
  if (!project->GetParameterValue(parameter, -1, value) || !value.GetBytes() || value.GetLength() == 0) return nullptr;
  HGLOBAL block = GlobalAlloc(GHND, value.GetLength());
  if (void* bytes = GlobalLock(block)) {
    std::memcpy(bytes, value.GetBytes(), value.GetLength());
    GlobalUnlock(block);
  }
  return block;
}

}  // namespace

CPublishRun::CPublishRun(IPublishHost& host, XIFHolder* hub, IPrintDataHolder* printData, CPublishJob job)
    : m_host(host), m_hub(hub), m_printData(printData), m_job(std::move(job)) {}

bool CPublishRun::Run() {
  m_host.Global().SetText(PublisherString(IDS_INITIALIZE).GetString());
  if (!m_job.library) {
    Fail(IDS_LIBRARY_NOT_LOADED);
  } else {
    XPtr<XProject> project;
    if (XOpenProjectFile(&project, m_hub, m_job.projectPath.GetString(), eflAny, ettNone) != 0 || !project)
      Fail(IDS_PROJECT_NOT_OPENED);
    else
      Publish(project.get());
  }
  FreeModuleLibrary(m_job.library);
  m_job.library = nullptr;
  return m_host.IsCancelled() || m_host.IsFailed();
}

void CPublishRun::Publish(XProject* project) {
  auto info = reinterpret_cast<PublisherInfoFn>(GetModuleSymbol(m_job.library, "PublisherInfo"));
  auto create = reinterpret_cast<CreateInterfaceFn>(GetModuleSymbol(m_job.library, "CreateInterface"));
  if (!info || !create) return Fail(IDS_EXPORTS_MISSING);
  project->SetNotifyFlag(false);
  CPublisherInfoEx record;
  if (info(&record) < 0) return Fail(IDS_NOT_A_PUBLISHER);
  HandPrintData(project);
  record.libraryPath = m_job.libraryPath;
  // An uploaded document is mailed before its temporary folder goes with the data interface.
  const bool mailed = PublishParts(project, create);
  // The data interface is gone: the output is complete, and a whole run hands it to the mail.
  if (!mailed && !m_host.IsFailed() && !m_host.IsCancelled()) SendPublishedMail(project, m_job.outputPath);
}

bool CPublishRun::PublishParts(XProject* project, CreateInterfaceFn create) {
  CDataInterfaceHolder holder(project, m_job.outputPath.GetString(), &m_host, &m_host, true);
  IZTPublishInterface* publisher = nullptr;
  try {
    publisher = holder ? create(&holder) : nullptr;
    if (publisher)
      DriveParts(holder, publisher);
    else
      Fail(IDS_NOT_A_PUBLISHER);
  } catch (const CPublisherException&) {
    // Fail has recorded the failure.
  } catch (...) {
    m_host.SetFailed();
    m_host.AddMessage(PublisherString(IDS_UNKNOWN_EXCEPTION).GetString());
  }
  try {
    Finish(holder, publisher);
  } catch (const CPublisherException&) {
    m_host.SetFailed();
  } catch (...) {
    m_host.SetFailed();
    m_host.AddMessage(PublisherString(IDS_UNKNOWN_EXCEPTION).GetString());
  }
  if (!holder || !holder->IsUploadTarget() || m_host.IsFailed() || m_host.IsCancelled()) return false;
  CString uploaded;
  holder->GetOutputPath(uploaded);
  SendPublishedMail(project, m_job.outputPath, uploaded);
  return true;
}

void CPublishRun::DriveParts(CDataInterfaceHolder& holder, IZTPublishInterface* publisher) {
  int codes[4] = {}, count = 0;
  holder->GetSteps(codes, count);
  m_host.SetStepCount(holder->GetStepCount());
  for (int i = 0; i < count && i < 4; ++i) {
    switch (codes[i]) {
      case 0: publisher->AddCoverPage(); break;
      case 1: publisher->AddIndex(); break;
      case 2: publisher->AddContents(); break;
      case 3: holder->EnumerateSubcharts(publisher, &m_host); break;
      default: break;
    }
    if (m_host.IsCancelled()) break;
  }
}

void CPublishRun::Finish(CDataInterfaceHolder& holder, IZTPublishInterface* publisher) {
  if (m_job.silent && publisher) publisher->SetOption(0);
  m_host.Global().SetText(PublisherString(IDS_RELEASING).GetString());
  // A failed run is no more whole than a cancelled one: neither is put over an older document.
  if (publisher) publisher->Release(!m_host.IsCancelled() && !m_host.IsFailed());
  if (!holder) return;
  DeleteMetafiles(holder);
  // A cancelled or failed run has no whole site to put over the one on the server, and is not
  // called complete.
  if (m_host.IsCancelled() || m_host.IsFailed()) return;
  if (!holder->UploadFiles()) {
    m_host.Global().SetText(PublisherString(IDS_UPLOAD_FAILED).GetString());
    m_host.SetFailed();
    return;
  }
  m_host.Global().SetText(PublisherString(IDS_COMPLETE).GetString());
}

void CPublishRun::HandPrintData(XProject* project) {
  if (!m_printData) return;
  HGLOBAL devMode = CopyBlock(project, kDevModeParameter);
  HGLOBAL devNames = CopyBlock(project, kDevNamesParameter);
  if (devMode && devNames) {
    m_printData->SetPrintData(devMode, devNames);
    return;
  }
  GlobalFree(devMode);
  GlobalFree(devNames);
}

void CPublishRun::DeleteMetafiles(CDataInterfaceHolder& holder) {
  IPdfPublishInterface* pdf = holder->GetPdfPublishInterface();
  if (!pdf) return;
  for (int kind = 0; kind < kPageKinds; ++kind) {
    std::vector<CString> paths;
    // The answer says nothing of the paths: every kind's list is filled whatever it returns.
    pdf->GetMetafilePaths(kind, paths, nullptr);
    std::error_code ignored;
    for (const CString& path : paths) std::filesystem::remove(ToUtf8(path.str()), ignored);
  }
}

void CPublishRun::Fail(UINT message) {
  m_host.SetFailed();
  m_host.AddMessage(PublisherString(message).GetString());
}
