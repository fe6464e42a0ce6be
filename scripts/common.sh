# Shared by demo.sh and test.sh: the project folder and the Debian packages
# the build needs. Source it; it defines functions only.

VOLTARIS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# ccache makes a second build on the same machine fast.
VOLTARIS_PACKAGES=(cmake ninja-build g++ pkg-config qtbase5-dev qtbase5-dev-tools libftdi1-dev ccache)
# The GUI tests render text into screenshots; the smoke test runs the GUI
# program under a display server of its own (Xvfb) and looks at its window
# through Xlib; the tests also play the adapter at the USB level, on umockdev.
VOLTARIS_TEST_PACKAGES=(fonts-dejavu-core xvfb libx11-dev umockdev libumockdev-dev)

voltaris_package_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Installs the missing packages, the build's and any named; needs no root when
# nothing is missing.
voltaris_install_packages() {
    local missing=() package
    for package in "${VOLTARIS_PACKAGES[@]}" "$@"; do
        voltaris_package_installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Build jobs: every core unless VOLTARIS_JOBS says otherwise.
voltaris_jobs() {
    echo "${VOLTARIS_JOBS:-$(nproc)}"
}
