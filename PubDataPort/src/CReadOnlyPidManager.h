#pragma once
// A parameter store over the project's own parameter entries that only reads: an absent entry
// reads as empty, 0 or false, and every write does nothing.
#include "vlx/IPidMgr.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

class CReadOnlyPidManager : public IPidMgr {
public:
  explicit CReadOnlyPidManager(XProject* project) : m_project(project) {}
  virtual ~CReadOnlyPidManager() = default;

  CStringA GetParamStringA(int pid, LONG index) override;
  void PutParamStringA(int, const char*, LONG) override {}
  CString GetParamStringW(int pid, LONG index) override;
  void PutParamStringW(int, const WCHAR*, LONG) override {}
  // The block's length; copied only into a buffer that takes all of it.
  LONG GetParamBinary(int pid, LONG size, void* buffer, LONG index) const override;
  void PutParamBinary(int, LONG, const void*, LONG) override {}
  double GetParamDouble(int pid, LONG index) const override;
  void PutParamDouble(int, double, LONG) override {}
  CStringA GetParamValueA(int pid, LONG index) override { return GetParamStringA(pid, index); }
  void PutParamValueA(int, const char*, LONG) override {}
  CString GetParamValueW(int pid, LONG index) override { return GetParamStringW(pid, index); }
  void PutParamValueW(int, const WCHAR*, LONG) override {}
  LONG GetParamLong(int pid, LONG index) const override;
  void PutParamLong(int, LONG, LONG) override {}
  bool GetParamBool(int pid, LONG index) const override;
  void PutParamBool(int, bool, LONG) override {}
  bool IsPidExists(int pid, LONG index) const override;

private:
  bool Entry(int pid, LONG index, XVariant& value) const;

  XPtr<XProject> m_project;
};
