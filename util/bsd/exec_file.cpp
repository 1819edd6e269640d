#include "util/bsd/exec_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "util/base/text.h"
#include "util/bsd/abort.h"
#include "util/bsd/mdutil.h"
#include "util/link/file_names.h"

namespace morva {
namespace {

constexpr std::size_t longest_line = 10240;
constexpr Word most_words = 99;
constexpr Word longest_memory_text = 19;

struct ExecFile {
    std::string path;
    std::FILE* file = nullptr;
    std::vector<std::string> words{};

    const std::string& program() const { return words[0]; }
    const std::string& memory() const { return words[1]; }
    const std::string& name(const JobFile& kind) const { return words[kind.argument]; }

    void read_flag(const JobFile& kind, Word& flag) const {
        std::sscanf(words[kind.argument + 1].c_str(), "%ld", &flag);
    }
};

ExecFile read_exec_file(std::string_view quoted_path) {
    ExecFile exec{.path = unqarg(quoted_path)};
    exec.file = std::fopen(exec.path.c_str(), "re");
    if (exec.file == nullptr) {
        gprterr("failed to open execfile");
        std::exit(EXIT_FAILURE);
    }

    std::string line(longest_line, '\0');
    line.resize(std::fread(line.data(), 1, line.size(), exec.file));
    if (line.empty()) gperror("failed to read exec line");
    const Word count = cinicmp(line, most_words - 1, exec.words);
    if (count < command_line_words) gperror("narg wrong in rdexecfile");

    gprint(c_formatted("narg %ld", count));
    for (Word i = 0; i < count; ++i) gprint(c_formatted("arg %ld %s", i, exec.words[i].c_str()));
    return exec;
}

int close_and_delete(const ExecFile& exec) {
    if (std::fclose(exec.file) != 0) gprint("fclose of file " + exec.path + " failed.");
    const int status = unlink(exec.path.c_str());
    if (status != 0) gprint("unlinkof file " + exec.path + " failed.");
    return status;
}

void check_word_lengths(const ExecFile& exec) {
    const auto check = [&](Word index, Word longest) {
        if (std::ssize(exec.words[index]) <= longest) return;
        errno = ENAMETOOLONG;
        gperror(
            c_formatted("Word %ld of the exec file has more than %ld characters.", index, longest));
    };
    check(0, longest_name);
    check(1, longest_memory_text);
    for (const JobFile& kind : job_files) check(kind.argument, longest_name);
}

/// Taken for 0, a flag that is no number would have its file deleted at the end of the job.
void check_save_flags(const ExecFile& exec) {
    for (const JobFile& kind : job_files) {
        const Word index = kind.argument + 1;
        const char* const text = exec.words[index].c_str();
        Word flag = 0;
        char excess = 0;
        if (std::sscanf(text, "%ld %c", &flag, &excess) == 1) continue;
        errno = EINVAL;
        gperror(c_formatted("Word %ld of the exec file, \"%s\", is no save flag.", index, text));
    }
}

}  // namespace

void lexec(std::string_view exec_file, bool trace) {
    const ExecFile exec = read_exec_file(exec_file);
    check_word_lengths(exec);
    check_save_flags(exec);
    for (const JobFile& kind : job_files) {
        assign(kind.name, exec.name(kind) + '\0');
        exec.read_flag(kind, kind.save);
    }
    close_and_delete(exec);

    const std::vector<std::string> words = link_command_line(exec.program(), exec.memory());
    if (trace) trace_exec("lexec executing", words);
    const int status = exec_words(words, nullptr);
    gprint(c_formatted("Returned from execl,istat=%d,errno=%d!", status, errno));
    gprint("Returned from execl!");
}

int rdexecfile(std::string_view exec_file, std::string& program, std::string& memory,
               std::string& chk, Word& save_chk, std::string& intg, Word& save_int,
               std::string& rwf, Word& save_rwf, std::string& d2e, Word& save_d2e, std::string& scr,
               Word& save_scr, std::string& inp, Word& save_inp, std::string& out, Word& save_out,
               std::string& nex, Word& save_nex) {
    const ExecFile exec = read_exec_file(exec_file);
    program = exec.program();
    memory = exec.memory();
    const std::pair<std::string&, Word&> results[] = {
        {chk, save_chk}, {intg, save_int}, {rwf, save_rwf}, {d2e, save_d2e},
        {scr, save_scr}, {inp, save_inp},  {out, save_out}, {nex, save_nex}};
    for (std::size_t i = 0; i < job_files.size(); ++i) {
        results[i].first = exec.name(job_files[i]);
        exec.read_flag(job_files[i], results[i].second);
    }
    return close_and_delete(exec);
}

Word cinicmp(std::string_view line, Word last_index, std::vector<std::string>& words) {
    line = up_to_nul(line.substr(0, line.find('\n')));
    words.clear();
    bool inquot = false;
    bool inarg = false;
    const auto take = [&](char c) {
        if (!std::exchange(inarg, true)) {
            if (std::ssize(words) > last_index) gperror("Too many arguments in cinicmp.");
            words.emplace_back();
        }
        words.back() += c;
    };

    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool escapes_next = !inquot && line[i] == '\\' && i + 1 < line.size();
        if (escapes_next || line.substr(i).starts_with("\"\"")) {
            take(line[++i]);
        } else if (line[i] == '"') {
            inquot = !inquot;
        } else if (line[i] == ' ' && !inquot) {
            inarg = false;
        } else {
            take(line[i]);
        }
    }
    return std::ssize(words);
}

std::string unqarg(std::string_view text) { return without_quoting(up_to_nul(text)); }

std::string qarg(std::string_view text) { return qqarg(text, '"'); }

std::string qqarg(std::string_view text, char quote) {
    std::string quoted(1, quote);
    for (const char c : text) quoted.append(c == quote ? 2 : 1, c);
    return quoted + quote;
}

}  // namespace morva
