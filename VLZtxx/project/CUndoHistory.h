#pragma once
// The filed steps of a project's updates: the undo list and the redo list, each with its most
// recent step in front. The history owns its steps; a discarded step undoes its hold on the
// objects it recorded first.
#include <list>
#include <map>
#include <memory>

#include "project/CDoing.h"

namespace vlx {

class CUndoHistory {
public:
  CUndoHistory() = default;
  CUndoHistory(const CUndoHistory&) = delete;
  CUndoHistory& operator=(const CUndoHistory&) = delete;
  ~CUndoHistory() { Clear(true, true); }

  std::list<CDoing*>& UndoSteps() { return m_undo; }
  std::list<CDoing*>& RedoSteps() { return m_redo; }
  // The most recent undo step, or null.
  CDoing* Latest() const { return m_undo.empty() ? nullptr : m_undo.front(); }
  // A new step goes on top of the undo list and ends the redo list.
  void File(std::unique_ptr<CDoing> step);
  void Clear(bool undo, bool redo);
  // Counts the references the steps of both lists hold, per object.
  void CountHeld(std::map<XDataUnknown*, LONG>& held) const;
  // Plays up to -count steps back (undo, count negative) or count steps forth (redo), each
  // moving to the other list.
  void Play(LONG count, XDoingPlayer& player);

private:
  static void discard(std::list<CDoing*>& steps);

  std::list<CDoing*> m_undo;
  std::list<CDoing*> m_redo;
};

}  // namespace vlx
