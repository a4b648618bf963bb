#pragma once
// How a viewer file is protected: by a password, by one user name with its password, or by the
// accounts of a flat file. The mode's text holds secrets and is kept sealed.
#include "ZT5Wizard/CWizardAction.h"
#include "import/manager/CPidManager.h"

class CPublishManager;

class CPublishSecurityWA : public CWizardAction {
public:
  enum EMode : int32_t { kPasswordOnly = 1, kUserAndPassword = 2, kAccountsFile = 3 };

  explicit CPublishSecurityWA(CPublishManager* manager);

  bool Load() override;
  bool Save() override;
  // Checks the mode's data, then saves it; false when an accounts file cannot be read.
  bool Execute() override;

  int32_t GetMode() const { return m_mode; }
  // Whether a mode was stored with the job or chosen since.
  bool HasMode() const { return m_hasMode; }
  // The password, the user-and-password text or the accounts file's path, by the mode.
  const CString& GetText() const { return m_text; }
  void SetPassword(const CString& password);
  void SetUserAndPassword(const CString& user, const CString& password);
  void SetAccountsFile(const CString& path);
  // Each account as its user name and password, each ended by a carriage return.
  const CString& GetAccountsText() const { return m_accounts; }

private:
  bool ReadAccountsFile();

  CPidManager m_pids;
  int32_t m_mode = kPasswordOnly;
  bool m_hasMode = false;
  CString m_text;
  CString m_accounts;
};
