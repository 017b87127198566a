#!/usr/bin/env bash
# Pictures of the real windows into docs/screenshots (or the folder given),
# taken under Xvfb by the picture tools of a release build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh Release -DCQ_BUILD_BENCH=ON
xvfb-run -a build/release/tools/screens/main_screens "${1:-docs/screenshots}"
xvfb-run -a build/release/tools/screens/startup_screens "${1:-docs/screenshots}"
xvfb-run -a build/release/tools/screens/main_screens "${1:-docs/screenshots}" dlt
