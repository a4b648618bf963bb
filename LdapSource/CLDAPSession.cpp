#include "CLDAPSession.h"

#include <ldap.h>

#include <memory>
#include <string>

#include "CProgressAnimation.h"
#include "LdapSource/CLdapSource.h"
#include "LdapStrings.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "ZT5Wizard/IImportProgress.h"
#include "ZT5Wizard/RefreshRun.h"
#include "platform/ui/UiMode.h"
#include "platform/ui/WinApp.h"

namespace {

// Every 20 entries the progress shows the count and may be cancelled.
constexpr int kProgressEntries = 20;

struct CFreeMessage {
  void operator()(LDAPMessage* message) const { ldap_msgfree(message); }
};
using MessagePtr = std::unique_ptr<LDAPMessage, CFreeMessage>;

std::string Uri(const CString& server) {
  const std::string text = ToUtf8(server.str());
  return text.find("://") != std::string::npos ? text : "ldap://" + text;
}

bool IsLdaps(const std::string& uri) {
  if (uri.size() < 8) return false;
  std::string scheme = uri.substr(0, 8);
  for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return scheme == "ldaps://";
}

// The whole answer to one request, waited for under the waiting dialog when someone sees it;
// null, with the request abandoned, when none came in time.
MessagePtr Await(LDAP* handle, int id, CProgressAnimation::EKind kind, const CString& server) {
  LDAPMessage* result = nullptr;
  int answer = 0;
  if (AfxGetUiMode() == EUiMode::Interactive) {
    CProgressAnimation waiting(handle, id, kind, server);
    waiting.DoModal();
    answer = waiting.TakeAnswer(result);
  } else {
    timeval limit{CLDAPSession::kTimeLimit, 0};
    answer = ldap_result(handle, id, LDAP_MSG_ALL, &limit, &result);
  }
  if (answer <= 0) {
    if (result) ldap_msgfree(result);
    ldap_abandon_ext(handle, id, nullptr, nullptr);
    return nullptr;
  }
  return MessagePtr(result);
}

// The result code the answer ends with.
int ResultCode(LDAP* handle, LDAPMessage* answer) {
  int code = LDAP_OTHER;
  const int parsed = ldap_parse_result(handle, answer, &code, nullptr, nullptr, nullptr, nullptr, 0);
  return parsed == LDAP_SUCCESS ? code : parsed;
}

}  // namespace

CLDAPSession& LdapSession() {
  static CLDAPSession session;
  return session;
}

CLDAPSession::~CLDAPSession() { Close(); }

void CLDAPSession::Close() {
  if (m_handle) ldap_unbind_ext_s(m_handle, nullptr, nullptr);
  m_handle = nullptr;
}

void CLDAPSession::Report(int error) {
  if (m_adapter) m_adapter->ReportError(FromUtf8(ldap_err2string(error)));
}

bool CLDAPSession::Connect(const CString& server, const CString& user, const CString& password) {
  Close();
  const std::string uri = Uri(server);
  if (!password.IsEmpty() && !IsLdaps(uri) && !m_startTls && !m_allowPlainBind) {
    if (m_adapter) m_adapter->ReportError(LdapString(IDS_LDAP_PLAIN_BIND, {server}));
    return false;
  }
  if (ldap_initialize(&m_handle, uri.c_str()) != LDAP_SUCCESS) {
    m_handle = nullptr;
    return false;
  }
  ldap_set_option(m_handle, LDAP_OPT_PROTOCOL_VERSION, &m_protocol);
  timeval limit{kTimeLimit, 0};
  ldap_set_option(m_handle, LDAP_OPT_NETWORK_TIMEOUT, &limit);
  if (m_startTls) {
    const int secured = ldap_start_tls_s(m_handle, nullptr, nullptr);
    if (secured != LDAP_SUCCESS) {
      Report(secured);
      return false;
    }
  }
  m_server = server;
  m_user = user;
  m_password = password;
  std::string secret = ToUtf8(password.str());
  berval credentials{secret.size(), secret.data()};
  int id = -1;
  const int started = ldap_sasl_bind(m_handle, ToUtf8(user.str()).c_str(), LDAP_SASL_SIMPLE, &credentials, nullptr, nullptr, &id);
  if (started != LDAP_SUCCESS) {
    Report(started);
    return false;
  }
  MessagePtr result = Await(m_handle, id, CProgressAnimation::kLogon, m_server);
  if (!result) {
    if (m_adapter) m_adapter->ReportError(LdapString(IDS_LDAP_NO_ANSWER, {server}));
    return false;
  }
  const int error = ResultCode(m_handle, result.get());
  if (error != LDAP_SUCCESS) Report(error);
  return error == LDAP_SUCCESS;
}

std::vector<CString> CLDAPSession::AttributeNames(const CString& accepted) {
  std::vector<CString> names;
  const std::u16string& text = accepted.str();
  for (size_t start = text.empty() ? 0 : 1; start < text.size();) {
    size_t comma = text.find(u',', start);
    if (comma == std::u16string::npos) comma = text.size();
    names.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  if (names.empty()) names.emplace_back();
  return names;
}

std::vector<CString> CLDAPSession::Bases(const CString& bases) {
  std::vector<CString> parts;
  std::u16string rest = bases.str();
  while (!rest.empty()) {
    const size_t semicolon = rest.find(u';');
    if (semicolon == std::u16string::npos || semicolon == 0) {
      parts.emplace_back(rest);
      break;
    }
    parts.emplace_back(rest.substr(0, semicolon));
    rest.erase(0, semicolon + 1);
  }
  return parts;
}

bool CLDAPSession::Search(const CString& filter, const CString& bases, const CString& accepted) {
  if (!m_handle || !m_adapter) return false;
  std::vector<std::string> names;
  for (const CString& name : AttributeNames(accepted)) names.push_back(ToUtf8(name.str()));
  std::vector<char*> attributes;
  for (std::string& name : names) attributes.push_back(name.data());
  attributes.push_back(nullptr);
  CImportManager* manager = m_adapter->GetManager();
  bool result = true;
  for (const CString& base : Bases(bases)) {
    timeval limit{kTimeLimit, 0};
    int id = -1;
    const int started = ldap_search_ext(m_handle, ToUtf8(base.str()).c_str(), LDAP_SCOPE_SUBTREE, ToUtf8(filter.str()).c_str(),
                                        attributes.data(), 0, nullptr, nullptr, &limit, LDAP_NO_LIMIT, &id);
    if (started != LDAP_SUCCESS) {
      Report(started);
      result = false;
      continue;
    }
    MessagePtr answer = Await(m_handle, id, CProgressAnimation::kSearch, m_server);
    if (!answer) {
      m_adapter->ReportError(LdapString(IDS_LDAP_NO_ANSWER, {m_server}));
      result = false;
      continue;
    }
    const int error = ResultCode(m_handle, answer.get());
    if (error != LDAP_SUCCESS) Report(error);
    result = error == LDAP_SUCCESS;
    ImportProgressPtr progress(manager->IsNeedProgress() ? DoXImportProgress(AfxGetMainWnd(), true) : nullptr);
    if (progress) progress->Start(false, 0);
    const bool refreshing = IsRefreshProgress(*manager);
    if (refreshing) {
      TProgressTask task{true, -1, 0};
      CRPSingleton::instance().StartProgressTask(task);
    }
    const int most = manager->GetImportLimit();
    int count = 0;
    for (LDAPMessage* entry = ldap_first_entry(m_handle, answer.get()); entry && (most == -1 || count < most);
         entry = ldap_next_entry(m_handle, entry)) {
      if (char* dn = ldap_get_dn(m_handle, entry)) {
        ++count;
        m_adapter->ProcessLine(u"dn: " + FromUtf8(dn) + u"\n");
        ldap_memfree(dn);
        if (progress && count % kProgressEntries == 0 && !progress->Step(count)) {
          manager->SetCanceled(true);
          return false;
        }
        if (refreshing) {
          CRPSingleton::instance().CheckAbort();
          CRPSingleton::instance().StepIt(count);
        }
      }
      BerElement* context = nullptr;
      for (char* attribute = ldap_first_attribute(m_handle, entry, &context); attribute;
           attribute = ldap_next_attribute(m_handle, entry, context)) {
        if (berval** values = ldap_get_values_len(m_handle, entry, attribute)) {
          for (berval** value = values; *value; ++value)
            m_adapter->ProcessLine(FromUtf8(attribute) + u": " + FromUtf8(std::string((*value)->bv_val, (*value)->bv_len)) + u"\n");
          ldap_value_free_len(values);
        }
        ldap_memfree(attribute);
      }
      if (context) ber_free(context, 0);
    }
  }
  return result;
}
