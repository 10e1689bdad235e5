#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <string>

namespace tavo {

// The functions of libarchive this layer calls, loaded with the library when
// the first archive is read: a command that opens a plain list does not pay
// for loading it and what it needs (libxml2 and ICU among them), a few
// milliseconds of every short tavolist run.
struct LibArchive {
#define TAVO_LIBARCHIVE_FUNCTION(name) decltype(&::name) name = nullptr;
#include "archive/libarchive_functions.inc"
#undef TAVO_LIBARCHIVE_FUNCTION
};

// The library, loaded once; nullptr when it cannot be, with the reason in `error`.
const LibArchive* loadLibArchive(std::string& error);

} // namespace tavo
