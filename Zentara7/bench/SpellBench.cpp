// A spell check of a chart of many boxes in the main program's chart window: the texts collected
// by the window, and checked with the spelling window answering Ignore All to every word, beside
// hunspell's own spell alone over the same words.
//
//   spell_bench [N [SEED]]   a random tree of N boxes (10000 by default), the system's en_US dictionary
#include <hunspell/hunspell.hxx>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "TreeProject.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "WordBridge/WordBridge.h"
#include "document/ZentaraDoc.h"
#include "spelling/SpellItem.h"
#include "view/ZentaraView.h"
#include "vlx/XObj.h"

namespace {


void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Every text of the chart: all fields, titles and free texts.
struct CEverything : ISpellInfo {
  bool IsFieldChecked(LONG) const override { return true; }
  bool IncludeTexts() const override { return true; }
  LONG GetScope() const override { return kEntireChart; }
};

// Counts what the window hands out and gives it back.
class CCountingSink : public ISpellChecker {
public:
  void AddText(vlx::XObj* object, const CString& text, CSpellItem* item, LONG) override {
    texts.push_back(ToUtf8(text.str()));
    delete item;
    if (object) object->Release();
  }
  bool Check() override { return true; }
  void Release() override {}
  std::vector<std::string> texts;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000;
  const uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
  if (n == 0 || n > 1000000) {
    std::fprintf(stderr, "usage: spell_bench [N [SEED]]\n");
    return 2;
  }
  setenv("LANG", "en_US.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  unsetenv("DICPATH");
  const std::string dictionary = FindSpellDictionary();
  if (dictionary.empty()) {
    std::fprintf(stderr, "no en_US dictionary (hunspell-en-us)\n");
    return 1;
  }
  QApplication qt(argc, argv);
  CScratchFolder scratch("spellbench");
  setenv("XDG_CONFIG_HOME", scratch.Path().c_str(), 1);
  CBenchApp app;
  const CString path = FromUtf8((scratch.Path() / "chart.ztx").string());
  {
    CNullHost host;
    CContourTree tree;
    tree.MakeRandom(n, seed);
    TreeProject made = MakeTreeProject(host, tree, u"Name");
    if (XSaveProjectFile(made.project.get(), path, eflProject7, true) != 0) {
      std::fprintf(stderr, "the project was not written\n");
      return 1;
    }
  }

  CBenchMainFrame frame;
  CMDIChildWnd child;
  frame.Create(nullptr, u"Zentara", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1320, 860), nullptr, 0);
  child.Create(nullptr, u"Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1300, 840), &frame, 0);
  frame.MDIActivate(&child);
  app.m_pMainWnd = &frame;
  CZentaraDoc document;
  document.m_bAutoDelete = FALSE;
  XPtr<XChSubChart> subChart;
  if (!document.OnOpenDocument(path) || !document.GetXProject() || !document.GetXProject()->GetFirstSubChart(&subChart)) {
    std::fprintf(stderr, "the project did not open\n");
    return 1;
  }
  document.SetPathName(path);
  auto view = std::make_unique<CZentaraView>();
  document.AddView(view.get());
  view->SetStartSubChart(subChart.get());
  view->CreateView(&child, CRect(0, 0, 1280, 800));
  child.SetActiveView(view.get());
  Pump();

  CEverything everything;
  CCountingSink sink;
  const double collect = Seconds([&] { view->CollectSpellTexts(&sink, &everything); });
  size_t words = 0;
  std::vector<std::string> split;
  for (const std::string& text : sink.texts) {
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = std::min(text.find_first_of(" \t\r\n,;.", start), text.size());
      if (end > start) split.push_back(text.substr(start, end - start));
      start = end + 1;
    }
  }
  words = split.size();
  std::printf("boxes %zu, texts %zu, words %zu\n", n, sink.texts.size(), words);
  std::printf("%-44s %10.3f s\n", "texts collected by the chart window", collect);

  int asked = 0;
  CSpellWindowScript window([&](const CSpellQuestion&, CString&) {
    ++asked;
    return SpellAnswer::IgnoreAll;
  });
  const double check = Seconds([&] {
    ISpellChecker* checker = g_fnCreateSpellChecker(view.get(), &everything);
    checker->Check();
    checker->Release();
  });
  std::printf("%-44s %10.3f s (%d words asked)\n", "collected and checked, Ignore All", check, asked);

  Hunspell hunspell((dictionary + ".aff").c_str(), (dictionary + ".dic").c_str());
  int wrong = 0;
  const double alone = Seconds([&] {
    for (const std::string& word : split) wrong += hunspell.spell(word) ? 0 : 1;
  });
  std::printf("%-44s %10.3f s (%d unknown)\n", "hunspell's spell alone over the words", alone, wrong);

  child.SetActiveView(nullptr);
  view->DestroyWindow();
  app.m_pMainWnd = nullptr;
  child.DestroyWindow();
  frame.DestroyWindow();
  return 0;
}
