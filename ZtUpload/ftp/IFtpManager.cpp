#include "ZtUpload/IFtpManager.h"

namespace {

// Shows an upload on the publisher's step bar, which cannot abort.
class CLocalProgressAdapter : public DProgress::IProgressDlg {
public:
  explicit CLocalProgressAdapter(ILocalProgress* progress) : m_progress(progress) {}
  void SetCaption(const CString&) override {}
  bool SetDescriptionText(const CString& text) override {
    if (m_progress) m_progress->SetText(text.GetString());
    return m_progress != nullptr;
  }
  void SetTaskName(const CString&) override {}
  void SetLimit(int limit) override {
    if (m_progress) m_progress->SetRange(0, limit, 1);
  }
  void ResetProgress(int limit) override { SetLimit(limit); }
  bool StepIt(int count) override {
    for (int i = 0; i < count; ++i)
      if (!StepIt()) break;
    return m_progress != nullptr;
  }
  bool StepIt() override {
    if (m_progress) m_progress->Step();
    return m_progress != nullptr;
  }
  bool IsAbort() override { return false; }
  int Abort() override { return 0; }
  int Finish() override { return 0; }
  int Init() override { return 0; }
  int Destroy() override { return 0; }

private:
  ILocalProgress* m_progress;
};

}  // namespace

bool IFtpManager::LocFileToFtpFile(const CString* localPath, const CString* remoteName, ILocalProgress* progress) {
  CLocalProgressAdapter adapter(progress);
  return LocFileToFtpFile(localPath, remoteName, static_cast<DProgress::IProgressDlg*>(&adapter));
}
