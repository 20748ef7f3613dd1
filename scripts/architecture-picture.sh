#!/usr/bin/env bash
# Redraws docs/architecture.svg, the folders of engine/, sdk/, game/ and apps/ and their includes,
# from the code as it stands (Graphviz; arrows that others imply are left out).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v dot >/dev/null || ! command -v tred >/dev/null; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "architecture-picture: needs Graphviz (apt-get install graphviz)" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends graphviz >/dev/null
fi
python3 tools/house/include_graph.py --check
python3 tools/house/include_graph.py --dot | tred | dot -Tsvg -o docs/architecture.svg
echo "architecture-picture: wrote docs/architecture.svg"
