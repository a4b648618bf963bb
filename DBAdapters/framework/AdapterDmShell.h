#pragma once
// The shell that opens a source and runs an adapter, and the Init export's run of one import.
#include "framework/GenericAdapter.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/CString.h"

class CAdapterImpl {
public:
  virtual bool Open(const CString& source) = 0;
  // Nothing calls these three; the database shells answer them with fixed values.
  virtual int GetOption(int, int) { return 0; }
  virtual bool SetOption(int) { return false; }
  virtual bool IsReady() { return true; }
  virtual bool Run(bool import) = 0;
  virtual ~CAdapterImpl() = default;
};

class IAdapterDmShell : public CAdapterImpl {};

class CAdapterDmShell : public IAdapterDmShell {
public:
  // Opens "file://" + source with the adapter when its client is available.
  virtual bool OpenAdapter(const CString& source, IGenericAdapter& adapter);
  // Without import: whether a definition is pending. With it: imports a pending definition.
  virtual bool RunAdapter(bool import, IGenericAdapter& adapter);
  virtual bool IsRunForced() { return false; }

  bool GetLastResult() const { return m_lastResult; }

private:
  bool m_pending = false;
  bool m_lastResult = false;
};

// The Init export of a database plug-in: the shell over the manager opens the chosen source and,
// when it opened, runs the import and marks the adapter as run.
template <class Shell>
bool RunDatabaseAdapter(CImportManager* manager) {
  if (!manager) return false;
  Shell shell(manager);
  if (!shell.Open(manager->GetInputSource())) return false;
  const bool result = shell.Run(true);
  manager->PutParamBool(adapterparam::kAdapterRan, true, -1);
  return result;
}
