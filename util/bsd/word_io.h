// Disk files as arrays of words, counted from 0.
//
// A transfer is complete when it returns. Nothing is retried: a short or failed one ends the
// process with the system's reason. Calls on one descriptor must not overlap.
#pragma once

#include <sys/vfs.h>

#include <string>

#include "util/base/word.h"

namespace morva {

constexpr Word no_descriptor = -1;

/// How a file or a unit is opened; the sign does not matter.
namespace open_mode {
constexpr Word create = 1;  ///< emptied if it exists
constexpr Word existing = 2;
constexpr Word existing_or_create = 3;  ///< for units only
constexpr Word read_only = 4;
constexpr Word read_only_shared = 5;  ///< the same as read_only on this platform
}  // namespace open_mode

/// Returns the descriptor, or no_descriptor if a file that must exist cannot be opened. A file that
/// cannot be created, or an unknown mode, ends the process.
Word openwa(const std::string& path, Word mode);

/// As openwa for open_mode::create, except that a file that exists keeps its contents.
Word open_or_create(const std::string& path);

/// Returns 0, or -1 with errno set. The descriptor is gone in either case.
int closwa(Word fd);

void readwa(Word fd, Word address, Word words, void* memory);
void writwa(Word fd, Word address, Word words, const void* memory);

// Transfers of bytes at the file's current position; they return `bytes`.
Word g_read(Word fd, void* memory, Word bytes);
Word g_write(Word fd, const void* memory, Word bytes);

/// Adds at least `words` zeros to the file, in whole file-system blocks and never less than one.
/// Only the last block is written.
void NtrEx1(Word fd, Word words);

/// Sets the file's length.
void NtrTru(Word fd, Word words);

/// The file system's block size in words.
Word ntrbks(Word fd);

/// The file's length in whole words.
Word ntrsiz(Word fd);

int g_fstatfs(Word fd, struct statfs* status);

// Transfers are synchronous here, so there is nothing to wait for or to switch.
inline void waitwa(Word /*fd*/) {}
inline void asynwa(Word /*fd*/, bool /*asynchronous*/) {}

}  // namespace morva
