#include "CProgressAnimation.h"

#include <ldap.h>

#include <iterator>

#include "CLDAPSession.h"
#include "LdapStrings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/WindowStyles.h"

namespace {

using AnimationDialog = CProgressAnimation;
constexpr DLGITEMTEMPLATE kProgressAnimationItems[] = {
    {EDlgItemKind::Progress, AnimationDialog::IDC_ANIMATION, u"", 7, 7, 186, 10, 0},
    {EDlgItemKind::Text, AnimationDialog::IDC_SERVER, u"", 7, 24, 186, 10, 0},
    {EDlgItemKind::Text, AnimationDialog::IDC_ACTION, u"", 7, 38, 186, 10, 0},
};
constexpr DLGTEMPLATE kProgressAnimationTemplate{AnimationDialog::IDD, u"Accessing LDAP Server ...", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 200, 55,
                                u"MS Shell Dlg", 8, kProgressAnimationItems, std::size(kProgressAnimationItems)};

constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollMilliseconds = 50;

}  // namespace

BEGIN_MESSAGE_MAP(CProgressAnimation, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CProgressAnimation::CProgressAnimation(ldap* handle, int messageId, EKind kind, const CString& server)
    : CDialog(kProgressAnimationTemplate), m_handle(handle), m_messageId(messageId), m_kind(kind), m_server(server) {}

CProgressAnimation::~CProgressAnimation() {
  if (m_result) ldap_msgfree(m_result);
}

BOOL CProgressAnimation::OnInitDialog() {
  CDialog::OnInitDialog();
  // An empty range makes the bar move on its own.
  CProgressCtrl(GetDlgItem(IDC_ANIMATION)->GetSafeHwnd()).SetRange32(0, 0);
  GetDlgItem(IDC_SERVER)->SetWindowText(m_server);
  GetDlgItem(IDC_ACTION)->SetWindowText(LdapString(m_kind == kLogon ? IDS_LDAP_AUTHENTICATING : IDS_LDAP_FETCHING));
  m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(CLDAPSession::kTimeLimit);
  SetTimer(kPollTimer, kPollMilliseconds);
  return TRUE;
}

void CProgressAnimation::OnTimer(UINT_PTR id) {
  if (id != kPollTimer) return;
  timeval now{0, 0};
  m_answer = ldap_result(m_handle, m_messageId, LDAP_MSG_ALL, &now, &m_result);
  if (m_answer == 0 && std::chrono::steady_clock::now() < m_deadline) return;
  KillTimer(kPollTimer);
  EndDialog(IDOK);
}

int CProgressAnimation::TakeAnswer(ldapmsg*& result) {
  result = m_result;
  m_result = nullptr;
  return m_answer;
}
