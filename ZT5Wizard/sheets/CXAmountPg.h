#pragma once
// How a number, money or percentage field shows its value: decimal digits and separator, digit
// grouping and its separator, the orders of negative (and for money positive) values, trailing
// zeros, a zero before the separator or a fixed count of digits, and the money symbol. A money
// record of a percentage field is edited without money symbol, positive order and custom format.
#include <initializer_list>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "ZT5Wizard/DialogBasedProp.h"

class XLocaleInfo;

class ZT5WIZARD_API CXAmountPg : public CDialogBasedProp {
public:
  static constexpr UINT IDD = 4080;
  static constexpr UINT IDS_PERCENTAGE_FORMATS = 4323;
  enum : int {
    IDC_DECIMAL_DIGITS = 4042,
    IDC_GROUP_DIGITS = 4043,
    IDC_DECIMAL_SPIN = 4049,
    IDC_LEADING_ZERO = 4104,
    IDC_DECIMAL_SEP = 4105,
    IDC_GROUP_SEP = 4106,
    IDC_NEGATIVE_ORDER = 4107,
    IDC_TRAILING_ZEROS = 4108,
    IDC_GROUP_SPIN = 4109,
    IDC_POSITIVE_LABEL = 4110,
    IDC_POSITIVE_ORDER = 4111,
    IDC_SYMBOL_LABEL = 4112,
    IDC_MONEY_SYMBOL = 4113,
    IDC_CUSTOM_FORMAT = 4739,
    IDC_CUSTOM_LABEL = 4809,
  };

  // The money symbols offered after "$" and "€" are the currency symbols of the system's and the
  // user's locale; without them, the application's locale service stands for both.
  CXAmountPg(XProperty* property, UINT captionId, CWnd* parent, XLocaleInfo* systemLocale = nullptr,
             XLocaleInfo* userLocale = nullptr);

  bool doApply() override;
  XProperty* getXProperty() override { return m_property.get(); }

  bool isMoneyMode() const { return m_money && !m_percentage; }
  const CAmountStyle& amountRecord() const { return m_amountRecord; }
  const CMoneyStyle& moneyRecord() const { return m_moneyRecord; }

protected:
  BOOL OnInitDialog() override;
  void OnDecimalDigits();
  void OnGroupDigits();
  void OnDigitsSpin(UINT id, NMHDR* header, LRESULT* result);
  void OnDecimalSepChosen();
  void OnDecimalSepTyped();
  void OnDecimalSepLeft();
  void OnGroupSepChosen();
  void OnGroupSepTyped();
  void OnGroupSepLeft();
  void OnNegativeOrder();
  void OnTrailingZeros();
  void OnCustomFormat();
  void OnLeadingZero();
  void OnPositiveOrder();
  void OnSymbolChosen();
  void OnSymbolTyped();
  void OnSymbolLeft();
  DECLARE_MESSAGE_MAP()

private:
  // The record of the current mode; money mode and percentage mode edit the money record.
  template <class Visit>
  void visitRecord(Visit visit);
  // Visits the record and marks the dialog dirty.
  template <class Edit>
  void editRecord(Edit edit);
  CString moneySymbols() const;
  void compactLayout();
  void moveUp(std::initializer_list<int> ids, int distance);
  void endDialogBelow(int id);
  void fillLists();
  void showStoredTexts();
  // An item that starts with the text is selected, else the text goes into the edit.
  void showText(int comboId, const CString& text);
  void enableDigitControls(bool enable);
  // The digits typed into the edit, within the spin's range.
  int digitsOf(int editId) const;
  int digitsLimit(int editId) const;
  CString chosenText(int comboId) const;
  // Refused texts are reported; the field is kept and comes back when the combo loses the focus.
  bool acceptText(const CString& text, int limit, const CString& other, bool& restore);
  void separatorChanged(int comboId, const CString& text);
  void symbolChanged(const CString& text);
  CComboBox combo(int id) const { return CComboBox(GetDlgItem(id)->GetSafeHwnd()); }

  XPtr<XProperty> m_property;
  CAmountStyle m_amountRecord;
  CMoneyStyle m_moneyRecord;
  UINT m_captionId;
  XLocaleInfo* m_systemLocale;
  XLocaleInfo* m_userLocale;
  bool m_money = false;
  bool m_percentage = false;
  bool m_initialised = false;
  bool m_showing = false;  // the dialog itself puts a stored text back
  bool m_restoreDecimal = false;
  bool m_restoreGroup = false;
  bool m_restoreSymbol = false;
};
