# What ./play and ./check share: getting the packages, and building. Sourced from the top of the checkout.

wanted_packages() {
    grep -vE '^(#|$)' packages.txt
}

missing_packages() {
    # shellcheck disable=SC2046
    comm -23 <(wanted_packages | sort) <(
        dpkg-query -W -f '${db:Status-Status} ${Package}\n' $(wanted_packages) 2>/dev/null |
            sed -n 's/^installed //p' | sort -u)
}

install_packages() {
    if ! command -v apt-get >/dev/null; then
        [ -d build ] || printf '%s\n' "This is not Debian. Install your system's equivalents of these packages first:" \
            "$(wanted_packages | xargs)" >&2
        return
    fi

    local missing as_root=()
    mapfile -t missing < <(missing_packages)
    [ ${#missing[@]} -gt 0 ] || return 0
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# How many jobs to run at once: GRUMM_JOBS, or one for each processor. Set it lower on a shared machine.
job_count() {
    echo "${GRUMM_JOBS:-$(nproc)}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
    cmake --build --preset "$preset" --parallel "$(job_count)" ${1:+--target} "$@"
}
