#pragma once
// The waiting dialog while the directory server works on one request: a moving bar, the server
// and what is being done. It closes itself once the whole answer is in, on an error, or when the
// time allowed has passed; the user cannot end it sooner.
#include <chrono>

#include "platform/CString.h"
#include "platform/ui/Dialog.h"

struct ldap;
struct ldapmsg;

class CProgressAnimation : public CDialog {
public:
  enum : UINT { IDD = 6007, IDC_ANIMATION = 6011, IDC_SERVER = 6015, IDC_ACTION = 6016 };
  enum EKind { kLogon = 0, kSearch = 1 };

  CProgressAnimation(ldap* handle, int messageId, EKind kind, const CString& server);
  ~CProgressAnimation() override;

  // What the client library answered (above 0 the kind of a whole answer, -1 an error, 0 none
  // in time); the answer goes to the caller, who frees it.
  int TakeAnswer(ldapmsg*& result);

protected:
  BOOL OnInitDialog() override;
  void OnCancel() override {}
  void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

private:
  ldap* m_handle;
  int m_messageId;
  EKind m_kind;
  CString m_server;
  int m_answer = 0;
  ldapmsg* m_result = nullptr;
  std::chrono::steady_clock::time_point m_deadline;
};
