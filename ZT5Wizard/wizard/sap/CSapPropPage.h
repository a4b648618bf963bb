#pragma once
// The SAP connection sheet's first page: the logon and the query. Next tests the logon through
// the SAP HR adapter and stays on the page when it fails.
#include <array>
#include <memory>

#include "platform/CString.h"
#include "platform/ui/PropertySheet.h"

namespace dbadapter {
class CIniFile;
}
class CDateTimeCtrl;
class CSapConnPropSheet;

class CSapPropPage : public CPropertyPage {
public:
  enum : UINT {
    IDD = 4516,
    IDC_SERVER = 4659,
    IDC_ROUTER = 4660,
    IDC_SYSTEM = 4661,
    IDC_CLIENT = 4662,
    IDC_USER = 4664,
    IDC_PASSWORD = 4665,
    IDC_VIEW = 4666,
    IDC_QUERY_SCENARIO = 4667,
    IDC_OBJECT_TYPE = 4668,
    IDC_EXTENDED_ID = 4669,
    IDC_PLAN_VERSION = 4670,
    IDC_BEGIN_DATE = 4671,
    IDC_END_DATE = 4672,
    IDC_KEY_DATE = 4674,
    IDC_REFRESH_VIEW = 4685,
    IDC_CUSTOM_RFC = 4780,
  };

  CSapPropPage(CSapConnPropSheet& sheet, const CString& path);
  ~CSapPropPage() override;

  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;
  // The page's sections; the password only when asked for, sealed.
  void WriteTo(dbadapter::CIniFile& file, bool withPassword) const;
  CDateTimeCtrl& DatePicker(int index) const { return *m_dates[size_t(index)]; }

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void Load();
  void UpdateButtons();
  bool AllRequiredFilled() const;
  CString Trimmed(int id) const;
  // The logon through the adapter's test mode, over a temporary copy of the page.
  bool TestConnection();

  CSapConnPropSheet& m_sheet;
  CString m_path;
  std::array<std::unique_ptr<CDateTimeCtrl>, 3> m_dates;
};
