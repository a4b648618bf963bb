#pragma once
// The last step of a publish job: it decides where the output goes, stores the job, saves the
// project into a private temporary folder and hands it to the Publisher program, which loads the
// publisher library and writes the output; a printed job prints here instead. Runs without a user interface wait for the program
// and take its result; a run from the wizard leaves it to show its own progress.
#include <optional>
#include <string>

#include "ZT5Wizard/CWizardAction.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "import/manager/CPidManager.h"
#include "publish/output/PublishOutputNames.h"

class CPublishManager;
class XProject;
struct CmdLineParams;

class ZT5WIZARD_API CPublishOutputWA : public CWizardAction {
public:
  explicit CPublishOutputWA(CPublishManager* manager);

  bool Execute() override;
  CXWizardPage* CreatePage() override;

  const PublishOutputNames& GetNames() const { return m_names; }
  // Where the output page says the result goes.
  void SetNames(const PublishOutputNames& names) { m_names = names; }
  CString GetOutputPath() const { return m_names.Path(); }
  // The banner a new HTML job shows, from the site's fixed files.
  static CString DefaultBannerPath();
  // 3 printing, 0 the Office documents, otherwise the stored kind (0 a file on disk).
  LONG GetOutputKind();

  // The cover's rich title, its tags filled in, becomes the plain title of the cover page.
  void SetCoverPageTitle(XProject* project);
  // Fills in the tags whose values are known now in sub-titles and text drawings, by commands on
  // the project; the page tags stay for the publisher.
  void ExposeProjectPublishTags(XProject* project);
  // Asks for the SMTP password when the job's mail needs one that nothing stores.
  void AskMailPassword(XProject* project);
  // The job's mail goes through the SMTP server as a user whose password neither the options
  // nor the job hold: then, and only then, the password is asked for.
  bool NeedsMailPassword();
  // The job's result goes out by mail.
  bool IsMailAsked();

private:
  bool TakeCommandLineOutput(const CmdLineParams* params);
  bool PrepareOutputFolder(const CString& path);
  bool MayWriteOutput(const CString& path, bool overwrite);
  bool StoreJob(const CString& path, bool save);
  void PrepareProject(XProject* project);
  std::optional<std::string> ProtectViewerFile(XProject* project);
  void PrepareForPdf(XProject* project);
  void DiscardPdfPages(XProject* project);
  bool Print();
  bool SaveTemporary(XProject* project, const std::string& path, bool protectedViewer);
  bool HandOver(const CString& path);

  CPublishManager* m_publish;
  CPidManager m_pids;
  PublishOutputNames m_names;
  // The FTP address the command line gave as the output; empty for a local one.
  CString m_remoteOutput;
};
