#pragma once
// The file description of a plug-in library, in place of its version resource: an ELF note that
// the library carries and that a host reads from the file before it loads anything.
#include <string>
#include <vector>

// Put in one source file of a library: ZT_MODULE_DESCRIPTION("Zentara 7 Publisher").
#define ZT_MODULE_DESCRIPTION(text)                                        \
  __asm__(".pushsection .note.zentara.description,\"a\",@note\n"           \
          ".balign 4\n"                                                    \
          ".long 2f - 1f\n"                                                \
          ".long 4f - 3f\n"                                                \
          ".long 1\n"                                                      \
          "1: .asciz \"Zentara\"\n"                                        \
          "2: .balign 4\n"                                                 \
          "3: .asciz \"" text "\"\n"                                       \
          "4: .balign 4\n"                                                 \
          ".popsection\n")

// The description of the library file at the path; empty when it has none or is no ELF file.
std::string GetModuleDescription(const std::string& path);
// The names of the libraries that the library file at the path needs (its DT_NEEDED entries), in
// their order; empty when it needs none or is no ELF file.
std::vector<std::string> GetModuleDependencies(const std::string& path);
