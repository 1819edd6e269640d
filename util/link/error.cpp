#include "util/link/error.h"

#include "util/base/text.h"
#include "util/bsd/abort.h"
#include "util/link/clocks.h"
#include "util/link/hand_over.h"
#include "util/link/job_state.h"
#include "util/link/job_streams.h"
#include "util/link/threads.h"

namespace morva {
namespace {

Logical inmflg;

void print_termination_line(Word code) {
    const std::string date = current_date();
    const std::string_view link = trimmed_to_one(text_of(lnknmc));
    if (code == externally_requested) {
        write_fmt(io.IOut, "(' Externally requested termination via Lnk1E in ',A,' at',A,'.')",
                  link, date);
    } else if (inmrvs()) {
        write_fmt(io.IOut, "(' Error termination via Lnk1e in ',A,' at ',A,'.')", link, date);
    } else {
        write_fmt(io.IOut, "(' Error termination via Lnk1e at ',A,'.')", date);
    }
}

/// `chain` takes all three of these locks, and would wait for ever for one that its own thread
/// holds.
bool chain_would_wait() {
    return holds_lock(lock::file_io) || holds_lock(lock::open_close) || holds_lock(lock::hand_over);
}

}  // namespace

void mrverr(std::string_view message) {
    write_fmt(io.IOut, "(1X,A)", message);
    Lnk1E();
}

void check_range(std::string_view where, std::string_view name, Word value, Word low, Word high) {
    if (within(value, low, high)) return;
    mrverr(c_formatted("%s=%ld is outside %ld to %ld in %s.", std::string(name).c_str(), value, low,
                       high, std::string(where).c_str()));
}

void Lnk1E(Word code) {
    if (code == 0) code = 1;
    print_termination_line(code);
    if (inmrvs() && !chain_would_wait()) chain(end_of_job, code);
    mrvabt(code);
}

bool inmrvs(Word /*unused*/) { return inmflg; }

void setinm(Word flag) { inmflg = flag == inside_link; }

bool lindal(Word /*unused*/) { return trimmed(text_of(lnknmc)).ends_with('l'); }

int clindal() { return up_to_nul(text_of(lnknmc)).ends_with('l') ? 1 : 0; }

}  // namespace morva
