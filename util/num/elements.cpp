#include "util/num/elements.h"

#include <string_view>

#include "util/base/text.h"

namespace morva {
namespace {

constexpr Word lowest_number = -2;
constexpr Word highest_number = 118;

// clang-format off
constexpr std::string_view table[] = {
    "TV", "X",  "Bq",
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne",
    "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar", "K",  "Ca",
    "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr",
    "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn",
    "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb",
    "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg",
    "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm",
    "Md", "No", "Lr", "Rf", "Db", "Sg", "Bh", "Hs", "Mt", "Ds",
    "Uu", "Ub", "Ut", "Uq", "Up", "Uh", "Us", "Uo",
};
// clang-format on
static_assert(std::ssize(table) == highest_number - lowest_number + 1);

}  // namespace

void fillel(Word first, Word last, std::span<ElementSymbol> symbols) {
    for (Word i = 0; i <= last - first; ++i) {
        const Word number = first + i;
        const bool known = within(number, lowest_number, highest_number);
        assign(symbols[i], known ? table[number - lowest_number] : "??");
    }
}

}  // namespace morva
