#pragma once
// A parameter store in front of a wizard manager that also writes every value, typed, into the
// manager's project entries, so that the settings travel with the project. Reads come from the
// wizard manager alone. The passwords among the parameters reach the project only sealed.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "vlx/IPidMgr.h"

class CWizardManager;
class XProject;
class XVariant;

class ZT5WIZARD_API CPidManager : public IPidMgr {
public:
  explicit CPidManager(CWizardManager* manager) : m_manager(manager) {}
  virtual ~CPidManager() = default;

  CWizardManager* GetWizardManager() const { return m_manager; }
  XProject* GetXProject() const;

  CStringA GetParamStringA(int pid, LONG index) override;
  void PutParamStringA(int pid, const char* value, LONG index) override;
  CString GetParamStringW(int pid, LONG index) override;
  void PutParamStringW(int pid, const WCHAR* value, LONG index) override;
  LONG GetParamBinary(int pid, LONG size, void* buffer, LONG index) const override;
  void PutParamBinary(int pid, LONG size, const void* data, LONG index) override;
  double GetParamDouble(int pid, LONG index) const override;
  void PutParamDouble(int pid, double value, LONG index) override;
  CStringA GetParamValueA(int pid, LONG index) override;
  void PutParamValueA(int pid, const char* value, LONG index) override;
  CString GetParamValueW(int pid, LONG index) override;
  void PutParamValueW(int pid, const WCHAR* value, LONG index) override;
  LONG GetParamLong(int pid, LONG index) const override;
  void PutParamLong(int pid, LONG value, LONG index) override;
  bool GetParamBool(int pid, LONG index) const override;
  void PutParamBool(int pid, bool value, LONG index) override;
  bool IsPidExists(int pid, LONG index) const override;

  // Copies the settings that belong with the project from the wizard manager in one pass; an
  // empty value removes the project's entry.
  void CopyData();

private:
  void PutEntry(int pid, LONG index, const XVariant& value) const;
  void PutTextEntry(int pid, LONG index, const CString& text) const;
  void PutNarrowEntry(int pid, LONG index, const char* value) const;
  void RemoveEntry(int pid, LONG index) const;

  CWizardManager* m_manager;
};
