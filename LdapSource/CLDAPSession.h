#pragma once
// The LDAP adapter's connection to the directory server: a simple bind, then subtree searches of
// each base, every entry handed to the adapter line by line ("dn: ...", "attribute: value").
// Waiting for the server ends on its answer, an error or a time-out.
#include <vector>

#include "platform/CString.h"

class CLdapSource;
struct ldap;

class CLDAPSession {
public:
  // How long one bind or one search may take, in seconds.
  static constexpr int kTimeLimit = 60;

  CLDAPSession() = default;
  virtual ~CLDAPSession();
  CLDAPSession(const CLDAPSession&) = delete;
  CLDAPSession& operator=(const CLDAPSession&) = delete;

  void SetProtocol(int version) { m_protocol = version; }
  // Plain ldap:// connections switch to TLS before the bind.
  void SetStartTls(bool startTls) { m_startTls = startTls; }
  // A password goes over a connection without TLS only when this is set.
  void SetAllowPlainBind(bool allow) { m_allowPlainBind = allow; }
  void SetAdapter(CLdapSource* adapter) { m_adapter = adapter; }
  // `server` is a host, "host:port" or an ldap:// or ldaps:// address; 389 without a port. TLS
  // certificates must be trusted and name the server. A password is refused, with a message,
  // over a connection that is neither ldaps:// nor switched to TLS, unless plain binds are allowed.
  bool Connect(const CString& server, const CString& user, const CString& password);
  // True when the last base's search ended without an error and nobody cancelled.
  bool Search(const CString& filter, const CString& bases, const CString& accepted);

  // The attribute names of an accepted list (",name,name,").
  static std::vector<CString> AttributeNames(const CString& accepted);
  // The bases of a ";"-separated text.
  static std::vector<CString> Bases(const CString& bases);

private:
  void Close();
  void Report(int error);

  CString m_server;
  ldap* m_handle = nullptr;
  int m_protocol = 3;
  bool m_startTls = false;
  bool m_allowPlainBind = false;
  CString m_user, m_password;
  CLdapSource* m_adapter = nullptr;
};

// The one session of the plug-in, alive while it is loaded.
CLDAPSession& LdapSession();
