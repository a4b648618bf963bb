#include "files/earliest/CConnectorPens.h"

#include <algorithm>
#include <initializer_list>

namespace ZTX {
namespace {

bool among(int code, std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

enum class EFamily { kTree, kGrid, kMatrix, kPair, kSide, kFour, kTwo, kColumn, kPlain };

EFamily familyOf(int code) {
  if (among(code, {0, 1})) return EFamily::kTree;
  if (code == 34) return EFamily::kGrid;
  if (among(code, {2, 5, 12, 16, 18, 22, 23, 29})) return EFamily::kMatrix;
  if (among(code, {3, 25})) return EFamily::kPair;
  if (among(code, {6, 7, 9, 19, 24, 26, 28, 32, 33})) return EFamily::kSide;
  if (code == 8) return EFamily::kFour;
  if (code == 15) return EFamily::kTwo;
  if (code == 4) return EFamily::kColumn;
  return EFamily::kPlain;
}

void every(CConnectorList& out, int n, int id) {
  for (int i = 0; i < n; ++i) out.emplace_back(i, id);
}

CConnectorList wholeBranch(EFamily family, int n) {
  CConnectorList out;
  switch (family) {
    case EFamily::kTree:
    case EFamily::kGrid:
      if (n <= 1) out = {{0, 2}, {0, 1}};
      break;
    case EFamily::kMatrix: out = {{0, 2}}; break;
    case EFamily::kPair: out = {{0, 2}, {1, 2}}; break;
    case EFamily::kSide: out = {{0, 2}, {0, 1}}; break;
    default: break;
  }
  if (family == EFamily::kFour) n = std::min(n, 4);
  if (family == EFamily::kTwo) n = std::min(n, 2);
  every(out, n, 3);
  out.emplace_back(kOwner, 0);
  return out;
}

CConnectorList oneChild(EFamily family, int code, int m, int k, bool shifted) {
  switch (family) {
    case EFamily::kTree:
    case EFamily::kFour: return {{m - 1, 1}, {m - k - 1, 2}};
    case EFamily::kGrid: {
      const int e = shifted ? 1 : 0;
      auto at = [e](int i) { return i < 0 ? i : i + e; };
      return {{at(m - 1), 1}, {at(m - k - 1), 2}, {at(m - 2 * k - 1), 4}, {at(m - 3 * k - 1), 5}};
    }
    case EFamily::kMatrix: {
      CConnectorList out = {{m - 1, 1}};
      if (m - k > 0) out.emplace_back(m - k, 2);
      if (code == 12 || code == 22) out.emplace_back(m - k, 3);
      return out;
    }
    case EFamily::kPair: {
      CConnectorList out = {{m - 1, 1}};
      if (2 * (m - k) > 0) out.emplace_back(2 * (m - k), 2);
      out.emplace_back(2 * (m - k) + 1, 2);
      return out;
    }
    case EFamily::kSide:
      if ((code == 7 || code == 9) && m == 1) return {{1, 1}};
      if (among(code, {24, 26, 32})) return {{m, 1}};
      return {};
    case EFamily::kTwo: {
      CConnectorList out = {{m - 1, 1}, {m - k - 1, 2}};
      if (m - 2 * k > 1) out.emplace_back(m - 2 * k, 3);
      if (m - 2 * k + 1 >= 2) out.emplace_back(m - 2 * k + 1, 3);
      return out;
    }
    case EFamily::kColumn: return {{m - 1, 1}};
    case EFamily::kPlain: return {{m, 1}, {m, 2}, {m, 3}};
  }
  return {};
}

}  // namespace

CConnectorList ConnectorsOfPen(int layoutCode, int n, int m, int k, bool shifted) {
  const EFamily family = familyOf(layoutCode);
  CConnectorList out = m == 0 ? wholeBranch(family, n) : oneChild(family, layoutCode, m, k, shifted);
  // Only the children there are; the owner's own connector always.
  std::erase_if(out, [n](const std::pair<int, int>& entry) { return entry.first != kOwner && (entry.first < 0 || entry.first >= n); });
  return out;
}

}  // namespace ZTX
