#!/usr/bin/env bash
# Every plug-in file given exports the two entry points Qt's plug-in loader
# looks up, and no other symbol: no copy of the core or of the device code
# leaks out of a plug-in (cmake/plugin-exports.map).
# Usage: pluginexports.sh PLUGIN_FILE...
set -euo pipefail

expected=$'qt_plugin_instance\nqt_plugin_query_metadata'
status=0
for plugin in "$@"; do
    exported=$(nm -D --defined-only "$plugin" | awk '{ print $NF }' | sort)
    if [ "$exported" != "$expected" ]; then
        echo "$plugin exports more or less than its plug-in entry points:"
        diff <(echo "$expected") <(echo "$exported") || true
        status=1
    fi
done
[ $# -gt 0 ] || { echo "no plug-in files given"; exit 1; }
exit $status
