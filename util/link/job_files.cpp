#include "util/link/job_files.h"

#include <string>

#include "util/base/packed_text.h"
#include "util/base/text.h"
#include "util/bsd/environment.h"
#include "util/bsd/signals.h"
#include "util/link/arguments.h"
#include "util/link/default_names.h"
#include "util/link/error.h"
#include "util/link/job_streams.h"
#include "util/rwf/front_ends.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

constexpr Stream spare_stream = 7;
constexpr Word growth_of_busy_units = 512 * 1024;

void take_names_from_command_line() {
    for (const JobFile& file : job_files) {
        // Cut short, it would name another file, which would be opened and in the end deleted.
        if (std::ssize(argument(file.argument)) > longest_name) {
            mrverr(c_formatted("The name of the %.3s file has more than %ld characters.",
                               file.kind.data(), longest_name));
        }
        getcmc(file.argument, file.name);
        file.save = getcmn(file.argument + 1);
    }
}

void list_main_files() {
    const std::string_view entries[] = {text_of(rwfname), text_of(intname), "SAO", "SMO",
                                        text_of(d2ename), text_of(chkname), "SPR"};
    Word position = 0;
    for (const std::string_view entry : entries) {
        putcst(trimmed(entry), names, position);
        putdel(delimiter::list_end, names, position);
    }
    putdel(delimiter::bell, names, position);
}

void open_input() {
    opnout();
    if (open_stream(io.In, path_of(text_of(inpname)), OpenAs::old)) {
        mrverr("Internal input file was deleted!");
    }
}

void open_with_table(Word unit, const NameBlock& name, bool grows_often) {
    Word size = 0;
    FOpen(unit, open_mode::existing_or_create, text_of(name), 0, size);
    if (grows_often) FileIO(fio::set_rounding, unit, 1);
    FileIO(fio::set_growth, unit, grows_often ? growth_of_busy_units : 0);
}

void open_units() {
    open_with_table(job_unit::rwf, rwfname, /*grows_often=*/true);
    open_with_table(job_unit::chk, chkname, /*grows_often=*/false);
    open_with_table(job_unit::scr, scrname, /*grows_often=*/true);
    Word size = 0;
    NtrOpn(job_unit::integrals, open_mode::existing_or_create, text_of(intname), 0, size);
    NtrOpn(job_unit::d2e, open_mode::existing_or_create, text_of(d2ename), 0, size);
}

}  // namespace

void argnames(bool from_command_line, Word scratch_length, std::string_view scratch_dir,
              Word exe_length, std::string_view exe_dir, Word& saw_alternate) {
    gtrap(trap::quit_only);
    if (exe_length > 0) {
        fixenv("MORVA_EXEDIR", exe_dir.substr(0, exe_length));
        fixenv("LD_LIBRARY_PATH", exe_dir.substr(0, exe_length));
    }

    saw_alternate = 0;
    if (from_command_line) {
        take_names_from_command_line();
    } else if (set_default_names(scratch_length > 0 ? scratch_dir.substr(0, scratch_length) : "")) {
        saw_alternate = 1;
    }
    list_main_files();
}

void lxopen(Word what) {
    if (what != open_job::units_only) io = {stream::input, stream::output, spare_stream};
    if (what == open_job::everything) open_input();
    if (what < open_job::streams_only) open_units();
}

void GFName(std::string_view kind, std::span<char> name) {
    std::string field = blanks(3);
    for (const JobFile& file : job_files) {
        upcase(file.kind, field);
        if (trimmed(kind) == file.kind || trimmed(kind) == field)
            return assign(name, text_of(file.name));
    }
    assign(field, kind);
    write_fmt(io.IOut, "(' Unrecognized file ',A3,' in GFName.')", field);
    Lnk1E();
}

}  // namespace morva
