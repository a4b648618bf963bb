#pragma once
// Owns the publishing data interface of one job and the library it came from. The library is
// loaded by its file name from the plug-in folder; without it the holder stays empty and the
// chart library publishes nothing.
#include "ZTChart/ZTChartApi.h"
#include "platform/Types.h"
#include "vlx/IZTPubDataInterface.h"

class ZTCHART_API CDataInterfaceHolder {
public:
  static constexpr const char* kLibraryName = "libPubDataPort.so";

  CDataInterfaceHolder() = default;
  // Loads the library and creates the interface with these arguments.
  CDataInterfaceHolder(XProject* project, const WCHAR* outputPath, ILocalProgress* local, IGlobalProgress* global,
                       bool publishing);
  // Refers to an interface without owning it: the data interface's own holder of itself.
  CDataInterfaceHolder(IZTPubAdvancedDataInterface* self, void* module, bool owning);
  // A copy adds a reference to the interface and to the library.
  CDataInterfaceHolder(const CDataInterfaceHolder& other);
  CDataInterfaceHolder& operator=(const CDataInterfaceHolder& other);
  ~CDataInterfaceHolder();

  bool IsEmpty() const { return m_interface == nullptr; }
  explicit operator bool() const { return m_interface != nullptr; }
  IZTPubAdvancedDataInterface* operator->() const { return m_interface; }
  IZTPubAdvancedDataInterface* Get() const { return m_interface; }
  // Lets the interface prepare itself again.
  void UpdateInterface();
  // Forgets the interface and the library without releasing them.
  void Clear();

private:
  void Reset();

  IZTPubAdvancedDataInterface* m_interface = nullptr;
  void* m_module = nullptr;
  bool m_owning = false;
};
