#pragma once
// Validators of box fields edited in place, chosen by the field's data type. A validator gives the
// editor its starting text, turns the edited text back into a field value and carries out the edit
// commands for the control, refusing those that change the text when the field is read-only. As
// the control's filter it may take keys first; none of these does.
//
// Amounts and money are shown for editing with all their significant fraction digits and read
// back with the style's separators. A text that does not convert is not a value: GetValue then
// answers false and the field keeps its stored value; money beyond the currency range is refused.
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/editors/XRichEdit.h"
#include "platform/Currency.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIFHolder.h"
#include "vlx/XVariant.h"

class ZTCHART_API CZTEditValidator : public IRichEditFilter {
public:
  CZTEditValidator() = default;
  CZTEditValidator(const CZTEditValidator&) = default;
  CZTEditValidator& operator=(const CZTEditValidator&) = default;
  ~CZTEditValidator() override = default;

  bool IsReadOnly() override { return m_bReadOnly; }
  void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly; }
  bool OnChar(UINT ch, UINT repeat, UINT flags) override = 0;
  bool OnKeyDown(UINT key, UINT repeat, UINT flags) override = 0;
  void Attach(CXRichEdit* control, ITextObjectChangesController* site) override;
  virtual int GetEditKind() const { return 0; }
  virtual bool CanUndo() { return false; }
  virtual bool CanRedo() { return false; }
  virtual bool CanPaste() { return false; }
  virtual bool CanCut() { return false; }
  virtual bool CanCopy() { return false; }
  virtual bool DoUndo() { return false; }
  virtual bool DoRedo() { return false; }
  virtual void DoPaste() {}
  virtual void DoCut() {}
  virtual void DoClear() {}
  void OnDoubleClick() override {}
  virtual void OnDoubleClickDone() {}

  CXRichEdit* GetControl() const { return m_pEdit; }
  ITextObjectChangesController* GetSite() const { return m_pSite; }

protected:
  bool m_bFlag = false;
  bool m_bReadOnly = false;
  CXRichEdit* m_pEdit = nullptr;
  ITextObjectChangesController* m_pSite = nullptr;
};

class ZTCHART_API CZTEditFieldValidator : public CZTEditValidator {
public:
  CZTEditFieldValidator(XChField* field, XIFHolder* host) : m_pField(field), m_pHost(host) {}
  CZTEditFieldValidator(const CZTEditFieldValidator&) = default;
  CZTEditFieldValidator& operator=(const CZTEditFieldValidator&) = default;
  ~CZTEditFieldValidator() override = default;

  bool CanUndo() override;
  bool CanRedo() override;
  bool CanPaste() override;
  bool CanCut() override;
  bool CanCopy() override;
  bool DoUndo() override;
  bool DoRedo() override;
  // The clipboard's plain text goes to OnPasteText; the validators below paste in the control.
  void DoPaste() override;
  void DoCut() override;
  void DoClear() override;

  // The control's text as a field value: false, with `value` untouched, when the text is not one.
  virtual bool GetValue(XVariant& value) = 0;
  virtual void GetText(CString& text) const { text = m_text; }
  virtual bool IsSpecialText() const { return false; }
  virtual bool IsTextAccepted(const CString&) const { return false; }
  // Replaces the control's whole text as one undoable step and puts the caret at `caret`.
  virtual void SetText(const CString& text, int caret);
  virtual void OnPasteText(const CString&) {}

  XChField* GetField() const { return m_pField; }

protected:
  XLocaleInfo* Locale() const { return m_pHost ? m_pHost->getLocaleInfo() : nullptr; }
  // The control's plain text into m_text.
  void ReadControlText(bool forStorage);
  bool IsComputedField() const;

  XChField* m_pField;
  XIFHolder* m_pHost;
  CString m_text;
};

// Names: the stored name; the edited text trimmed.
class ZTCHART_API CZTNameValidator : public CZTEditFieldValidator {
public:
  CZTNameValidator(XChField* field, XIFHolder* host);
  bool OnChar(UINT, UINT, UINT) override { return false; }
  bool OnKeyDown(UINT, UINT, UINT) override { return false; }
  void DoPaste() override;
  bool GetValue(XVariant& value) override;
};

// ZIP codes, phone and social-security numbers: the text as it stands.
class ZTCHART_API CZTSpecialTextValidator : public CZTEditFieldValidator {
public:
  CZTSpecialTextValidator(XChField* field, XIFHolder* host);
  bool OnChar(UINT, UINT, UINT) override { return false; }
  bool OnKeyDown(UINT, UINT, UINT) override { return false; }
  void DoPaste() override;
  bool GetValue(XVariant& value) override;
};

// Dates are edited in a form that shows the year.
class ZTCHART_API CZTDateTimeValidator : public CZTEditFieldValidator {
public:
  CZTDateTimeValidator(XChField* field, XIFHolder* host);
  bool OnChar(UINT, UINT, UINT) override { return false; }
  bool OnKeyDown(UINT, UINT, UINT) override { return false; }
  void DoPaste() override;
  bool GetValue(XVariant& value) override;
};

class ZTCHART_API CZTDoubleValidator : public CZTEditFieldValidator {
public:
  using CZTEditFieldValidator::CZTEditFieldValidator;
  bool OnChar(UINT, UINT, UINT) override { return false; }
  bool OnKeyDown(UINT, UINT, UINT) override { return false; }
  void DoPaste() override;
};

class ZTCHART_API CZTAmountValidator : public CZTDoubleValidator {
public:
  CZTAmountValidator(XChField* field, XIFHolder* host);
  bool GetValue(XVariant& value) override;
  // The style's separators become the locale's (the host's, or en-US without one).
  static bool ParseAmount(const WCHAR* text, CAmountStyle& style, double& value, XLocaleInfo* locale = nullptr);
};

class ZTCHART_API CZTMoneyValidator : public CZTDoubleValidator {
public:
  CZTMoneyValidator(XChField* field, XIFHolder* host);
  bool GetValue(XVariant& value) override;
  // Also drops the style's currency symbol; false beyond the currency range.
  static bool ParseMoney(const WCHAR* text, CMoneyStyle& style, CY& value, XLocaleInfo* locale = nullptr);
};

// The validator for a field's data type, or null for general text, pictures and no type.
ZTCHART_API CZTEditFieldValidator* CreateFieldValidator(XChField* field, XIFHolder* host);

// The value with as many fraction digits as it has (up to 9, 4 for money) and at least the
// style's; an empty text for no value, a magnitude beyond 1e15 or the currency overflow marker.
ZTCHART_API bool FormatEditAmount(XVariant& value, CAmountStyle& style, CString& text, XIFHolder* host);
ZTCHART_API bool FormatEditMoney(XVariant& value, CMoneyStyle& style, CString& text, XIFHolder* host);
