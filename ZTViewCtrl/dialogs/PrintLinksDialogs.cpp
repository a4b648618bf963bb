#include "dialogs/PrintLinksDialogs.h"

#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QMetaObject>
#include <QPointer>
#include <chrono>
#include <iterator>

#include "controls/NumberText.h"
#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "view/PrintLinks.h"

namespace {

constexpr UINT IDS_PRINTED_OF = 12660;

constexpr DLGITEMTEMPLATE kChooseItems[] = {
    {EDlgItemKind::ListBox, CPrintLinksDlg::IDC_LIST, u"", 7, 7, 246, 120, WS_TABSTOP | WS_BORDER},
    {EDlgItemKind::Button, CPrintLinksDlg::IDC_SELECT_ALL, u"Select &All", 7, 133, 55, 14, WS_TABSTOP},
    {EDlgItemKind::Button, CPrintLinksDlg::IDC_SELECT_NONE, u"Select &None", 66, 133, 55, 14, WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 149, 133, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 203, 133, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kChooseTemplate{CPrintLinksDlg::IDD, u"Select printable documents",
                                      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 260, 154,
                                      u"MS Shell Dlg", 8, kChooseItems, std::size(kChooseItems)};

constexpr DLGITEMTEMPLATE kProgressItems[] = {
    {EDlgItemKind::Text, CPrintLinksProgressDlg::IDC_NAME, u"", 7, 7, 206, 9, 0},
    {EDlgItemKind::Progress, CPrintLinksProgressDlg::IDC_PROGRESS, u"", 7, 20, 206, 10, 0},
    {EDlgItemKind::Text, CPrintLinksProgressDlg::IDC_COUNT, u"", 7, 34, 140, 9, 0},
    {EDlgItemKind::Button, IDCANCEL, u"&Abort", 163, 33, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kProgressTemplate{CPrintLinksProgressDlg::IDD, u"Printing linked documents",
                                        DS_MODALFRAME | WS_POPUP | WS_CAPTION, 220, 54, u"MS Shell Dlg", 8,
                                        kProgressItems, std::size(kProgressItems)};

QListWidget* ListOf(const CDialog& dialog, int id) {
  CWnd* list = dialog.GetDlgItem(id);
  return list ? qobject_cast<QListWidget*>(list->GetSafeHwnd()) : nullptr;
}

QString ToQ(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

}  // namespace

BEGIN_MESSAGE_MAP(CPrintLinksDlg, CHelpDlg)
ON_BN_CLICKED(CPrintLinksDlg::IDC_SELECT_ALL, OnSelectAll)
ON_BN_CLICKED(CPrintLinksDlg::IDC_SELECT_NONE, OnSelectNone)
END_MESSAGE_MAP()

CPrintLinksDlg::CPrintLinksDlg(std::vector<CString> documents, CWnd* parent)
    : CHelpDlg(kChooseTemplate, parent), m_documents(std::move(documents)) {}

BOOL CPrintLinksDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  if (QListWidget* list = ListOf(*this, IDC_LIST)) {
    for (const CString& document : m_documents) {
      auto* item = new QListWidgetItem(ToQ(document), list);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
    }
  }
  if (m_documents.empty()) GetDlgItem(IDOK)->EnableWindow(FALSE);
  return TRUE;
}

void CPrintLinksDlg::CheckAll(bool check) {
  if (QListWidget* list = ListOf(*this, IDC_LIST))
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(check ? Qt::Checked : Qt::Unchecked);
}

void CPrintLinksDlg::OnOK() {
  if (QListWidget* list = ListOf(*this, IDC_LIST)) {
    std::vector<CString> chosen;
    for (int i = 0; i < list->count() && i < int(m_documents.size()); ++i)
      if (list->item(i)->checkState() == Qt::Checked) chosen.push_back(m_documents[size_t(i)]);
    m_documents = std::move(chosen);
  }
  CHelpDlg::OnOK();
}

BOOL CLinkNameStatic::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  auto* label = item ? qobject_cast<QLabel*>(item->GetSafeHwnd()) : nullptr;
  if (!label) return FALSE;
  Attach(label);
  SetDlgCtrlID(id);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  QPalette colours = label->palette();
  colours.setColor(QPalette::Window, QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
  label->setPalette(colours);
  label->setAutoFillBackground(true);
  return TRUE;
}

void CLinkNameStatic::SetText(const CString& text) {
  m_text = text;
  auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
  if (!label) return;
  label->setText(label->fontMetrics().elidedText(ToQ(text), Qt::ElideMiddle, label->width()));
}

BEGIN_MESSAGE_MAP(CPrintLinksProgressDlg, CHelpDlg)
ON_MESSAGE(CPrintLinksProgressDlg::UM_PRINT_LINKS_DONE, OnDone)
END_MESSAGE_MAP()

CPrintLinksProgressDlg::CPrintLinksProgressDlg(std::vector<CString> documents, CWnd* parent)
    : CHelpDlg(kProgressTemplate, parent), m_documents(std::move(documents)) {}

CPrintLinksProgressDlg::~CPrintLinksProgressDlg() {
  m_abort = true;
  if (m_worker.joinable()) m_worker.join();
}

CString CPrintLinksProgressDlg::GetName() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_name;
}

BOOL CPrintLinksProgressDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_nameDisplay.SubclassDlgItem(IDC_NAME, this);
  CProgressCtrl(GetDlgItem(IDC_PROGRESS)->GetSafeHwnd()).SetRange32(0, int(m_documents.size()));
  showCount(0);
  m_worker = std::thread([this] { run(); });
  return TRUE;
}

void CPrintLinksProgressDlg::OnCancel() { m_abort = true; }

LRESULT CPrintLinksProgressDlg::OnDone(WPARAM result, LPARAM) {
  EndDialog(int(result));
  return 0;
}

void CPrintLinksProgressDlg::showCount(int printed) {
  CString format;
  AfxLoadString(IDS_PRINTED_OF, format);
  GetDlgItem(IDC_COUNT)->SetWindowText(FormatNumbers(format, {printed, int(m_documents.size())}));
  CProgressCtrl(GetDlgItem(IDC_PROGRESS)->GetSafeHwnd()).SetPos(printed);
  m_nameDisplay.SetText(GetName());
}

void CPrintLinksProgressDlg::run() {
  QPointer<QWidget> window(GetSafeHwnd());
  // The widgets belong to the user-interface thread: the worker hands them its news.
  const auto onUiThread = [&](auto call) {
    if (window) QMetaObject::invokeMethod(window, call, Qt::QueuedConnection);
  };
  int result = kPrinted, printed = 0;
  for (const CString& document : m_documents) {
    if (m_abort) {
      result = kAborted;
      break;
    }
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_name = document;
    }
    onUiThread([this, printed] { showCount(printed); });
    std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMilliseconds));
    if (m_abort) {
      result = kAborted;
      break;
    }
    PrintDocument(document);  // a document the printer refuses is skipped, and still counted
    ++printed;
    onUiThread([this, printed] { showCount(printed); });
  }
  PostMessage(UM_PRINT_LINKS_DONE, WPARAM(result));
}
