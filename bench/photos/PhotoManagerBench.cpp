// The photo manager's batch run over a chart of 10^4 boxes, each finding its own 96 x 96 PNG in a
// folder, embedded and linked, beside reading the same files with QImageReader alone.
// usage: photos_bench [N] [benchmark options] (N boxes, 10000 by default)
#include <benchmark/benchmark.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/PhotoManager.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

int kBoxes = 10000;

std::filesystem::path Pictures() {
  static const std::filesystem::path folder = [] {
    char name[] = "/tmp/zt-photos-bench-XXXXXX";
    std::filesystem::path made = ::mkdtemp(name) ? name : "";
    QImage picture(96, 96, QImage::Format_RGB32);
    for (int i = 0; i < kBoxes; ++i) {
      picture.fill(QColor(i % 256, (i / 256) % 256, 128));
      picture.save(QString::fromStdString((made / ("P" + std::to_string(i) + ".png")).string()));
    }
    return made;
  }();
  return folder;
}

LONG NewField(XProject& project, XChart& chart, const char16_t* title, EFieldSchema schema) {
  XPtr<XChFieldDef> field;
  project.CreateFieldDef(&field, -1);
  project.ExecuteCommand(XCommand(title, static_cast<vlx::XObj*>(field.get())));
  XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA);
  style.schema = schema;
  project.ExecuteCommand(XCommand(&style, static_cast<vlx::XObj*>(field.get())));
  project.ExecuteCommand(XCommand(kAddMembersCode, field.get(), static_cast<vlx::XObj*>(&chart)));
  return field->GetId();
}

// A chart of kBoxes boxes, ten under each, box i's key "P<i>", with the rule stored.
struct PhotoChart {
  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChart> chart;

  explicit PhotoChart(PhotoManager::EPHGStoreType store) {
    XCreateProject(&project, &host, true, nullptr);
    XPtr<XChSubChart> subChart;
    project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    const LONG photo = NewField(*project, *chart, u"Photo", efsPicture);
    const LONG key = NewField(*project, *chart, u"Key", efsGeneral);
    XPtr<XChHierarchy> hierarchy;
    chart->GetHierarchy(&hierarchy);
    XPtr<XIterator> tops;
    hierarchy->EnumDown(&tops);
    XPtr<vlx::XObj> first;
    tops->GetNext(&first);
    XPtr<XChPosition> top;
    XPtr<XChRecord>(first.get())->GetBox(chart.get(), &top);
    std::vector<XPtr<XChPosition>> boxes{top};
    for (int i = 1; i < kBoxes; ++i) {
      XPtr<XChPosition> box;
      boxes[size_t((i - 1) / 10)]->InsertSubordinate(&box, -1, true);
      boxes.push_back(box);
    }
    for (int i = 0; i < kBoxes; ++i) {
      XPtr<XChField> field;
      if (boxes[size_t(i)]->GetField(key, &field))
        project->ExecuteCommand(XCommand(FromUtf8("P" + std::to_string(i)).GetString(), field.get()));
    }
    // The rule as the photo manager keeps it.
    PhotoManager::CStoredPhotoInfo info;
    auto rule = std::make_unique<PhotoManager::CPhotoGenInfo7>(photo);
    rule->generationFieldId = key;
    rule->fileType = 7;
    rule->storeType = store;
    rule->location = FromUtf8(Pictures().string() + "/");
    info.rules[photo] = std::move(rule);
    const std::vector<BYTE> bytes = PhotoManager::WritePhotoInfo(info);
    XVariant value;
    value.SetBytes(DWORD(bytes.size()), bytes.data());
    project->SetParameterValue(1252, 0, value);
    project->ClearUndoHistory(true, true);
  }
};

void Apply(benchmark::State& state, PhotoManager::EPHGStoreType store) {
  PhotoChart chart(store);
  for (auto _ : state) benchmark::DoNotOptimize(DoApplyPhotoManager(chart.chart.get()));
  state.SetItemsProcessed(state.iterations() * kBoxes);
}

void BM_ApplyEmbedded(benchmark::State& state) { Apply(state, PhotoManager::ePHGEmbedded); }
void BM_ApplyLinked(benchmark::State& state) { Apply(state, PhotoManager::ePHGLink); }

void BM_QImageReaderAlone(benchmark::State& state) {
  const std::filesystem::path folder = Pictures();
  for (auto _ : state)
    for (int i = 0; i < kBoxes; ++i) {
      QImageReader reader(QString::fromStdString((folder / ("P" + std::to_string(i) + ".png")).string()));
      benchmark::DoNotOptimize(reader.read());
    }
  state.SetItemsProcessed(state.iterations() * kBoxes);
}

BENCHMARK(BM_ApplyEmbedded)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ApplyLinked)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_QImageReaderAlone)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc > 1 && std::atoi(argv[1]) > 0) {
    kBoxes = std::atoi(argv[1]);
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    --argc;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove_all(Pictures());
  return 0;
}
