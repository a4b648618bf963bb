// The Find by Photo palette's fill over the sample grown by N persons with a photo each, every
// person in two boxes (N x 2 boxes, one picture per person listed), beside scaling the same
// pictures to 72 x 72 with QImage in a loop.
//
//   photo_palette_bench [N] [benchmark flags]     10^3 persons by default
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/XFindByPhoto.h"
#include "platform/ui/Frame.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr LONG kPngPicture = 3;

class CBenchApp : public CWinApp, public CChartAppImpl {
public:
  CBenchApp() : CWinApp(u"photo_palette_bench") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
};

// A portrait of its own colour for each person.
QByteArray Portrait(int i) {
  QImage image(96, 120, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(i * 37 % 360, 160, 200));
  {
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(235, 200, 170));
    painter.drawEllipse(QRectF(28, 18, 40, 48));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

struct CPhotoChart {
  XPtr<XProject> project;
  XPtr<XChSubChart> root;
  std::vector<QByteArray> portraits;
};

XChFieldDef* FieldOf(XProject& project, bool picture) {
  XPtr<XIterator> fields;
  project.EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item) && item; item = nullptr) {
    auto* field = dynamic_cast<XChFieldDef*>(item.get());
    if (field && (picture ? field->GetType() == eftPicture : field->GetSchema() == efsName)) return field;
  }
  return nullptr;
}

bool Grow(CBenchApp& app, int persons, CPhotoChart& made) {
  if (XOpenProjectFile(&made.project, &app, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone) != 0 ||
      !made.project->GetFirstSubChart(&made.root))
    return false;
  XProject& project = *made.project;
  XChFieldDef* name = FieldOf(project, false);
  XChFieldDef* photo = FieldOf(project, true);
  XPtr<XChart> chart;
  made.root->GetChart(&chart);
  XPtr<XChScenario> scenario;
  if (chart) chart->GetScenario(&scenario);
  if (!name || !photo || !scenario) return false;
  XPtr<vlxl6::ILSBoxLayout> layout;
  if (!project.CreateL6Layout(&layout) || !layout) return false;
  layout->PlaceFieldDef(name, nullptr);
  layout->PlaceFieldDef(photo, nullptr);
  XPtr<XProperty> shows;
  if (!XCreateProp(&shows, XP_L6_POS)) return false;
  CL6PosStyle style(CL6PosStyle::M_LAYOUT);
  style.layout = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(layout.get()));
  *dynamic_cast<CL6PosStyle*>(shows.get()) = style;
  shows->SetMembers(style.members);

  XPtr<XChPosition> top;
  chart->ForEachBox([](XChPosition* box, void* found) {
    auto* held = static_cast<XPtr<XChPosition>*>(found);
    if (!*held && box->GetKind() != 5 && box->GetKind() != 6) *held = XPtr<XChPosition>(box);
  }, &top, 0, 0);
  if (!top) return false;
  project.BeginUpdate(0, 0, false);
  for (int i = 0; i < persons; ++i) {
    XPtr<XChPerson> person;
    if (scenario->CreatePerson(&person) < 0 || !person) return false;
    for (int copy = 0; copy < 2; ++copy) {
      XPtr<XChPosition> box;
      XPtr<XChOffice> office;
      if (!top->InsertSubordinate(&box, -1, true) || !box || !box->GetOffice(&office)) return false;
      project.ExecuteCommand(XCommand(kAssignCode, person.get(), office.get()));
      project.ExecuteCommand(XCommand(shows.get(), box.get()));
    }
    const std::string number = std::to_string(i);
    XPtr<XChFieldVal> value;
    if (person->GetFieldVal(name->GetId(), &value) && value)
      project.ExecuteCommand(XCommand((u"Person " + std::u16string(number.begin(), number.end())).c_str(), value.get()));
    made.portraits.push_back(Portrait(i));
    XPtr<vlxpu::IPUPicture> picture;
    value = XPtr<XChFieldVal>();
    if (!project.CreatePictureFromData(&picture, kPngPicture, DWORD(made.portraits.back().size()),
                                       made.portraits.back().constData(), 0) ||
        !person->GetFieldVal(photo->GetId(), &value) || !value)
      return false;
    XCommand assign(kAssignCode, nullptr, value.get());
    assign.value.SetObject(picture.get());
    project.ExecuteCommand(assign);
  }
  project.EndUpdate(0, false);
  return true;
}

CXFindByPhoto* g_palette = nullptr;
std::vector<QImage> g_decoded;

void BM_PhotoPaletteFill(benchmark::State& state) {
  for (auto _ : state) {
    g_palette->FillPhoto();
    benchmark::DoNotOptimize(g_palette->GetPhotoList().GetItemCount());
  }
  state.counters["photos"] = double(g_palette->GetPhotoList().GetItemCount());
}

void BM_QImageScaleTo72(benchmark::State& state) {
  for (auto _ : state) {
    for (const QImage& image : g_decoded) {
      QImage scaled = image.scaled(72, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      benchmark::DoNotOptimize(scaled.constBits());
    }
  }
  state.counters["photos"] = double(g_decoded.size());
}

}  // namespace

BENCHMARK(BM_PhotoPaletteFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QImageScaleTo72)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  std::vector<char*> rest{argv[0]};
  int persons = 1000;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') rest.push_back(argv[i]);
    else persons = std::atoi(argv[i]);
  }
  CBenchApp app;
  CPhotoChart made;
  if (persons <= 0 || !Grow(app, persons, made)) {
    std::fprintf(stderr, "usage: photo_palette_bench [N]   (N persons, each with a photo in two boxes)\n");
    return 2;
  }
  for (const QByteArray& bytes : made.portraits) g_decoded.push_back(QImage::fromData(bytes, "PNG"));

  CFrameWnd window;
  window.Create(nullptr, u"photo_palette_bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 600), nullptr, 0);
  window.ShowWindow(SW_SHOW);
  g_palette = new CXFindByPhoto(nullptr);
  if (!g_palette->doCreate(&app, &window)) return 1;
  g_palette->MoveWindow(CRect(0, 0, 480, 580));
  g_palette->OnAfterHideShow(true);
  g_palette->ChangeData(made.project.get(), made.root.get(), nullptr);
  std::fprintf(stderr, "%d persons, %d photos listed\n", persons, g_palette->GetPhotoList().GetItemCount());

  int count = int(rest.size());
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_palette->DestroyWindow();
  window.DestroyWindow();
  return 0;
}
