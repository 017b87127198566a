#!/usr/bin/env bash
# Installs what is missing, builds and starts the program on its default data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh Release
exec build/release/app/desktop/chengqiong "$@"
