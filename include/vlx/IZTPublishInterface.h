#pragma once
// The contract of a publisher plug-in. The library carries the marker "Zentara 7 Publisher" and
// exports PublisherInfo and CreateInterface; the publisher object deletes itself in Release.
#include <string>

#include "platform/CString.h"
#include "platform/Types.h"

class CDataInterfaceHolder;

class IZTPublishInterface {
public:
  // Finishes the document when complete is true, then deletes the publisher.
  virtual void Release(bool complete) = 0;
  virtual void AddCoverPage() = 0;
  virtual void AddContents() = 0;
  virtual void AddSubchart(LONGLONG subChartId, const WCHAR* name, LONGLONG chartId) = 0;
  virtual void AddIndex() = 0;
  // Every publisher starts with 1; 0 makes the run silent.
  virtual void SetOption(int32_t option) = 0;

protected:
  ~IZTPublishInterface() = default;
};

struct CPublisherInfoEx {
  int32_t targetKind = 0;
  int32_t officeVersion = 0;
  CString name;
  int32_t stringId = 0;
  CString filter;
  CString extension;
  int32_t number = 0;
  void* module = nullptr;
  CString libraryPath;
};

// The exports of a publisher library.
using PublisherInfoFn = int32_t (*)(CPublisherInfoEx* info);
using CreateInterfaceFn = IZTPublishInterface* (*)(CDataInterfaceHolder* holder);
