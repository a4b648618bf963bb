#include "tools/common/NewBoxLook.h"

#include <vector>

namespace {

constexpr DWORD kMultiRecordFlag = 0x400000;
constexpr LONG kRootKind = 5, kGroupNodeKind = 6;

bool IsPlain(XChPosition* box) { return (box->GetFlags(0) & kMultiRecordFlag) == 0; }
bool HoldsBoxes(XChPosition* box) {
  const LONG kind = box->GetKind();
  return kind == kRootKind || kind == kGroupNodeKind;
}

std::vector<XPtr<XChPosition>> SubBoxes(XChPosition* box) {
  std::vector<XPtr<XChPosition>> boxes;
  const LONG count = box->GetChildCount(nullptr);
  for (LONG i = 0; i < count; ++i) {
    XPtr<XChPosition> child;
    if (box->GetChild(i, &child) >= 0 && child) boxes.push_back(child);
  }
  return boxes;
}

}  // namespace

XPtr<XChPosition> NewBoxLook(XChPosition* host) {
  const std::vector<XPtr<XChPosition>> boxes = SubBoxes(host);
  if (boxes.empty()) return XPtr<XChPosition>(host);
  XPtr<XChPosition> fallback;
  for (auto at = boxes.rbegin(); at != boxes.rend(); ++at) {
    XChPosition* box = at->get();
    XPtr<XChPosition> look(box);
    if (HoldsBoxes(box)) {
      const std::vector<XPtr<XChPosition>> inner = SubBoxes(box);
      look = inner.empty() ? XPtr<XChPosition>(box) : inner.front();
      for (auto in = inner.rbegin(); in != inner.rend(); ++in)
        if (IsPlain(in->get())) return *in;
      if (at == boxes.rbegin()) fallback = look;
      continue;
    }
    if (IsPlain(box)) return look;
    if (at == boxes.rbegin()) fallback = look;
  }
  return fallback;
}

XPtr<XChPosition> ChartTopBox(XChart* chart) {
  XPtr<XChSubChart> main;
  XPtr<XChPosition> top;
  if (chart && chart->GetMainSubChart(&main) && main) main->GetRootBox(&top);
  return top;
}
