#include "project/CAuthor.h"

#include <cstring>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "orgdata/TCreator.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"

namespace vlx {

namespace {

constexpr LONG kAuthorResult = 4;
constexpr LONG kPlaceBefore = -20;
constexpr LONG kPlaceAfter = -36;
constexpr LONG kContactInfo = CProjectStyle::M_PROJECT_VALUE4;
constexpr LONG kManager = CProjectStyle::M_PROJECT_VALUE3;
constexpr LONG kComments = CProjectStyle::M_PROJECT_VALUE5;

void setText(CString& text, const void* data, LONG length) {
  const auto* chars = static_cast<const WCHAR*>(data);
  if (!chars) return;
  text = length > 0 ? CString(chars, length) : CString(chars);
}

}  // namespace

CAuthor::CAuthor(CDataUnknown* owner, LONG key) : CDataHolded(owner, key) {
  XIFHolder* holder = m_pFactory ? m_pFactory->GetIFHolder() : nullptr;
  if (XLocaleInfo* locale = holder ? holder->getLocaleInfo() : nullptr) m_date = locale->CurrentDate();
}

CString CAuthor::summaryText(LONG mask) {
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  CProjectStyle style(mask);
  if (!project || !project->GetProjectStyle(style)) return {};
  const XVariant& value = mask == kContactInfo ? style.projectValue4
                          : mask == kManager   ? style.projectValue3
                                               : style.projectValue5;
  return value.GetText();
}

CString CAuthor::GetContactInfo() { return summaryText(kContactInfo); }
CString CAuthor::GetManager() { return summaryText(kManager); }
CString CAuthor::GetComments() { return summaryText(kComments); }

LONG CAuthor::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kNameValue: setText(m_name, data, length); break;
    case kMailValue: setText(m_mail, data, length); break;
    case kThirdValue: setText(m_third, data, length); break;
    case kDateValue:
      if (data) std::memcpy(&m_date, data, sizeof m_date);
      break;
    default: break;
  }
  return kAuthorResult;
}

void CAuthor::SetTexts(const CString& name, const CString& mail) {
  m_name = name;
  m_mail = mail;
}

void CAuthor::EnumValues(XAction* visitor) {
  visitor->VisitValue(kNameValue, m_name.GetString(), m_name.GetLength());
  visitor->VisitValue(kMailValue, m_mail.GetString(), m_mail.GetLength());
  visitor->VisitValue(kThirdValue, m_third.GetString(), m_third.GetLength());
  visitor->VisitValue(kDateValue, &m_date, sizeof m_date);
}

bool CAuthor::Attach() {
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceSwap>(static_cast<XDataUnknown*>(this), kPlaceAfter,
                                                                   nullptr, nullptr);
  return CDataHolded::Attach();
}

void CAuthor::DropKey() {
  CDataHolded::DropKey();
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceSwap>(static_cast<XDataUnknown*>(this), kPlaceBefore,
                                                                   nullptr, nullptr);
}

}  // namespace vlx

vlx::TCreator<vlx::CAuthor, vlx::kAuthorClass> g_authorCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kAuthorClass));
