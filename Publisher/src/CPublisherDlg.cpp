#include "CPublisherDlg.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <string>

#include "CPublisherException.h"
#include "PublisherResources.h"
#include "platform/ui/Controls.h"

namespace {

constexpr int kMaxTipLength = 127;
constexpr LPARAM kTrayDoubleClick = WM_LBUTTONDBLCLK;

// Minimising hides the window while a notification icon stands for it.
class CMinimiseToTray : public QObject {
public:
  CMinimiseToTray(QWidget* window, const QSystemTrayIcon* tray) : QObject(window), m_tray(tray) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::WindowStateChange && window->isMinimized() && m_tray && m_tray->isVisible())
      window->hide();
    return false;
  }

private:
  const QSystemTrayIcon* m_tray;
};

QString ToQt(const CString& text) {
  return QString::fromUtf16(text.GetString(), static_cast<qsizetype>(text.GetLength()));
}

// Fills the placeholders of the form one after the other: "%s" with the text, each "%d" with
// the next number.
CString FillSteps(CString format, const CString& name, int done, int count) {
  const auto fill = [&format](const WCHAR* mark, const CString& value) {
    const int at = format.Find(mark);
    if (at >= 0) format = format.Left(at) + value + format.Mid(at + 2);
  };
  fill(u"%s", name);
  for (int number : {done, count}) {
    const std::string digits = std::to_string(number);
    fill(u"%d", FromUtf8(digits));
  }
  return format;
}

// One line, whatever breaks the text holds.
void ToStderr(const WCHAR* text) {
  std::string line = ToUtf8(text ? std::u16string_view(text) : std::u16string_view());
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  std::fprintf(stderr, "%s\n", line.c_str());
}

// The output's file name: the path after its last folder separator.
CString FileNameOf(const CString& path) {
  const int slash = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
  return path.Mid(slash + 1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPublisherDlg, CDialog)
ON_MESSAGE(WM_PUBLISH_ENDED, OnPublishEnded)
ON_MESSAGE(WM_TRAY_NOTIFY, OnTrayNotify)
END_MESSAGE_MAP()

CPublisherDlg::CPublisherDlg(CPublishJob job, XIFHolder* hub, IPrintDataHolder* printData)
    : CDialog(PublisherDialogTemplate()), m_job(std::move(job)), m_hub(hub), m_printData(printData) {}

CPublisherDlg::~CPublisherDlg() {
  if (m_worker) AfxWaitForThread(*m_worker);
}

bool CPublisherDlg::RunSilently() { return CPublishRun(*this, m_hub, m_printData, m_job).Run(); }

std::vector<CString> CPublisherDlg::GetMessages() const {
  std::lock_guard lock(m_lock);
  return m_messages;
}

QWidget* CPublisherDlg::CreateControl(const DLGITEMTEMPLATE& item, QWidget* parent) {
  QWidget* control = CDialog::CreateControl(item, parent);
  if (auto* label = qobject_cast<QLabel*>(control)) {
    if (item.id == IDC_ERROR_ICON) {
      label->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    } else {
      label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      label->setWordWrap(true);
    }
  }
  return control;
}

BOOL CPublisherDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowView(false);
  QWidget* window = GetSafeHwnd();
  const QIcon icon = window->style()->standardIcon(QStyle::SP_ComputerIcon);
  window->setWindowIcon(icon);
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    m_tray = std::make_unique<QSystemTrayIcon>(icon);
    m_tray->setToolTip(ToQt(PublisherString(IDS_TRAY_TIP)));
    QObject::connect(m_tray.get(), &QSystemTrayIcon::activated, window, [this](QSystemTrayIcon::ActivationReason why) {
      if (why == QSystemTrayIcon::DoubleClick) PostMessage(WM_TRAY_NOTIFY, 1, kTrayDoubleClick);
    });
    m_tray->show();
  }
  window->installEventFilter(new CMinimiseToTray(window, m_tray.get()));
  m_worker = std::make_unique<CThread>(&CPublisherDlg::Worker, this);
  m_worker->Resume();
  return TRUE;
}

DWORD CPublisherDlg::Worker(void* dialog) {
  auto* self = static_cast<CPublisherDlg*>(dialog);
  const bool failed = CPublishRun(*self, self->m_hub, self->m_printData, self->m_job).Run();
  self->PostMessage(WM_PUBLISH_ENDED, failed ? 1 : 0, 0);
  return 0;
}

void CPublisherDlg::ShowView(bool messages) {
  for (int id : {IDC_ERROR_ICON, IDC_MESSAGES})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(messages ? SW_SHOW : SW_HIDE);
  for (int id : {IDC_GLOBAL_PROGRESS, IDC_GLOBAL_TEXT, IDC_LOCAL_PROGRESS, IDC_LOCAL_TEXT})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(messages ? SW_HIDE : SW_SHOW);
  if (CWnd* button = GetDlgItem(IDCANCEL)) button->SetWindowText(PublisherString(messages ? IDS_OK : IDS_CANCEL));
  m_finished = messages;
  if (messages) GetSafeHwnd()->showNormal();
}

LRESULT CPublisherDlg::OnPublishEnded(WPARAM failed, LPARAM) {
  if (m_worker) AfxWaitForThread(*m_worker);
  const std::vector<CString> messages = GetMessages();
  if (!m_failed || messages.empty()) {
    End(failed ? 1 : 0);
    return 0;
  }
  CString text;
  for (const CString& message : messages) text += message + u"\r\n";
  if (auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(IDC_MESSAGES)->GetSafeHwnd()))
    edit->setPlainText(ToQt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  ShowView(true);
  return 0;
}

LRESULT CPublisherDlg::OnTrayNotify(WPARAM, LPARAM event) {
  if (event == kTrayDoubleClick) GetSafeHwnd()->showNormal();
  return 0;
}

void CPublisherDlg::OnCancel() {
  if (m_finished) {
    End(1);  // the message view shows a failed run
    return;
  }
  SetGlobalText(PublisherString(IDS_TERMINATING).GetString());
  m_cancelled = true;
}

void CPublisherDlg::End(int code) {
  m_exitCode = code;
  m_tray.reset();
  DestroyWindow();
  QCoreApplication::exit(code);
}

void CPublisherDlg::StepGlobal() {
  OnWindow([&] {
    SetRange(0, 1, 1);
    auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_GLOBAL_PROGRESS));
    int lower = 0, upper = 0;
    bar->GetRange(lower, upper);
    bar->SetPos(std::min(bar->GetPos() + 1, upper));
    const CString title = FillSteps(PublisherString(IDS_STEPS_DONE), FileNameOf(m_job.outputPath), bar->GetPos(), upper);
    SetWindowText(title);
    if (m_tray) m_tray->setToolTip(ToQt(title.Left(kMaxTipLength)));
  });
}

void CPublisherDlg::SetStepCount(int32_t count) {
  OnWindow([&] {
    auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_GLOBAL_PROGRESS));
    bar->SetRange32(0, count);
    bar->SetPos(0);
  });
}

void CPublisherDlg::SetGlobalText(const WCHAR* text) {
  if (m_job.silent) ToStderr(text);
  SetLocalText(u"");
  OnWindow([&] { GetDlgItem(IDC_GLOBAL_TEXT)->SetWindowText(CString(text ? text : u"")); });
}

void CPublisherDlg::Fail() {
  m_failed = true;
  throw CPublisherException();
}

void CPublisherDlg::AddMessage(const WCHAR* text) {
  if (m_job.silent) ToStderr(text);
  std::lock_guard lock(m_lock);
  m_messages.emplace_back(text ? text : u"");
}

void CPublisherDlg::SetRange(int32_t lower, int32_t upper, int32_t step) {
  OnWindow([&] {
    auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_LOCAL_PROGRESS));
    bar->SetRange32(lower, upper);
    bar->SetPos(lower);
    m_localStep = step;
  });
}

void CPublisherDlg::StepLocal() {
  OnWindow([&] {
    auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_LOCAL_PROGRESS));
    int lower = 0, upper = 0;
    bar->GetRange(lower, upper);
    bar->SetPos(std::min(bar->GetPos() + m_localStep, upper));
  });
}

void CPublisherDlg::SetLocalText(const WCHAR* text) {
  OnWindow([&] { GetDlgItem(IDC_LOCAL_TEXT)->SetWindowText(CString(text ? text : u"")); });
}
