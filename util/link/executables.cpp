#include "util/link/executables.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <span>
#include <vector>

#include "util/base/text.h"
#include "util/bsd/abort.h"
#include "util/bsd/environment.h"
#include "util/bsd/mdutil.h"
#include "util/bsd/memory.h"
#include "util/bsd/scratch.h"
#include "util/link/debug_bits.h"
#include "util/link/file_names.h"
#include "util/link/job_streams.h"

namespace morva {
namespace {

bool tracing() { return debug_bit_at_start(debug::exec_trace); }

std::string in_directory(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && !path.ends_with('/')) path += '/';
    return path.append(name);
}

std::string no_executable(const std::string& name) {
    return "No executable for file " + name + ".";
}

void check_table_word(const char* name, Word value, Word low, Word high) {
    if (within(value, low, high)) return;
    gprterr(c_formatted("Bad substitution table: %s=%ld is outside %ld to %ld.", name, value, low,
                        high));
    mrvabt();
}

std::optional<std::string> substituted_program(Word link, const std::string& name) {
    check_table_word("nsubst", substn.nsubst, 0, Substitutions::capacity);
    const auto links = std::span(substn.linkn).first(substn.nsubst);
    const Word i = std::ranges::find(links, link) - links.begin();
    if (i == substn.nsubst) return std::nullopt;

    const std::string_view directory = text_of(substn.linkd[i]);
    check_table_word("lendir", substn.lendir[i], 1, std::ssize(directory));
    if (tracing()) {
        gprint(c_formatted("Taking exe name from subst %ld, link %ld, len %ld, dir %s.\n", i, link,
                           substn.lendir[i], std::string(trimmed(directory)).c_str()));
    }
    std::string path = in_directory(directory.substr(0, substn.lendir[i]), name);
    if (!isexe(path)) gperror(no_executable(path) + '\n');
    return path;
}

SearchPath full_search_path(SearchPath path) {
    if (!path) path = exetrn ? exetrn : environment_value("MORVA_EXEDIR");
    const SearchPath parallel_path = environment_value("MORVA_LEXEDIR");
    if (!parallel_path || get_envint("MORVA_NPROCL") <= 1) return path;
    return path ? *parallel_path + ':' + *path : parallel_path;
}

/// `after_message` is what the two callers differ in: it follows the first line of a failure.
std::string locate_program(Word link, const SearchPath& given_path, const char* after_message) {
    const std::string name = c_formatted("l%ld.exe", link);
    if (std::optional<std::string> path = substituted_program(link, name)) return *path;

    const SearchPath search_path = full_search_path(given_path);
    std::string path;
    if (!findexe(name, search_path, path)) {
        gprterr(no_executable(name) + after_message);
        gperror("Search path MORVA_EXEDIR is \"" + search_path.value_or("(null)") + "\"\n");
    }
    if (tracing()) gprint("Taking exe name from MORVA_EXEDIR -- " + path + ".\n");
    return path;
}

/// The words that go before the link's own command line.
std::vector<std::string> placement_words() {
    const std::optional<std::string> setting = environment_value("MORVA_DPLACE");
    if (!setting) return {};

    std::vector<std::string> words{placement_tool, "-x2"};
    const bool has_options = *setting != "1";
    if (has_options) words.push_back(*setting);
    if (tracing()) {
        std::fprintf(stderr, "using dplace with -x2%s\n",
                     has_options ? (' ' + *setting).c_str() : "");
    }
    return words;
}

}  // namespace

void getexen(Word link, std::string& path, const SearchPath& search_path) {
    path = locate_program(link, search_path, "");
}

void mrvexec(Word link) {
    const std::vector<std::string> command_line =
        link_command_line(locate_program(link, std::nullopt, "\n"), std::to_string(maxmem.MemArg));
    if (tracing()) trace_exec("executing", command_line);
    chainc(io.In, io.IOut);
    gfree();

    std::vector<std::string> words = placement_words();
    words.insert(words.end(), command_line.begin(), command_line.end());
    const int status = exec_words(words, myenvir);
    gprint(c_formatted("Returned from execl, istat=%d, errno=%d!", status, errno));
    gperror("Returned from execl!\n");
}

bool findexe(std::string_view name, const SearchPath& search_path, std::string& path) {
    for (const std::string& directory : split(search_path.value_or(""), ":")) {
        path = in_directory(directory, name);
        if (isexe(path)) return true;
    }
    return false;
}

bool isexe(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 &&
           (status.st_mode & (status.st_uid == geteuid() ? S_IXUSR : S_IXGRP)) != 0;
}

}  // namespace morva
