#pragma once
// The formula's "Options" page: limits of the result, which boxes and values are left out, and
// rounding. Which exclusions apply follows the formula's function.
#include "sheets/CXFormulasPropSheet.h"

class ZT5WIZARD_API CXOptionsDlg : public CPropertyPage, public IApplyChanges {
public:
  static constexpr UINT IDD = 4888;
  enum : int {
    IDC_MIN = 4630, IDC_MAX = 4631, IDC_EXCLUDE_EMPTY = 4586, IDC_EXCLUDE_ZERO = 4612, IDC_IGNORE_GROUP = 4689,
    IDC_ASSISTANTS_INCLUDE = 4677, IDC_ASSISTANTS_EXCLUDE = 4678, IDC_ASSISTANTS_ONLY = 4679,
    IDC_DUPLICATES_INCLUDE = 4681, IDC_DUPLICATES_EXCLUDE = 4680, IDC_DUPLICATES_ALLOCATE = 4682,
    IDC_ROUND = 4739, IDC_DIGITS = 4685, IDC_DIGITS_SPIN = 4770,
  };
  static constexpr int kMaxDigits = 15;

  explicit CXOptionsDlg(CXFormulasPropSheet& sheet);

  bool acceptChanges() override;
  // The exclusions that fit the function, unless zero values are excluded.
  void followFunction(int32_t function);

protected:
  BOOL OnInitDialog() override;
  void OnExcludeZero();
  void OnExcludeEmpty();
  void OnIgnoreGroup();
  void OnRoundChanged();
  void OnDigitsChanged();
  void OnDigitsSpin(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  bool checked(int id) const;
  void check(int id, bool on);
  void enable(int id, bool on);
  int chosenOf(const int (&ids)[3]) const;
  void enableDigits();

  CXFormulasPropSheet& m_sheet;
  CSignDblEd m_min, m_max;
  bool m_initialised = false;
  bool m_inDigits = false;
};
