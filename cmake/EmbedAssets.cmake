# _tavlio_feature_note(out): the .note.gnu.property section (one
# NT_GNU_PROPERTY_TYPE_0 note of owner "GNU" with one "feature 1 AND"
# property) for the target processor, or nothing where there is none.
function(_tavlio_feature_note out)
  string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" cpu)
  if(cpu MATCHES "^(x86_64|amd64|i[3-6]86|x86)$")
    set(type 0xc0000002)  # GNU_PROPERTY_X86_FEATURE_1_AND
    set(bits 0x3)         # IBT | SHSTK
  elseif(cpu MATCHES "^(aarch64|arm64)$" AND CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(type 0xc0000000)  # GNU_PROPERTY_AARCH64_FEATURE_1_AND
    set(bits 0x3)         # BTI | PAC
  else()
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  # The property is padded to the word size: 8 bytes on 64-bit ELF, 4 on
  # 32-bit ELF (i386, x32).
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(align 3)
    set(descsz 16)
    set(pad "    .long 0\n")
  else()
    set(align 2)
    set(descsz 12)
    set(pad "")
  endif()
  set(${out} "    .section .note.gnu.property,\"a\",%note\n    .p2align ${align}\n    .long 4\n    .long ${descsz}\n    .long 5\n    .asciz \"GNU\"\n    .long ${type}\n    .long 4\n    .long ${bits}\n${pad}" PARENT_SCOPE)
endfunction()

# tavlio_embed_assets(target dir): an object library holding every file under
# dir as bytes, through one generated assembler file of .incbin lines, plus a
# table (name relative to dir, address, length) that find_embedded() searches.
function(tavlio_embed_assets target dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*)
  list(FILTER files EXCLUDE REGEX "(^|/)\\.|README|\\.md$|\\.txt$")
  list(SORT files)
  set(asm "${CMAKE_BINARY_DIR}/embedded_assets.S")
  set(tab "${CMAKE_BINARY_DIR}/embedded_assets_table.cpp")
  set(a "    .section .rodata\n")
  set(t "#include \"draw/embedded.h\"\n#include <cstddef>\nextern \"C\" {\n")
  set(entries "")
  set(i 0)
  foreach(f IN LISTS files)
    set(sym "tavlio_asset_${i}")
    string(APPEND a "    .global ${sym}\n    .global ${sym}_end\n    .balign 16\n${sym}:\n    .incbin \"${dir}/${f}\"\n${sym}_end:\n    .byte 0\n")
    string(APPEND t "extern const unsigned char ${sym}[];\nextern const unsigned char ${sym}_end[];\n")
    string(APPEND entries "    {\"${f}\", ${sym}, ${sym}_end},\n")
    math(EXPR i "${i} + 1")
  endforeach()
  string(APPEND a "    .section .note.GNU-stack,\"\",%progbits\n")
  # The linker gives the executable a control-flow protection feature only
  # when every object claims it, so an object without the property note
  # would take IBT and SHSTK (x86) or BTI and PAC (64-bit ARM) from a game
  # built with -fcf-protection or -mbranch-protection. This object holds
  # data only, which is compatible with all of them: claim them always.
  _tavlio_feature_note(note)
  string(APPEND a "${note}")
  string(APPEND t "}\nstruct EmbeddedEntry { const char* name; const unsigned char* begin; const unsigned char* end; };\n")
  string(APPEND t "static const EmbeddedEntry kEntries[] = {\n${entries}    {nullptr, nullptr, nullptr}\n};\n")
  string(APPEND t "extern const int tavlio_embedded_count = ${i};\n")
  string(APPEND t "EmbeddedFile embedded_file_at(int i) {\n  if (i < 0 || i >= tavlio_embedded_count) return {nullptr, nullptr, 0};\n  const EmbeddedEntry& e = kEntries[i];\n  return {e.name, e.begin, static_cast<unsigned>(e.end - e.begin)};\n}\n")
  # Written only when different, so an unchanged asset list rebuilds nothing.
  file(WRITE "${asm}.tmp" "${a}")
  file(WRITE "${tab}.tmp" "${t}")
  file(COPY_FILE "${asm}.tmp" "${asm}" ONLY_IF_DIFFERENT)
  file(COPY_FILE "${tab}.tmp" "${tab}" ONLY_IF_DIFFERENT)
  add_library(${target} OBJECT ${asm} ${tab})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  # Re-assemble when an embedded file changes.
  list(TRANSFORM files PREPEND "${dir}/" OUTPUT_VARIABLE deps)
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS "${deps}")
endfunction()
