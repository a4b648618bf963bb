#pragma once
// The formula's "Formula" page: the function, the range of boxes it works over and its operand
// rows, offering only what fits the function and never a field whose formula uses this one.
#include <array>
#include <vector>

#include "sheets/CIntEd.h"
#include "sheets/CXFormulasPropSheet.h"

class XChConstant;
class XLocaleInfo;

class ZT5WIZARD_API CXFormulaPg_1 : public CPropertyPage, public IApplyChanges {
public:
  static constexpr UINT IDD = 4577;
  enum : int {
    IDC_FUNCTION = 4203, IDC_RANGE = 4440, IDC_OPERATOR2 = 4627, IDC_OPERATOR3 = 4752,
    IDC_START_LABEL = 4777, IDC_START = 4769, IDC_COUNT_LABEL = 4774, IDC_COUNT = 4776, IDC_COUNT_HELP = 4775,
  };
  static constexpr int kRows = 3;
  static constexpr std::array<int, kRows> kTypeIds = {4739, 4751, 4754};
  static constexpr std::array<int, kRows> kValueListIds = {4439, 4750, 4753};
  static constexpr std::array<int, kRows> kValueEditIds = {4685, 4686, 4687};
  // Row types, as listed.
  enum ERowType : int { rtField = 0, rtText = 1, rtNumber = 2, rtDate = 3, rtYears = 4, rtMonths = 5, rtDays = 6, rtConstant = 7 };
  // Operand keys of the substring functions' start and count.
  static constexpr LONG kStartKey = 5, kCountKey = 6;

  explicit CXFormulaPg_1(CXFormulasPropSheet& sheet);
  ~CXFormulaPg_1() override;

  bool acceptChanges() override;
  // The lists that offer constants are built again.
  void constantsChanged();
  // The fields a row may name: every other live field whose formula does not use the edited one.
  const std::vector<CCmnFieldDef*>& candidates() const { return m_candidates; }

protected:
  BOOL OnInitDialog() override;
  void OnFunctionChanged();
  void OnTypeChanged(UINT id);
  void OnOperatorChanged(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  CComboBox combo(int id) const { return CComboBox(GetDlgItem(id)->GetSafeHwnd()); }
  void show(int id, bool on);
  void gatherCandidates();
  int32_t chosenFunction() const;
  void fillFunctions();
  void fillRanges(bool selectSelf);
  void fillRow(int row);
  void fillSubstringBox(int id, const XVariant* stored);
  void showRows();
  int shownRows() const;
  int rowType(int row) const;
  void fillTypes(int row, int keep);
  void fillOperators();
  int operatorBefore(int row) const;
  bool mustBeDuration(int row) const;
  void refillFrom(int row);
  bool isDateFunction() const;
  // The typed date of the row's edit; false for a text that reads as no date or as the zero date.
  bool typedDate(int row, double& date) const;
  bool checkDates();
  void showDate(int row, double date);
  XLocaleInfo* projectLocale() const;
  // false when the user refuses the Equals question.
  bool checkDateResult();
  bool rowUsed(int row) const;
  XVariant rowValue(int row) const;
  XVariant substringValue(int id) const;
  CCmnFieldDef* fieldOf(const XVariant& value) const;
  CCmnFieldDef* chosenField(int listId) const;
  void gatherConstants();
  // The constant kinds (3 text, 7 number, 8 date) that fit the function's operands.
  std::vector<DWORD> constantKinds() const;
  bool hasConstantOf(const std::vector<DWORD>& kinds) const;
  XChConstant* constantOf(const XVariant& value) const;
  bool fieldFits(const CCmnFieldDef& field, int32_t function) const;

  CXFormulasPropSheet& m_sheet;
  std::vector<CCmnFieldDef*> m_candidates;
  struct Constant {
    XPtr<XChConstant> constant;
    DWORD kind;
    CString name;
  };
  std::vector<Constant> m_constantList;
  // What the start and count boxes list, by item data.
  std::array<std::vector<XVariant>, 2> m_substringChoices;
  std::array<CDblEd, kRows> m_edits;
  CIntEd m_startEdit;
  std::array<int, kRows> m_loadedTypes = {rtField, rtField, rtField};
  bool m_numericFields = false, m_dateFields = false, m_textFields = false;
  bool m_loaded = false;
  bool m_refilling = false;
};
