// The size of the thread team, and the numbered locks.
#pragma once

#include "util/base/word.h"

namespace morva {

namespace lock {
constexpr Word create_only = 0;
constexpr Word file_io = 1;     ///< every FileIO call
constexpr Word open_close = 2;  ///< FOpen and fclose; taken before file_io
constexpr Word hand_over = 3;   ///< chain, which never releases it
constexpr Word last = 20;
}  // namespace lock

/// Waits for a lock and takes it; the locks are not recursive. The first call creates them and must
/// come before any other thread runs. A number out of range ends the job.
void MDLock(Word number);
void mdunlck(Word number);

/// Whether the calling thread has taken the lock.
bool holds_lock(Word number);

/// Holds a lock until the end of the scope.
class ScopedLock {
public:
    explicit ScopedLock(Word number) : number_(number) { MDLock(number_); }
    ~ScopedLock() { mdunlck(number_); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    Word number_;
};

/// The modes of NProc.
namespace nproc {
constexpr Word all = 0;      ///< the job's processor count
constexpr Word current = 1;  ///< the count that `all`, `at_most` or `set_to` last gave
constexpr Word suspend = 2;  ///< the job's count, but one thread runs until the next `set_to`
constexpr Word at_most(Word count) { return -count; }
constexpr Word set_to(Word count) { return count + 2; }  ///< changes the job's count
}  // namespace nproc

/// Returns the number of threads to plan for and sizes the team. A team that then has another size
/// ends the process. Inside a parallel region it answers 1 and changes nothing.
Word NProc(Word mode);

/// Sizes the team and exports the count for the programs that follow. `initialise` also switches
/// off dynamic and nested teams.
void gsetmp(bool initialise, Word threads);

/// The calling thread's number from 0 inside a parallel region, `outside` elsewhere.
Word mdpart(Word outside);

inline bool on_master_thread() { return mdpart(0) == 0; }

}  // namespace morva
