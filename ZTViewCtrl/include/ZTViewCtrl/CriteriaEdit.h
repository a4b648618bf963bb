#pragma once
// The value box of a condition row: an editable combo box whose list offers the values that the
// row's field has in the project, sorted by value and each once. The user may pick one or type
// any text.
#include <set>

#include "platform/CString.h"
#include "platform/ui/Controls.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XVariant.h"

class CCriteriaValue {
public:
  CCriteriaValue() = default;
  CCriteriaValue(const XVariant& value, const CString& text, EFieldSchema schema)
      : m_value(value), m_text(text), m_schema(schema == efsName ? efsGeneral : schema) {}

  XVariant m_value;
  CString m_text;  // as the user sees it
  EFieldSchema m_schema = efsGeneral;  // a name is held as text
  CString m_text2;
};

// Orders by the value of the first entry's type: texts by code (case counts), numbers, money
// and dates by size, anything else by the shown texts.
struct CCriteriaValueLess {
  bool operator()(const CCriteriaValue& a, const CCriteriaValue& b) const;
};

using CCriteriaValueSet = std::set<CCriteriaValue, CCriteriaValueLess>;

class CCriteriaEdit : public CComboBox {
public:
  CCriteriaEdit() : CComboBox(nullptr) {}
  ~CCriteriaEdit() override;
  // Takes over a dialog's combo box.
  BOOL SubclassDlgItem(int id, CWnd* dialog);

  // Replaces the values and rebuilds the list; 1.
  int SetValues(CCriteriaValueSet& values);
  // Removes every value; what the user typed stays.
  void ClearValues();
  // Rebuilds the list from the values, keeping the typed text.
  void FillCombo();
  const CCriteriaValueSet& GetValues() const { return m_values; }

  // Ctrl+C copies and Ctrl+V pastes the edit text.
  BOOL PreTranslateMessage(MSG* message) override;

private:
  CCriteriaValueSet m_values;
  CString m_keptText;
};

class XChPosition;
class XLocaleInfo;
class XProject;

// What one fill of a value box collects: the values that the fields of that name (case counts)
// hold in the boxes.
struct CCriteriaFillContext {
  CString name;
  XLocaleInfo* locale = nullptr;
  CCriteriaValueSet values;
};

// The per-box step of the fill (a position walk's callback over a CCriteriaFillContext).
void CheckPosName(XChPosition* position, void* context);
// Every selectable box of every chart of every scenario of the project, through CheckPosName.
void CollectCriteriaValues(XProject* project, CCriteriaFillContext& context);
