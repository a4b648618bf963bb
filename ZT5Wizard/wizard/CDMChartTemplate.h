#pragma once
// The "New Project" dialog: the design templates of the user's template folder with a preview,
// "Blank", and "New from file..." for any project or template file elsewhere; a project picked
// that way becomes a template of its name in the template folder. After OK the chosen path is the
// template's, empty for "Blank".
#include <memory>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"

class CProjectFileInfo;
class CTemplatePreview;
class XChartApp;

class ZT5WIZARD_API CDMChartTemplate : public CHelpDlg {
public:
  enum {
    IDD = 4128,
    IDC_TEMPLATES = 4167,
    IDC_NEW_FROM_FILE = 4195,
    IDC_PREVIEW_GROUP = 4168,
    IDC_PREVIEW = 4166
  };

  explicit CDMChartTemplate(XChartApp* app, CWnd* parent = nullptr);
  ~CDMChartTemplate() override;
  int GetHelpID() override { return 40; }
  const CString& GetChosenPath() const { return m_strChosen; }
  const CString& GetTemplateFolder() const { return m_strFolder; }
  // "1023 bytes", "2 KB", "1 MB".
  static CString SizeText(ULONGLONG bytes);
  // A project or template file this program can start a chart from.
  static bool IsUsable(const CString& path);

protected:
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnNewFromFile();
  // Whether the dialog shows the selected template's preview.
  virtual bool WantsPreview() const { return true; }
  // The file picked in the open-file dialog; false when it was cancelled.
  virtual bool AskForFile(CString& path);
  DECLARE_MESSAGE_MAP()

private:
  struct Listed {
    CString path;
    ULONGLONG size;
    long long modified;
  };
  void FillList();
  void OnSelectionChanged();
  void Sort(int column);
  static int Compare(LPARAM first, LPARAM second, LPARAM dialog);
  // The chosen path for the file: a template as it is, a project turned into one.
  bool TakeFile(const CString& path);

  XChartApp* m_pApp;
  CString m_strFolder;
  std::unique_ptr<CTemplatePreview> m_preview;
  // 0 unsorted; +(c + 1) ascending by column c, -(c + 1) descending.
  int m_nSort = 0;
  std::vector<Listed> m_listed;
  CString m_strChosen;
};
