#include "project/CUndoHistory.h"

namespace vlx {

void CUndoHistory::File(std::unique_ptr<CDoing> step) {
  discard(m_redo);
  m_undo.push_front(step.release());
}

void CUndoHistory::Clear(bool undo, bool redo) {
  if (redo) discard(m_redo);
  if (undo) discard(m_undo);
}

void CUndoHistory::CountHeld(std::map<XDataUnknown*, LONG>& held) const {
  for (const std::list<CDoing*>* steps : {&m_undo, &m_redo})
    for (const CDoing* step : *steps) step->CountHeld(held);
}

void CUndoHistory::Play(LONG count, XDoingPlayer& player) {
  for (LONG i = count; i < 0 && !m_undo.empty(); ++i) {
    CDoing* step = m_undo.front();
    step->PlayUndo(player);
    m_undo.pop_front();
    m_redo.push_front(step);
  }
  for (LONG i = count; i > 0 && !m_redo.empty(); --i) {
    CDoing* step = m_redo.front();
    step->PlayRedo(player);
    m_redo.pop_front();
    m_undo.push_front(step);
  }
}

void CUndoHistory::discard(std::list<CDoing*>& steps) {
  std::list<CDoing*> taken;
  taken.swap(steps);
  for (CDoing* step : taken) delete step;  // which discards it first
}

}  // namespace vlx
