#pragma once
// The panels that persons and boxes are dragged from onto a chart. The persons palette and the
// search panel name a person by a record that only the panel which wrote it resolves (its
// instance stamp and the person's id); the tree panel names boxes by the ids of its rows.
#include <cstdint>

class XChPerson;
class XChPosition;

// "CF_Zentara5.unassgndPerson" carries the stamp and the id (12 bytes); "CF_Zentara5.searchfmt"
// the stamp, how the drop makes the box (0 a copy, 1 moved) and the id (16 bytes).
struct CPanelPersonRecord {
  uint32_t stamp = 0;
  int32_t howCreate = 0;
  uint64_t personId = 0;
};

class IPanelPersonFinder {
public:
  virtual ~IPanelPersonFinder() = default;
  // The person the record names, with a reference; false for a record of another panel or run,
  // or a person that is gone.
  virtual bool findPerson(const CPanelPersonRecord& record, XChPerson** person) = 0;
};

class ISearchPanelPersons : public IPanelPersonFinder {
public:
  // Runs the search again, later: a drop changed what it finds.
  virtual void searchAgain() = 0;
};

class ITreePanelPositions {
public:
  virtual ~ITreePanelPositions() = default;
  // The box of the row with the id; null when no row has it.
  virtual XChPosition* positionOfRow(long id) const = 0;
};
