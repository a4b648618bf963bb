#pragma once
// Folder listings in the Unix form that FTP servers send for LIST:
// "drwxr-xr-x 2 user group 4096 Jan 10 12:34 name", one entry a line.
#include <string>
#include <string_view>
#include <vector>

struct CFtpListEntry {
  std::string name;
  bool isFolder = false;
};

// The entries in listing order; lines that are not entries (totals, blank lines) are skipped.
std::vector<CFtpListEntry> ParseFtpListing(std::string_view listing);
