#pragma once
// The update cycle of a project: how deep updates are open, the open update's undo step, whether
// it records, replays a step or is quiet, and whether the committed description is still closed.
// The outermost begin starts the description and the step; the outermost commit files or rolls
// back the step and hands the description out. It keeps the filed steps as well.
#include <memory>
#include <utility>

#include "project/CChartCommit.h"
#include "project/CDoing.h"
#include "project/CUndoHistory.h"
#include "project/CUpdateInfo.h"

namespace vlx {

class CDataCacher;
class CProject;
class CProjectPictures;

class CUpdateCycle : private CUpdateInfo::XOwner, private XDoingPlayer {
public:
  CUpdateCycle(CProject& project, CProjectPictures& pictures, CDataCacher& cacher);
  CUpdateCycle(const CUpdateCycle&) = delete;
  CUpdateCycle& operator=(const CUpdateCycle&) = delete;
  ~CUpdateCycle();

  LONG Begin(LPARAM source, LONG hint, bool undoable);
  // Null while updates stay open; else the closed description.
  XUpdator* Commit();
  LONG End(LONG result, bool replace);
  bool SetStepTexts(const WCHAR* name, const WCHAR* description, bool replace);
  // Plays steps of the history inside the open update (count as CUndoHistory::Play).
  void UndoRedo(LONG count);

  int Level() const { return m_level; }
  bool IsRecording() const { return m_level == 0 || m_recording; }
  // The commands that rebuild what they change themselves leave nothing for the caller to record.
  void StopRecording() { m_recording = false; }
  bool IsReplaying() const { return m_replaying; }
  bool IsClosed() const { return m_closed; }
  bool SetQuiet(bool suspend) { return std::exchange(m_quiet, suspend); }
  bool SetUndoEnabled(bool enable) { return std::exchange(m_undoEnabled, enable); }
  // The step that records a change now, or null: none is open, a step plays or recording is quiet.
  CDoing* RecordingStep() const { return m_replaying || m_quiet ? nullptr : m_step.get(); }
  // The most recent filed step, which takes restore values after its commit, or null.
  CDoing* RestoreStep() const { return m_replaying || m_quiet ? nullptr : m_history.Latest(); }
  CUpdateInfo& Info() { return m_info; }
  CUndoHistory& History() { return m_history; }

  // Runs the work one update deeper as the replay of a step: the commit's chart work records nothing.
  template <class F>
  void RunAsReplay(F&& work) {
    ++m_level;
    replaying(work);
    --m_level;
  }

private:
  template <class F>
  void replaying(F&& play) {
    const bool was = std::exchange(m_replaying, true);
    play();
    m_replaying = was;
  }
  void fileStep();
  void rollBack();
  // The commit's announcement masks: the key fields and the charts.
  void announce();
  void clearDescriptionWhileClosed();

  // CUpdateInfo::XOwner
  XProject* GetOwnerProject() override;
  LONG GetOwnerResult() override;
  void OnDescriptionClosed() override { m_closed = true; }
  void OnDescriptionCleared() override;

  // XDoingPlayer
  void PlaySetProp(XDataUnknown* object, LONG id, const void* data, LONG extra) override;
  void PlayOwnerSetProp(XDataUnknown* object, LONG id, const void* data, LONG extra) override;
  void PlayCreated(XDataUnknown* object) override;
  void PlayDeleted(XDataUnknown* object) override;

  CProject& m_project;
  CProjectPictures& m_pictures;
  CDataCacher& m_cacher;
  LONG m_level = 0;
  std::unique_ptr<CDoing> m_step;
  bool m_undoable = false;
  bool m_recording = true;
  bool m_replaying = false;
  bool m_quiet = false;
  bool m_undoEnabled = true;
  bool m_closed = false;
  LONG m_undoRedoCount = 0;
  CUpdateInfo m_info{*this};
  CUndoHistory m_history;
  CChartCommit::Room m_chartRoom;  // the commit's list of the charts, kept for its room
};

}  // namespace vlx
