#pragma once
// Output of several files and folders (a web page with its site folder) put in place as a whole.
// Everything is written in a private folder beside the target; Commit moves each item over the
// one of its name beside the target, and puts back what was there when a move fails. Output that
// is never committed is removed, so a run that fails or is cancelled leaves the target's folder
// as it was.
#include <string>
#include <vector>

class CStagedOutput {
public:
  CStagedOutput() = default;
  ~CStagedOutput() { Discard(); }
  CStagedOutput(const CStagedOutput&) = delete;
  CStagedOutput& operator=(const CStagedOutput&) = delete;

  // Makes the private folder in the target's folder; false when that cannot be done.
  bool Begin(const std::string& target);
  bool IsBegun() const { return !m_folder.empty(); }
  // Where the item of that name beside the target is written meanwhile.
  std::string Staged(const std::string& name) const { return m_folder + "/" + name; }
  // Moves each staged item (a file or a folder, named as beside the target) into its place; what
  // was there goes only once every item is in place. False, with everything as it was, when an
  // item is missing or cannot be moved. The private folder goes in either case.
  bool Commit(const std::vector<std::string>& names);
  // Removes the private folder with everything in it.
  void Discard();

private:
  std::string m_folder, m_target;
};
