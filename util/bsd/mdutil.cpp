/*
 * Wraps calls of the C library and the operating system, mostly one call to a function. The state
 * kept here is a table of floating-point constants, which the master thread fills on its first
 * lookup and later lookups read. The exec helpers share a list of words: trace_exec prints it, and
 * exec_words turns it into the argument array of the new program.
 */
#include "util/bsd/mdutil.h"

#include <fcntl.h>
#include <netdb.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "util/base/text.h"
#include "util/bsd/abort.h"
#include "util/bsd/environment.h"
#include "util/link/error.h"
#include "util/link/threads.h"

extern "C" double dlamch_(const char* name, std::size_t name_length);

namespace morva {
namespace {

/// The letters of the constants, in the order in which `lapcon` holds them.
constexpr std::string_view constant_letters = "ESBNRMULOP";
std::array<double, constant_letters.size()> lapcon;
bool lapcon_filled = false;

// getlogin finds nothing in a process without a terminal, such as a batch job; the password entry
// of the real user id is tried next.
std::string user_name() {
    if (const char* const login = getlogin()) return login;
    if (const passwd* const entry = getpwuid(getuid())) return entry->pw_name;
    return "UNKNOWN";
}

}  // namespace

double GLaMch(std::string_view name) {
    if (!lapcon_filled) {
        if (!on_master_thread()) return 0.0;
        std::ranges::transform(constant_letters, lapcon.begin(),
                               [](char letter) { return dlamch_(&letter, 1); });
        lapcon_filled = true;
    }
    for (std::size_t i = 0; i < lapcon.size(); ++i) {
        // glsame looks at first letters only, so the rest of the letters from `i` on can stand for
        // letter `i`. "Precision" matches at i = 9, the P at the end.
        if (glsame(name, constant_letters.substr(i))) return lapcon[i];
    }
    mrverr("Unrecognized argument to GLaMch.");
}

bool glsame(std::string_view a, std::string_view b) {
    // substr(0, 1) of an empty text is empty and does not throw.
    return steqcc(a.substr(0, 1), b.substr(0, 1));
}

void machin(Word& processor, Word& system) {
    processor = 40;
    system = 1;
}

double erfx(double x) { return std::erf(x); }

double erfcx(double x) { return std::erfc(x); }

void gsr48(Word seed) { srand48(seed); }

double mdutil::drand48() { return ::drand48(); }

void setprio(Word priority) { setpriority(PRIO_PROCESS, 0, static_cast<int>(priority)); }

void getprio(Word& priority) { priority = getpriority(PRIO_PROCESS, 0); }

void mdsleep(Word seconds) {
    // sleep returns the seconds still to go when a signal handler cuts it short, and the loop
    // sleeps those too. For `seconds` of -1 or less it does not run at all.
    for (Word left = capped_sum(seconds, 1); left > 0;) left = sleep(static_cast<unsigned>(left));
}

void guname(Word& length, std::span<char> buffer, Word size) {
    length = 0;
    if (size < 1) return;
    // One byte is held back for the NUL: with `size` 9, a name of 12 letters gives 8 letters and
    // length 8. With `size` below 1 the buffer is not touched.
    length = static_cast<Word>(user_name().copy(buffer.first(size).data(), size - 1));
    buffer[length] = '\0';
}

void canhnm(std::string_view name, std::span<char> official) {
    const hostent* const host = gethostbyname(std::string(name).c_str());
    assign(official, host != nullptr ? host->h_name : name);
}

void gsyst(std::string_view command) { std::ignore = std::system(std::string(command).c_str()); }

void occupy_standard_descriptors() {
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // F_GETFD succeeds on an open descriptor. The ascending order matters, as `open` returns
        // the lowest free number.
        if (fcntl(descriptor, F_GETFD) >= 0) continue;
        // The lower ones are taken by now, so `open` gives this one.
        if (open("/dev/null", O_RDWR) < 0) gperror("Cannot open /dev/null for a closed stream.");
    }
}

void fixstdin() { setlinebuf(stdout); }

void fixinout(const std::string& input, const std::string& output) {
    std::ignore = std::freopen(input.c_str(), "r", stdin);
    std::ignore = std::freopen(output.c_str(), "w", stdout);
}

int exec_words(const std::vector<std::string>& words, char* const* environment) {
    // The extra element stays null and ends the array, as execve requires. The pointers lead into
    // `words`, which must not change before the call.
    std::vector<char*> arguments(words.size() + 1, nullptr);
    std::ranges::transform(words, arguments.begin(),
                           [](const std::string& word) { return const_cast<char*>(word.c_str()); });
    // A successful execve discards the stdio buffers, and text still in them would be lost.
    std::fflush(stdout);
    // execve does not search PATH, so the first word must be a path to the program.
    return execve(arguments[0], arguments.data(), environment != nullptr ? environment : environ);
}

void trace_exec(std::string_view label, const std::vector<std::string>& words) {
    std::string line(label);
    for (const std::string& word : words) line += ' ' + word;
    gprint(line + '\n');
    dmpenv();
}

}  // namespace morva
