#pragma once
// The record a data-source adapter describes itself in (its AdapterInfo export fills the fields
// up to m_bFieldSetup), with the module and path the engine adds. Adapters are built in this
// tree with the same compiler, so the record is shared as a plain C++ class.
#include <cstdint>
#include <memory>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"

enum EAdapterSource : int32_t {
  kSourceExcel = 1,
  kSourceText = 2,
  kSourceXml = 3,
  kSourceLdap = 4,
  kSourceOdbc = 5,
  kSourceOracle = 6,
  kSourceSqlServer = 7,
  kSourceSapHr = 8,
  kSourceOleDb = 9,
};

class ZT5WIZARD_API CAdapterInfoEx {
public:
  int32_t m_nSource = 0;
  int32_t m_nVersion = 0;
  CString m_strName;
  int32_t m_nIconId = 0;
  CString m_strDescriptions;  // ";"-separated
  CString m_strExtensions;    // ";"-separated, with the dot, one per description
  int32_t m_nLevel = 0;
  int32_t m_bVerifyHierarchy = 0;
  int32_t m_bDatabase = 0;
  int32_t m_bFieldSetup = 0;
  void* m_hModule = nullptr;
  CString m_strPath;

  // The filter entry `index` (from 0); empty entries do not count.
  bool GetExt(LONG index, CString& out) const;
  bool GetDesc(LONG index, CString& out) const;
  // Counted on the descriptions.
  LONG GetDescCount() const;
  LONG GetExtCount() const { return GetDescCount(); }
};

// The adapters found, in look-up order; the list owns its records.
using CAdapterInfoList = std::vector<std::unique_ptr<CAdapterInfoEx>>;

extern "C" {
using FAdapterInfo = int32_t (*)(CAdapterInfoEx* record);
}
