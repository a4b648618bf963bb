#pragma once
// One user who worked on the project: name, e-mail address, a third text kept for the files, and
// the date the entry was made.
#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"
#include "vlx/XProject.h"

namespace vlx {

class CAuthor : public XAuthor, public CDataHolded {
public:
  static constexpr LONG kNameValue = 0x13;
  static constexpr LONG kMailValue = 0x23;
  static constexpr LONG kThirdValue = 0x33;
  static constexpr LONG kDateValue = 0x48;

  CAuthor(CDataUnknown* owner, LONG key);

  // XAuthor
  CString GetAuthorName() override { return m_name; }
  CString GetAuthorEMail() override { return m_mail; }
  double GetDate() override { return m_date; }
  CString GetThirdText() override { return m_third; }
  CString GetContactInfo() override;
  CString GetManager() override;
  CString GetComments() override;

  // The data object
  LONG GetClassId() override { return kAuthorClass; }
  bool HasName() override { return true; }
  CString GetName() override { return m_name; }
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void EnumValues(XAction* visitor) override;
  // The author's place in the project's list is recorded for undo on entering and leaving.
  bool Attach() override;
  void DropKey() override;
  // Set without an undo record: the identity is not part of an undo step.
  void SetTexts(const CString& name, const CString& mail);

private:
  CString summaryText(LONG mask);

  CString m_name;
  CString m_mail;
  CString m_third;
  double m_date = 0;
};

}  // namespace vlx
