#!/usr/bin/env bash
# Starts what exists of the demo. Called by `make demo` after the build.
set -euo pipefail
build=${1:-build}
echo "Veldan: the exam client itself (the window a candidate uses) is not built yet."
echo "What exists today is the foundation: the text formats, the scrambled files, the key set and"
echo "the media cipher, with their tests (make test). The data tool is at $build/bin/veldan-tool."
"$build/bin/veldan-tool" --help
