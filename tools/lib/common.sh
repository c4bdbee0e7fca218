# Shared functions for tools/play, tools/test and .ci/run. Source it; do not run it.
# shellcheck shell=bash

# The repository root, found from this file's own place (tools/lib/common.sh).
PP_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
PP_PACKAGES_FILE="$PP_ROOT/tools/packages.txt"

# Prints a message to stderr, prefixed with the calling script's name.
pp_log() {
  printf '%s: %s\n' "$(basename "$0")" "$*" >&2
}

# Prints an error to stderr and returns 1 (callers run under set -e).
pp_die() {
  pp_log "error: $*"
  return 1
}

# Prints the package names of tools/packages.txt, one a line, without comments.
pp_package_list() {
  [[ -r "$PP_PACKAGES_FILE" ]] || pp_die "cannot read $PP_PACKAGES_FILE" || return 1
  local line
  while IFS= read -r line || [[ -n "$line" ]]; do
    line="${line%%#*}"
    line="${line//[[:space:]]/}"
    [[ -n "$line" ]] && printf '%s\n' "$line"
  done <"$PP_PACKAGES_FILE"
  return 0
}

# Prints the packages of tools/packages.txt that are not installed, one a line.
pp_missing_packages() {
  local pkgs pkg status
  pkgs="$(pp_package_list)" || return 1
  for pkg in $pkgs; do
    # One status line per installed architecture; any fully installed one will do.
    status="$(dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null || true)"
    [[ $'\n'"$status"$'\n' == *$'\n'"install ok installed"$'\n'* ]] || printf '%s\n' "$pkg"
  done
}

# Installs the missing packages of tools/packages.txt; does nothing when all are there.
pp_install_deps() {
  command -v dpkg-query >/dev/null 2>&1 ||
    pp_die "dpkg-query not found: these scripts install Debian 12 packages;" \
      "on another system install the packages in $PP_PACKAGES_FILE by hand" || return 1

  local missing
  missing="$(pp_missing_packages)" || return 1
  [[ -z "$missing" ]] && return 0

  local -a pkgs
  mapfile -t pkgs <<<"$missing"

  local -a as_root=()
  if [[ "$(id -u)" -ne 0 ]]; then
    command -v sudo >/dev/null 2>&1 ||
      pp_die "missing packages: ${pkgs[*]}; not root and sudo is not installed," \
        "so install them as root: apt-get install ${pkgs[*]}" || return 1
    as_root=(sudo)
  fi

  pp_log "installing missing packages: ${pkgs[*]}"
  # env passes DEBIAN_FRONTEND through sudo, which drops the caller's environment.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update </dev/null ||
    pp_die "apt-get update failed" || return 1
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${pkgs[@]}" </dev/null ||
    pp_die "apt-get install failed for: ${pkgs[*]}" || return 1
}

# Prints BUILD_DIR as an absolute path; a relative one is taken from the repo root.
pp_build_path() {
  case "$1" in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s\n' "$PP_ROOT/$1" ;;
  esac
}

# Configures the repo into BUILD_DIR: pp_configure BUILD_DIR [extra cmake args].
pp_configure() {
  [[ $# -ge 1 && -n "$1" ]] || pp_die "pp_configure: no build folder given" || return 1
  local dir
  dir="$(pp_build_path "$1")"
  shift
  local -a args=()
  if [[ "${CI:-}" == "true" ]]; then
    args+=(-DPADPILOT_WERROR=ON) # CI holds the code to a clean build
  fi
  cmake -S "$PP_ROOT" -B "$dir" "${args[@]}" "$@"
}

# Builds BUILD_DIR on every core: pp_build BUILD_DIR [extra cmake --build args].
pp_build() {
  [[ $# -ge 1 && -n "$1" ]] || pp_die "pp_build: no build folder given" || return 1
  local dir
  dir="$(pp_build_path "$1")"
  shift
  cmake --build "$dir" -j "$(nproc)" "$@"
}
