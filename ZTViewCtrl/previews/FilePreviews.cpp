#include "ZTViewCtrl/FilePreviews.h"

#include <stdlib.h>
#include <unistd.h>

#include <QPainter>
#include <filesystem>
#include <memory>

#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/ChartPreviews.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTViewCtrl/FormatCheck.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/Sync.h"
#include "platform/SysColors.h"
#include "platform/gdi/CBitmap.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

// The preview and the version: the version fields come only with their own mask bit.
constexpr int kPartsPreview = CProjectFileInfo::kMaskPreview | CProjectFileInfo::kMaskVersion, kPartsPreviewAgain = 24;
constexpr DWORD kNoPreviewOpen = 0x10;

// One load: the template-reading lock held and the thread's rich text released at its end.
class CLoadScope {
public:
  explicit CLoadScope(XChartApp* app) : m_mutex(app ? app->GetTemplateReadingMutex() : nullptr) {
    if (m_mutex) m_mutex->Lock();
  }
  ~CLoadScope() {
    if (m_mutex) m_mutex->Unlock();
    CRichHelper::ReleaseRichEdit();
  }
  CLoadScope(const CLoadScope&) = delete;
  CLoadScope& operator=(const CLoadScope&) = delete;

private:
  CMutex* m_mutex;
};

QImage PictureOf(const std::vector<BYTE>& block) {
  const std::unique_ptr<CBitmap> bitmap(block.empty() ? nullptr : ExCreatePreviewBitmapOnHGlobal(block));
  return bitmap ? bitmap->Pixels().copy() : QImage();
}

XProject* OpenProject(XChartApp* app, const CString& path) {
  XProject* project = nullptr;
  if (XOpenProjectFile(&project, app, path.GetString(), eflAny, ettNone) != 0 && project) {
    project->Release();
    project = nullptr;
  }
  return project;
}

// The picture of the project's chart, drawn into a file of a private folder and read back.
QImage DrawTemplate(XProject* project) {
  XPtr<XChSubChart> subChart;
  if (!project->GetFirstSubChart(&subChart) || !subChart) return QImage();
  const char* tmp = ::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/zt-preview-XXXXXX";
  if (!::mkdtemp(folder.data())) return QImage();
  const std::string file = folder + "/chart.png";
  QImage picture;
  if (CZTChart::CreatePicture(FromUtf8(file).GetString(), subChart, eflPng, true, nullptr, nullptr, nullptr))
    picture.load(QString::fromStdString(file));
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return picture;
}

}  // namespace

bool IsPreviewVersionSupported(const CProjectFileInfo& info) { return ClassifyProjectVersion(info) != 2; }

CChartPreview::CChartPreview(XChartApp* app) : CPreviewBase(app) {
  if (m_app) m_app->SetAbortNeeded(true);
}

CChartPreview::~CChartPreview() {
  StopLoad();
  if (m_app) m_app->SetAbortNeeded(false);
}

QImage CChartPreview::LoadFileAction(const CString& path) {
  CLoadScope scope(m_app);
  CProjectFileInfo info;
  if (XGetProjectFileInfo(&info, path.GetString(), kPartsPreview) != 0) return QImage();
  const LONG kind = info.fileType;
  if (!(kind == 2 || kind == 6 || kind == 10 || kind == 14 || IsPreviewVersionSupported(info))) return QImage();
  if (!info.preview.bytes.empty()) return PictureOf(info.preview.bytes);
  if (info.flags & kNoPreviewOpen) return QImage();
  XProject* project = OpenProject(m_app, path);
  if (!project) return QImage();
  project->GetInfo(info, kPartsPreviewAgain);
  QImage picture = PictureOf(info.preview.bytes);
  project->Release();
  return picture;
}

void CChartPreview::DrawContent(QPainter& painter, const QRect& client, const QImage& picture) {
  const double scale = std::min(double(client.height()) / picture.height(), double(client.width()) / picture.width());
  QSize drawn = picture.size();
  // Pictures are shrunk to fit, never enlarged.
  if (scale < 1) drawn = QSize(int(picture.width() * scale + 0.5), int(picture.height() * scale + 0.5));
  const QRect target((client.width() - drawn.width()) / 2, (client.height() - drawn.height()) / 2, drawn.width(),
                     drawn.height());
  painter.drawImage(target, picture);
}

CTemplatePreview::CTemplatePreview(XChartApp* app) : CPreviewBase(app) {
  if (m_app) m_app->SetAbortNeeded(true);
}

CTemplatePreview::~CTemplatePreview() {
  StopLoad();
  if (m_app) m_app->SetAbortNeeded(false);
}

COLORREF CTemplatePreview::GetBackColor() const { return GetSysColor(COLOR_BTNSHADOW); }

QImage CTemplatePreview::LoadFileAction(const CString& path) {
  CLoadScope scope(m_app);
  CProjectFileInfo info;
  if (XGetProjectFileInfo(&info, path.GetString(), kPartsPreview) != 0 || !IsPreviewVersionSupported(info) ||
      (info.flags & kNoPreviewOpen))
    return QImage();
  XProject* project = OpenProject(m_app, path);
  if (!project) return QImage();
  QImage picture = DrawTemplate(project);
  project->Release();
  return picture;
}

void CTemplatePreview::DrawContent(QPainter& painter, const QRect& client, const QImage& picture) {
  const double chartWidth = picture.width(), chartHeight = picture.height();
  const double aspect = chartWidth / chartHeight;
  const int width = aspect < double(client.width()) / client.height() ? int(client.height() * aspect) : client.width();
  const int height = int(chartHeight * (width / chartWidth));
  const QRect target(std::max(0, (client.width() - width) / 2), std::max(0, (client.height() - height) / 2), width,
                     height);
  painter.drawImage(target, picture);
}
