#pragma once
// The link annotation the publisher writes for a comment record of a page; for the programs that
// probe the comment reader outside a publishing run.
#include <cstdint>
#include <string>
#include <vector>

// The annotation's dictionary; empty when the comment holds no link or the link is left off the
// page. Links inside the document lead to its first page.
std::string LinkAnnotation(const std::vector<uint8_t>& comment);
