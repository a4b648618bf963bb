#pragma once
// One publishing run on the worker thread: the project opened, the publisher created from its
// library and driven part by part from the data interface, its page metafiles removed, the
// output uploaded and mailed when the job asks for it.
#include <string>

#include "platform/CString.h"
#include "vlx/IPublishProgress.h"
#include "vlx/IZTPublishInterface.h"

class IPrintDataHolder;
class IZTPublishInterface;
class CDataInterfaceHolder;
class XIFHolder;
class XProject;

// The two progress interfaces share the names Step and SetText; each side hands them on to
// its own operation, so that one object can be both.
class CGlobalProgressSide : public IGlobalProgress {
public:
  void Step() final { StepGlobal(); }
  void SetText(const WCHAR* text) final { SetGlobalText(text); }

protected:
  ~CGlobalProgressSide() = default;
  virtual void StepGlobal() = 0;
  virtual void SetGlobalText(const WCHAR* text) = 0;
};

class CLocalProgressSide : public ILocalProgress {
public:
  void Step() final { StepLocal(); }
  void SetText(const WCHAR* text) final { SetLocalText(text); }

protected:
  ~CLocalProgressSide() = default;
  virtual void StepLocal() = 0;
  virtual void SetLocalText(const WCHAR* text) = 0;
};

// What the run reports to: the progress of the whole run and of its step, and its failure.
class IPublishHost : public CGlobalProgressSide, public CLocalProgressSide {
public:
  virtual void SetFailed() = 0;
  virtual bool IsFailed() const = 0;
  IGlobalProgress& Global() { return *this; }

protected:
  ~IPublishHost() = default;
};

struct CPublishJob {
  CString projectPath, libraryPath, outputPath;
  void* library = nullptr;  // the publisher library, loaded and checked; the run frees it
  bool silent = false;
};

class CPublishRun {
public:
  CPublishRun(IPublishHost& host, XIFHolder* hub, IPrintDataHolder* printData, CPublishJob job);

  // True when the run was cancelled or failed.
  bool Run();

private:
  // The steps that need the open project.
  void Publish(XProject* project);
  // The publisher created and driven, and the run finished, over the data interface; true when
  // the job uploaded its output, which is then mailed from where it was written.
  bool PublishParts(XProject* project, CreateInterfaceFn create);
  void DriveParts(CDataInterfaceHolder& holder, IZTPublishInterface* publisher);
  void Finish(CDataInterfaceHolder& holder, IZTPublishInterface* publisher);
  void HandPrintData(XProject* project);
  void DeleteMetafiles(CDataInterfaceHolder& holder);
  void Fail(UINT message);

  IPublishHost& m_host;
  XIFHolder* m_hub;
  IPrintDataHolder* m_printData;
  CPublishJob m_job;
};
