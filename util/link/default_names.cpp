#include "util/link/default_names.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "util/base/text.h"
#include "util/bsd/environment.h"
#include "util/io/layout.h"
#include "util/link/error.h"
#include "util/link/name_search.h"
#include "util/rwf/file_list.h"

namespace morva {
namespace {

constexpr std::string_view no_limit_entry = ",-1,";

std::string working_directory() {
    std::string path(PATH_MAX, '\0');
    if (getcwd(path.data(), path.size()) == nullptr) {
        mrverr(
            c_formatted("The working directory is unknown in getscd: %s.", std::strerror(errno)));
    }
    return std::string(up_to_nul(path));
}

std::string first_entry(std::string_view list) {
    Word position = 1;
    std::string name;
    Word size = 0;
    bool found = false;
    nextfn(list, position, name, size, found);
    if (!found) mrverr("Logic error in MkScrN.");
    return name;
}

std::string scratch_directory(Word which) {
    NameBlock directory{};
    const Word length = getscd(which, directory);
    return std::string(directory.data(), length);
}

/// Takes off what only an entry with others after it needs.
void end_file_list(std::string& list) {
    if (list.ends_with(no_limit_entry)) list.resize(list.size() - no_limit_entry.size() + 1);
    if (list.ends_with(',')) list.pop_back();
}

std::string file_for_entry(std::string_view entry, bool is_directory, const std::string& base,
                           const std::string& dot_extension) {
    std::string name(trimmed(entry));
    if (name.empty() || name.ends_with('/')) return name + base + dot_extension;
    if (is_directory) return name + '/' + base + dot_extension;

    NameBlock resolved{};
    Word length = 0;
    tstfil(name, dot_extension, length, resolved);
    return std::string(resolved.data(), length);
}

}  // namespace

bool set_default_names(std::string_view directory) {
    const std::string main =
        directory.empty() ? scratch_directory(scratch_dir::main) : std::string(directory);
    const std::string separate = scratch_directory(scratch_dir::alternate);
    const std::string& alternate = separate.empty() ? main : separate;

    NameBlock prefix{};
    Word length = 0;
    defbsn(prefix, length);
    assign(defname, "");
    fixnam(defname, text_of(prefix), getpid(), " ");

    const auto name_unit = [](NameBlock& name, std::string_view kind,
                              std::string_view directories) {
        SetFil(/*all_directories=*/true, /*use_all=*/true, /*use_sizes=*/true, directories,
               text_of(defname), kind, name);
    };
    name_unit(rwfname, "rwf", main);
    name_unit(chkname, "chk", main);
    name_unit(intname, "int", main);
    name_unit(d2ename, "d2e", main);
    name_unit(scrname, "scr", alternate);
    SetFil(/*all_directories=*/true, /*use_all=*/false, /*use_sizes=*/false, alternate,
           text_of(defname), "nex", nexname);
    savunx = {};
    return !separate.empty();
}

Word getscd(Word which, std::span<char> directory) {
    const bool is_main = which == scratch_dir::main || which == scratch_dir::first_of_main;
    std::string path = environment_value(is_main ? "MORVA_SCRDIR" : "MORVA_ALTSCR").value_or("");
    if (linend(path) == 0 && is_main) path = working_directory();
    if (which == scratch_dir::first_of_main) path = first_entry(path);
    path.resize(linend(path));

    const bool ends_in_size = loccb("/", path) < loccb(",", path);
    if (!path.empty() && !path.ends_with('/') && !ends_in_size) path += '/';
    assign_whole(directory, path, "getscd");
    return std::ssize(path);
}

void defbsn(std::span<char> prefix, Word& length) {
    constexpr std::string_view text = "Mrv-";
    assign(prefix, text);
    length = std::ssize(text);
}

void dirdel(std::span<char> delimiter) { assign(delimiter, "/"); }

void fixnam(std::span<char> name, std::string_view prefix, Word process, std::string_view suffix) {
    std::string text(trimmed(text_of(name)));
    if (text.empty()) {
        std::string digits = formatted("(I10.10)", process);
        digits.erase(0, digits.find_first_not_of('0'));
        text.append(trimmed_to_one(prefix)).append(digits).append(trimmed_to_one(suffix));
    }
    assign_terminated(name, text);
}

void SetFil(bool all_directories, bool use_all, bool use_sizes, std::string_view list,
            std::string_view base, std::string_view extension, std::span<char> file_list) {
    if (use_all && !use_sizes) mrverr("UseAll and not UseSiz in SetFil.");
    const std::string stem(trimmed(base));
    const std::string dot_extension = std::string(".").append(trimmed(extension));

    // The last entry may end beyond the field until its size is taken off again.
    std::string line = blanks(std::ssize(file_list) + std::ssize(no_limit_entry));
    Word end = 1;
    Word position = 1;
    do {
        std::string entry;
        Word size = 0;
        bool found = false;
        nextfn(list, position, entry, size, found);
        if (!found) break;
        const std::string file = file_for_entry(entry, all_directories, stem, dot_extension);
        PutFSz(true, use_sizes, 1, {&file, 1}, {&size, 1}, line, end);
    } while (use_all);

    line = position == 1 ? stem + dot_extension : line.substr(0, end - 1);
    end_file_list(line);
    assign_whole(file_list, line + '\0', "SetFil");
}

void PutFSz(bool more, bool use_sizes, Word n, std::span<const std::string> file_names,
            std::span<const Word> sizes, std::span<char> line, Word& position) {
    if (!use_sizes && n > 1) mrverr("N>1 but not UseSiz in PutFSz.");
    std::string list(text_of(line).substr(0, position - 1));
    for (Word i = 0; i < n; ++i) {
        list += trimmed(file_names[i]);
        if (use_sizes) list += ',' + std::to_string(sizes[i]) + ',';
    }
    if (use_sizes && !more) end_file_list(list);
    assign_whole(line, list, "PutFSz");
    position = std::ssize(list) + 1;
}

}  // namespace morva
