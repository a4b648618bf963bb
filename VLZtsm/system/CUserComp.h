#pragma once
// Whether a name is the current user's or this computer's. Both names are read once, in the
// ANSI code page; a name that cannot be read stays empty.
class CUserComp {
public:
  CUserComp();
  // Compared without regard to letter case; false for null.
  bool isMe(const char* name) const;
  bool isMyComp(const char* name) const;

private:
  char m_computerName[16] = {};
  char m_userName[257] = {};
};
