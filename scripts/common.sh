# Sourced by the scripts beside it: moves to the top of the checkout and defines the set-up steps.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# A job that ends in error dies by SIGSEGV, and the tests end many that way.
ulimit -c 0

is_installed() {
    [[ $(dpkg-query --show --showformat='${db:Status-Status}' "$1" 2>/dev/null) == installed ]]
}

is_offered() {
    [[ $(LC_ALL=C apt-cache policy "$1") =~ Candidate:\ [0-9] ]]
}

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

needs_blas() {
    [[ -z ${BLA_VENDOR:-} ]] &&
        ! is_installed libatlas-base-dev &&
        ! is_installed libopenblas-openmp-dev
}

# Installs what the build needs, and the packages given, as far as they are missing.
install_packages() {
    if ! command -v apt-get >/dev/null; then
        echo "No apt-get here: assuming that the packages named in README.md are installed."
        return
    fi

    local package missing=()
    for package in g++ cmake ninja-build libgtest-dev libgmock-dev liblapack-dev "$@"; do
        is_installed "$package" || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || needs_blas || return 0

    echo "Some packages are missing; updating the package lists."
    as_root apt-get update -qq
    if needs_blas; then
        if is_offered libatlas-base-dev; then
            missing+=(libatlas-base-dev)
        else
            missing+=(libopenblas-openmp-dev)
        fi
    fi
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -qq --yes --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    cmake --preset "$preset" --log-level=WARNING ${MORVA_WERROR:+"-DMORVA_WERROR=$MORVA_WERROR"}
    cmake --build --preset "$preset" --target "${@:-all}"
}
