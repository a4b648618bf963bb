#pragma once
// The two dialogs of linked-document printing: "Select printable documents", a checked list of
// the documents found, and "Printing linked documents", which prints the chosen ones one after
// the other on a worker thread and can be aborted between documents.
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/Controls.h"

class CPrintLinksDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 11198;
  static constexpr int IDC_LIST = 12656, IDC_SELECT_ALL = 12654, IDC_SELECT_NONE = 12655;

  CPrintLinksDlg(std::vector<CString> documents, CWnd* parent);
  int GetHelpID() override { return 155; }
  // The documents still checked when the user pressed OK.
  const std::vector<CString>& Chosen() const { return m_documents; }
  // Checks or unchecks every document.
  void CheckAll(bool check);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSelectAll() { CheckAll(true); }
  void OnSelectNone() { CheckAll(false); }
  DECLARE_MESSAGE_MAP()

private:
  std::vector<CString> m_documents;
};

// The name of the document being printed, on the button face, shortened in the middle with an
// ellipsis when it is wider than the control.
class CLinkNameStatic : public CStatic {
public:
  CLinkNameStatic() : CStatic(nullptr) {}
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  void SetText(const CString& text);
  const CString& GetText() const { return m_text; }

private:
  CString m_text;
};

class CPrintLinksProgressDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 11199;
  static constexpr int IDC_NAME = 12657, IDC_PROGRESS = 12658, IDC_COUNT = 12659;
  static constexpr int kPrinted = 1, kAborted = 2;
  static constexpr int kWaitMilliseconds = 500;
  // Posted by the worker when it ends, with the result as wParam.
  static constexpr UINT UM_PRINT_LINKS_DONE = 0x0919;

  CPrintLinksProgressDlg(std::vector<CString> documents, CWnd* parent);
  ~CPrintLinksProgressDlg() override;
  // The name the worker shows now.
  CString GetName() const;

protected:
  BOOL OnInitDialog() override;
  // Abort: the worker stops before its next document; the dialog stays until it does.
  void OnCancel() override;
  LRESULT OnDone(WPARAM result, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  void run();
  void showCount(int printed);

  std::vector<CString> m_documents;
  mutable std::mutex m_lock;
  CString m_name;
  CLinkNameStatic m_nameDisplay;
  std::atomic<bool> m_abort{false};
  std::thread m_worker;
};
