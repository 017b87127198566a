# Sourced by the Windows scripts: install_missing PACKAGE… installs through
# apt-get the packages that are not installed yet (needs say and as_root).
install_missing() {
  missing=
  for p in "$@"; do
    # Read to the end: a grep -q that stops early could end dpkg-query by SIGPIPE.
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep 'install ok installed' >/dev/null || missing="$missing $p"
  done
  if [ -n "$missing" ]; then
    say "installing:$missing"
    as_root apt-get update -q
    # shellcheck disable=SC2086
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
  fi
}
