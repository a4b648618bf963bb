#pragma once
// A parameter store: every setting of an import or publish run is a text kept under a parameter
// id and an index (-1 for a single value; lists use 0, 1, 2 ...). The typed operations convert
// at the interface; a null text given to a Put operation removes the parameter. The Value
// operations behave exactly as the String operations of the same width.
#include "platform/CString.h"
#include "platform/Types.h"

class IPidMgr {
public:
  virtual CStringA GetParamStringA(int pid, LONG index) = 0;
  virtual void PutParamStringA(int pid, const char* value, LONG index) = 0;
  virtual CString GetParamStringW(int pid, LONG index) = 0;
  virtual void PutParamStringW(int pid, const WCHAR* value, LONG index) = 0;
  // The size of the stored value when asked with size 0 (0 when nothing is stored); otherwise
  // copies at most size bytes into the buffer and returns how many it copied.
  virtual LONG GetParamBinary(int pid, LONG size, void* buffer, LONG index) const = 0;
  virtual void PutParamBinary(int pid, LONG size, const void* data, LONG index) = 0;
  virtual double GetParamDouble(int pid, LONG index) const = 0;
  virtual void PutParamDouble(int pid, double value, LONG index) = 0;
  virtual CStringA GetParamValueA(int pid, LONG index) = 0;
  virtual void PutParamValueA(int pid, const char* value, LONG index) = 0;
  virtual CString GetParamValueW(int pid, LONG index) = 0;
  virtual void PutParamValueW(int pid, const WCHAR* value, LONG index) = 0;
  virtual LONG GetParamLong(int pid, LONG index) const = 0;
  virtual void PutParamLong(int pid, LONG value, LONG index) = 0;
  virtual bool GetParamBool(int pid, LONG index) const = 0;
  virtual void PutParamBool(int pid, bool value, LONG index) = 0;
  virtual bool IsPidExists(int pid, LONG index) const = 0;

protected:
  ~IPidMgr() = default;
};
