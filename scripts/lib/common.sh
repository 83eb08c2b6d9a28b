# Shared helpers for the scripts in scripts/: package install, preset configure and build. Sourced, not run.
# shellcheck shell=bash

VELORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export VELORA_ROOT

velora_log() {
  printf '==> %s\n' "$*" >&2
}

velora_die() {
  printf 'error: %s\n' "$*" >&2
  exit 1
}

# Number of parallel jobs: VELORA_JOBS if set, else every core.
velora_jobs() {
  if [[ -n "${VELORA_JOBS:-}" ]]; then
    printf '%s\n' "${VELORA_JOBS}"
  else
    nproc 2>/dev/null || echo 2
  fi
}

# The package names of scripts/packages.txt, without comments and blank lines.
velora_package_list() {
  sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "${VELORA_ROOT}/scripts/packages.txt"
}

# Prints the packages of scripts/packages.txt that are not installed.
velora_missing_packages() {
  local -a wanted
  mapfile -t wanted < <(velora_package_list)
  local installed
  installed="$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${wanted[@]}" 2>/dev/null \
                 | awk '$2 == "installed" { sub(/:.*/, "", $1); print $1 }' | sort -u)"
  local package
  for package in "${wanted[@]}"; do
    grep -qxF -- "${package}" <<<"${installed}" || printf '%s\n' "${package}"
  done
}

# Installs whatever scripts/packages.txt lists and this machine lacks: as root directly, otherwise
# through non-interactive sudo, otherwise it names the packages and the command, and fails.
# VELORA_SKIP_INSTALL=1 skips the check (for machines whose packages come from elsewhere).
velora_ensure_packages() {
  if [[ "${VELORA_SKIP_INSTALL:-0}" == 1 ]]; then
    return 0
  fi
  command -v dpkg-query >/dev/null 2>&1 || velora_die "dpkg-query not found: this script expects Debian 12"
  local -a missing
  mapfile -t missing < <(velora_missing_packages)
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  velora_log "installing missing packages: ${missing[*]}"
  local -a as_root
  if [[ "$(id -u)" == 0 ]]; then
    as_root=(env)
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo -n env)
  else
    printf 'error: these packages are missing and this user cannot install them:\n  %s\n' "${missing[*]}" >&2
    printf 'install them as root, then run this script again:\n' >&2
    printf '  apt-get update && apt-get install -y --no-install-recommends %s\n' "${missing[*]}" >&2
    exit 1
  fi
  "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  mapfile -t missing < <(velora_missing_packages)
  if ((${#missing[@]} > 0)); then
    velora_die "still missing after apt-get install: ${missing[*]}"
  fi
}

# velora_configure PRESET [cmake args...]
velora_configure() {
  local preset="$1"
  shift
  velora_log "configuring preset ${preset}"
  (cd "${VELORA_ROOT}" && cmake --preset "${preset}" --log-level=NOTICE "$@")
}

# velora_build PRESET [cmake --build args...]
velora_build() {
  local preset="$1"
  shift
  velora_log "building preset ${preset}"
  (cd "${VELORA_ROOT}" && cmake --build --preset "${preset}" -j "$(velora_jobs)" "$@")
}

velora_have_display() {
  [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]
}

# Runs a command with an X display: the caller's, or a virtual one from xvfb-run when there is none and
# VELORA_XVFB is not 0. The command's exit code is returned.
velora_with_display() {
  if velora_have_display || [[ "${VELORA_XVFB:-1}" == 0 ]] || ! command -v xvfb-run >/dev/null 2>&1; then
    "$@"
  else
    xvfb-run --auto-servernum --server-args='-screen 0 1280x720x24 -nolisten tcp' "$@"
  fi
}

velora_have_clang() {
  command -v clang++-14 >/dev/null 2>&1
}
