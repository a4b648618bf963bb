// Send as E-mail: the current state of the chart, not the file on disk, goes to the desktop's
// mail program as a project file named after the document.
#include "vlx/XDataIO.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/CmdTarget.h"
#include "vlx/XProject.h"

namespace {

bool IsViewerFile(XProject* project) {
  XVersion* version = project->GetVersion();
  const LONG kind = version ? version->GetFileType() : -1;
  return kind == eflViewer5 || kind == eflViewer6 || kind == eflViewer7;
}

// The document's title, path, modified state and project file, put back on every way out.
class CDocumentNameKeeper {
public:
  CDocumentNameKeeper(CZentaraDoc& document, XProject* project)
      : m_document(document), m_version(project->GetVersion()), m_title(document.m_strTitle),
        m_path(document.m_strPathName), m_modified(document.IsModified()) {
    m_hadFile = m_version && m_version->GetFilePath(m_file);
  }
  ~CDocumentNameKeeper() {
    m_document.m_strTitle = m_title;
    m_document.m_strPathName = m_path;
    if (m_hadFile) m_version->SetFilePath(m_file.GetString());
    m_document.SetModifiedFlag(m_modified);
  }
  CDocumentNameKeeper(const CDocumentNameKeeper&) = delete;
  CDocumentNameKeeper& operator=(const CDocumentNameKeeper&) = delete;

private:
  CZentaraDoc& m_document;
  XVersion* m_version;
  CString m_title, m_path, m_file;
  BOOL m_modified;
  bool m_hadFile = false;
};

// The text after the last dot of the name's last part; empty without one.
CString ExtensionOf(const CString& name) {
  const int slash = name.ReverseFind(u'/');
  const int dot = name.ReverseFind(u'.');
  return dot > slash ? name.Mid(dot + 1) : CString();
}

}  // namespace

void CZentaraDoc::OnSendMail() {
  XProject* project = m_model.GetProject();
  if (!project) return;
  const CDocumentNameKeeper keeper(*this, project);
  // The copy is written from the project, whether the file on disk is current or not.
  SetModifiedFlag(TRUE);
  if (m_strPathName.IsEmpty() && ExtensionOf(m_strTitle).IsEmpty()) {
    if (m_strTitle.Right(1) == u".") m_strTitle = m_strTitle.Left(m_strTitle.GetLength() - 1);
    m_strTitle += u".ztx";
  }
  // A viewer file stays a viewer file, with its protection; anything else goes as a project.
  if (!m_strPathName.IsEmpty() && !IsViewerFile(project)) {
    const CString extension = ExtensionOf(m_strPathName);
    const int cut = extension.IsEmpty() ? m_strPathName.GetLength() : m_strPathName.GetLength() - extension.GetLength() - 1;
    m_strPathName = m_strPathName.Left(cut) + u".ztx";
  }
  OnFileSendMail();
}

void CZentaraDoc::OnUpdateSendMail(CCmdUI* ui) { OnUpdateFileSendMail(ui); }
