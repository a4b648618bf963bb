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
#include <string>
#include <vector>

#include "BenchChart.h"
#include "WordBridge/WordBridge.h"
#include "spelling/SpellItem.h"
#include "view/ZentaraView.h"
#include "vlx/XObj.h"

namespace {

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
  CTreeBenchArgs args;
  if (!args.Read(argc, argv, "spell_bench")) return 2;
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
  if (!WriteTreeProject(path, args)) return 1;
  CBenchChartWindow chart(app);
  if (!chart.Open(path)) return 1;
  CZentaraView* view = chart.view.get();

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
  std::printf("boxes %zu, texts %zu, words %zu\n", args.boxes, sink.texts.size(), words);
  std::printf("%-44s %10.3f s\n", "texts collected by the chart window", collect);

  int asked = 0;
  CSpellWindowScript window([&](const CSpellQuestion&, CString&) {
    ++asked;
    return SpellAnswer::IgnoreAll;
  });
  const double check = Seconds([&] {
    ISpellChecker* checker = g_fnCreateSpellChecker(view, &everything);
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

  return 0;
}
