#!/usr/bin/env bash
# Redraws docs/layers.svg: the libraries and what they link, as `cmake --graphviz` sees them
# (needs graphviz's dot; the test layers.graph checks the same graph without it).
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=build/graph
rm -rf "$dir"
mkdir -p "$dir"
cp cmake/layers/CMakeGraphVizOptions.cmake "$dir"/
cmake -S . -B "$dir" -G Ninja -DEDGEBALL_TESTS=OFF --graphviz="$dir/deps.dot" >/dev/null
cmake -DGRAPH="$dir/deps.dot" -P tests/layers/check_graph.cmake
dot -Tsvg "$dir/deps.dot" -o docs/layers.svg
echo "docs/layers.svg"
