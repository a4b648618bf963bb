// Loads the chart library after the program has started, as a host loads a plug-in that uses it,
// and lays a small tree out through it on two threads, each with thread storage of its own.
//   LateLoad <path of the chart library>
#include <dlfcn.h>

#include <cstdio>
#include <thread>

#include "layout/ContourTree.h"

namespace nsLayout {
class CLayoutMaker;
}

namespace {

using DoLayoutFn = nsLayout::CLayoutMaker* (*)(nsLayout::IOutline*, bool);
using MakerFn = void (*)(nsLayout::CLayoutMaker*);

// A boss with three subordinates, the middle one with two of its own.
bool LaysOut(DoLayoutFn doLayout, MakerFn finish, MakerFn remove) {
  CContourTree tree;
  CTestContour& boss = tree.Add(nullptr, 2.0, 1.0);
  CTestContour* middle = nullptr;
  for (int i = 0; i < 3; ++i) {
    CTestContour& child = tree.Add(&boss);
    if (i == 1) middle = &child;
  }
  tree.Add(middle);
  tree.Add(middle);
  remove(doLayout(&tree.Outline(), false));
  nsLayout::CLayoutMaker* kept = doLayout(&tree.Outline(), true);
  finish(kept);
  remove(kept);
  for (size_t i = 0; i < tree.Size(); ++i)
    if (!tree.Node(i).placed || (i > 0 && tree.Node(i).extents.t < boss.extents.b)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: LateLoad <chart library>\n");
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "not loaded: %s\n", dlerror());
    return 1;
  }
  const auto doLayout = reinterpret_cast<DoLayoutFn>(dlsym(library, "_ZN8nsLayout8DoLayoutEPNS_8IOutlineEb"));
  const auto finish = reinterpret_cast<MakerFn>(dlsym(library, "_ZN8nsLayout12FinishLayoutEPNS_12CLayoutMakerE"));
  const auto remove = reinterpret_cast<MakerFn>(dlsym(library, "_ZN8nsLayout12DeleteLayoutEPNS_12CLayoutMakerE"));
  if (!doLayout || !finish || !remove) {
    std::fprintf(stderr, "the layout functions are not exported\n");
    return 1;
  }
  bool ok = LaysOut(doLayout, finish, remove);
  std::thread other([&] { ok = LaysOut(doLayout, finish, remove) && ok; });
  other.join();
  if (!ok) std::fprintf(stderr, "the tree was not laid out\n");
  return ok ? 0 : 1;
}
