#!/usr/bin/env bash
# The layers include only the layers below them: the core's libraries never
# include the programs' host layer (nor a sibling they do not build on), and
# the chips' protocol code never includes the plug-in glue.
# Usage: includelayering.sh SOURCE_ROOT
set -euo pipefail

root="$1"
status=0
# folder | folders whose headers it must not include
while IFS='|' read -r folder forbidden; do
    for layer in $forbidden; do
        if hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]$layer/" \
                       --include='*.h' --include='*.cpp' "$root/$folder"); then
            echo "$folder includes $layer/ headers:"
            echo "$hits"
            status=1
        fi
    done
done <<'RULES'
core/interfaces|host templates eeprom lin
core/templates|host interfaces eeprom lin
core/files|host interfaces templates eeprom lin testinterface
core/eeprom|host lin
core/lin|host eeprom
core/testinterface|host interfaces templates eeprom lin
devices/shared/protocol|plugin transfer chips
devices/shared/chips|plugin transfer
devices/shared/transfer|plugin chips
RULES
exit $status
