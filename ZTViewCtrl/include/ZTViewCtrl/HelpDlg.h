#pragma once
// The bases of the system's dialogs and property sheets, with context help: F1 (consumed before
// any control sees it) and the caption bar's help command open the dialog's topic. Help is the
// folder "help" beside the main program, one HTML page per topic ("<id>.html", the index
// "index.html", the default topic "default.html"); only those pages are ever opened, with the
// desktop's opener, and nothing happens when a page is missing.
#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"

enum EDisplayWhat : int { eTopic = 0, eIndex = 1, eDefaultTopic = 2 };

// Kind 0: the topic, or the index when the topic has no page; 1: the index; 2: the default topic
// (the id does not count); other kinds nothing.
void DoCallHelp(int helpId, EDisplayWhat what);

class CHelpDlg : public CDialog {
public:
  using CDialog::CDialog;
  // The dialog's topic; -1 (no topic of its own) opens the general topic 2.
  virtual int GetHelpID() { return -1; }
  BOOL PreTranslateMessage(MSG* message) override;

protected:
  void OnSysCommand(UINT id, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CHelpPropertySheet : public CPropertySheet {
public:
  CHelpPropertySheet(UINT captionId, CWnd* parent, UINT selectPage, int helpId)
      : CPropertySheet(captionId, parent, selectPage), m_helpId(helpId) {}
  CHelpPropertySheet(const WCHAR* caption, CWnd* parent, UINT selectPage, int helpId)
      : CPropertySheet(caption, parent, selectPage), m_helpId(helpId) {}
  virtual int GetHelpID() { return m_helpId; }
  BOOL PreTranslateMessage(MSG* message) override;

protected:
  // The sheet shows no Help button, whatever its pages asked for.
  BOOL OnInitDialog() override;
  void OnSysCommand(UINT id, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  int m_helpId;
};
