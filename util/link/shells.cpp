#include "util/link/shells.h"

namespace morva {

Word ifxshc(Word type, Word shell_constraint) {
    const bool has_lower = type == shell_type::p ? shell_constraint != constraint::single
                                                 : shell_constraint == constraint::all_lower;
    return has_lower ? shell_type::s : type;
}

Word nfunsh(Word cartesian_d, Word cartesian_f, Word type, Word shell_constraint) {
    if (type == shell_type::p && shell_constraint == constraint::single)
        return cartesian_count(type);

    const Word pure_up_to_type = capped_product(capped_sum(type, 1), capped_sum(type, 1));
    if (type <= shell_type::p) return pure_up_to_type;

    // Cartesian d functions are one more than pure ones, so the flag itself is the difference.
    if (shell_constraint == constraint::all_lower) {
        return cartesian_f == pure ? capped_sum(pure_up_to_type, cartesian_d)
                                   : cartesian_count_up_to(type) - 1 + cartesian_d;
    }
    if (type == shell_type::d) return pure_count(type) + cartesian_d;
    return cartesian_f == cartesian ? cartesian_count(type) : pure_count(type);
}

void getmbn(Word cartesian_d, Word cartesian_f, Word NShell, std::span<const Word> ShellT,
            std::span<const Word> ShellC, Word& functions) {
    functions = 0;
    for (Word i = 0; i < NShell; ++i) {
        functions = capped_sum(functions, nfunsh(cartesian_d, cartesian_f, ShellT[i], ShellC[i]));
    }
}

}  // namespace morva
