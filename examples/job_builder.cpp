/*
 * Builds the read-write file and the input file that a link expects to find, from a Job held in
 * memory. write_job opens the unit, lets each store function fill a global block or a local record
 * and write it to its numbered file, then closes the unit and keeps it. command_line is a separate
 * step: it sets the global file names and save flags, then has the library turn them into
 * arguments.
 */
#include "examples/job_builder.h"

#include <algorithm>

#include "util/base/text.h"
#include "util/link/basis.h"
#include "util/link/error.h"
#include "util/link/job_options.h"
#include "util/link/job_state.h"
#include "util/link/job_units.h"
#include "util/link/molecule.h"
#include "util/link/route.h"
#include "util/link/shells.h"
#include "util/num/function_maps.h"
#include "util/rwf/front_ends.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

// Both write_job and command_line take their names from here, so the started link opens the very
// files that were laid out.
std::string file_name(std::string_view kind) { return std::string("job.").append(kind); }

void store_reals(Word file, std::vector<double> values) {
    // With no values the length is 0 and nothing is written after it, which is how a job removes a
    // numbered file.
    conddf(file, std::ssize(values));
    if (!values.empty()) FileIO(fio::write, file, std::ssize(values), values.data());
}

void store_molecule(const Wavefunction& w) {
    RWMol(molecule::initialise, own_file);
    mol.NAtoms = std::ssize(w.atoms);
    mol.NAE = w.NAE;
    mol.NBE = w.NBE;
    mol.NBasis = w.NBasis;
    mol.NBsUse = w.NBsUse;
    for (Word i = 0; i < mol.NAtoms; ++i) {
        mol.AtNum[i] = w.atoms[i].number;
        mol.Charge[i] = w.atoms[i].charge;
        // Coordinates lie in one array, three to an atom: the second atom, i = 1, fills elements 3
        // to 5.
        std::ranges::copy(w.atoms[i].position, &mol.Coord[3 * i]);
    }
    RWMol(molecule::write, own_file);
}

void store_basis(const Wavefunction& w) {
    RdWrB(basis::initialise, own_file);
    Word next_primitive = 1;
    // Shells of type d and above have a second running index. An s shell of 3 primitives, a d
    // shell of 1 and an f shell of 2 get ShellA 1, 4 and 5, while ShlADF is 1 for the d shell and
    // 2 for the f shell. Both count from 1.
    Word next_d_primitive = 1;
    for (const Shell& shell : w.shells) {
        // The index i counts from 0, but NShell already includes this shell when PutCCB receives
        // it below, together with the shell's number i + 1.
        const Word i = b.NShell++;
        b.MaxTyp = std::max(b.MaxTyp, shell.type);
        b.JAn[i] = shell.atom;
        b.ShellT[i] = shell.type;
        b.ShellC[i] = shell.constraint;
        b.ShellN[i] = std::ssize(shell.exponents);
        b.ShellA[i] = next_primitive;
        next_primitive += b.ShellN[i];
        if (shell.type >= shell_type::d) {
            b.ShlADF[i] = next_d_primitive;
            next_d_primitive += b.ShellN[i];
        }
        std::ranges::copy(shell.exponents, &b.EXX[b.ShellA[i] - 1]);
        // Coefficient sets are stored lowest angular momentum first, so l starts at the shell's
        // lowest and rises with each set. A shell of type 1 that starts at 0 passes l = 0 and then
        // 1.
        Word l = ifxshc(shell.type, shell.constraint);
        for (const std::vector<double>& coefficients : shell.coefficients) {
            PutCCB(i + 1, l++, b.NShell, b.ShellT, b.ShellC, b.ShellN, b.ShellA, b.ShlADF, b.C1,
                   b.C2, b.C3, b.C4, coefficients);
        }
    }
    Word functions = 0;
    // Has to follow the loop, as it works from the types and constraints of all the shells.
    genaos(w.cartesian_d, w.cartesian_f, b.NShell, b.ShellT, b.ShellC, functions, b.AOS);
    RdWrB(basis::write, own_file);
}

void store_results(const Wavefunction& w) {
    // Words other than these two stay zero.
    std::vector<double> results(gen_words);
    results[gen_virial_ratio] = w.virial_ratio;
    results[gen_total_energy] = w.energy;
    store_reals(file::results, results);
    store_reals(file::orbital_energies, w.orbital_energies);
    // A spin set that the wavefunction lacks gets no file at all.
    if (!w.spin_sets.empty()) store_reals(file::alpha_orbitals, w.spin_sets[0]);
    if (w.spin_sets.size() > 1) store_reals(file::beta_orbitals, w.spin_sets[1]);
}

void store_items(const Job& job) {
    ILSW(lsw::reset, lsw::nowhere);
    ILSW(lsw::set, item::open_shell, job.wavefunction.spin_sets.size() > 1 ? 1 : 0);
    ILSW(lsw::set, item::cartesian_d, job.wavefunction.cartesian_d);
    ILSW(lsw::set, item::cartesian_f, job.wavefunction.cartesian_f);
    // Comes after the wavefunction's own items, so a value given in the job wins over the one
    // derived above.
    for (const auto& [number, value] : job.items) ILSW(lsw::set, number, value);
    ILSW(lsw::store, lsw::on_rwf);
}

void store_route(const Job& job) {
    // The route needs at least one entry, here and for the maximum below.
    const RouteStep first = RouteStep::of_entry(job.route.front());
    // Counts on entries that sort by set before anything else, so that the greatest entry carries
    // the highest set number.
    const Word sets = RouteStep::of_entry(std::ranges::max(job.route)).set;
    StoredRoute route{.link = first.link, .flag = 0, .NLink = 1, .spare = 0, .Lnk = {}};
    std::ranges::copy(job.route, route.Lnk.begin());
    // Makes room for the route and for the options of every set up to the highest, as the offset
    // of one set more is the end of the last.
    conddf(file::route, options_offset(sets + 1));
    write_block(file::route, route);

    for (Word set = 1; set <= sets; ++set) {
        StepOptions options =
            job.step_options.contains(set) ? job.step_options.at(set) : StepOptions{};
        // Written without from_start, so each block goes on where the previous transfer ended. The
        // sets must therefore go out in order from 1, right after the route, including those for
        // which the job gives no options.
        FileIO(fio::write, file::route, words_in<StepOptions>, &options);
        // The options of the step where the job stands are stored a second time, in a file of
        // their own.
        if (set == first.set) write_block(file::step_options, options);
    }
}

void store_job_state(const Job& job) {
    constexpr Stream wfn_stream = 21;
    JobUnits units{};
    units.IUnit(unit_of::checkpoint) = job_unit::chk;
    units.IUnit(unit_of::scratch_files) = job_unit::scr;
    units.IUnit(unit_of::integrals) = job_unit::integrals;
    units.IUnit(unit_of::d2e) = job_unit::d2e;
    units.IUnit(unit_of::wfn_stream) = wfn_stream;
    write_block(file::job_units, units);

    JobInfo job_info{};
    job_info.Info(info_word::input_records) = std::ssize(job.input);
    // Counts the lines that write_input puts into job.inp, so the two must come from the same job.
    job_info.Info(info_word::consumed_records) = job.consumed_lines;
    write_block(file::job_info, job_info);

    KJob control = job.control;
    write_block(file::job_control, control);
    Substitutions substitutions = job.substitutions;
    write_block(file::substitutions, substitutions);
}

void write_input(const Job& job) {
    constexpr Stream input = 20;
    std::error_code error = open_stream(input, file_name("inp"), OpenAs::replace);
    for (const std::string& line : job.input) write_fmt(input, "(A)", line);
    // The close is attempted only if the open succeeded, so the message gives the first error.
    if (!error) error = close_stream(input);
    if (error) mrverr("Could not write the job's input: " + error.message() + ".");
}

}  // namespace

void write_job(const Job& job) {
    Word size = 0;
    FOpen(job_unit::rwf, open_mode::create, file_name("rwf"), 0, size);
    store_molecule(job.wavefunction);
    store_basis(job.wavefunction);
    store_results(job.wavefunction);
    store_items(job);
    store_route(job);
    store_job_state(job);
    // Last of the stores, so that a job can replace or remove a numbered file written above.
    for (const auto& [file, values] : job.files) store_reals(file, values);
    fclose(job_unit::rwf, dispose::keep);
    write_input(job);
}

std::vector<std::string> command_line(const Job& job, const std::string& program) {
    // link_command_line is handed only the program and the memory, so the flags and names must be
    // in the globals before the call. A later call for another job overwrites them.
    savunx = job.save;
    for (const JobFile& file : job_files) assign_terminated(file.name, file_name(file.kind));
    return link_command_line(program, std::to_string(job.memory));
}

}  // namespace morva
