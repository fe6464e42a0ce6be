#!/usr/bin/env bash
# The layers include only the layers below them: the core's libraries never
# include the programs' host layer (nor a sibling they do not build on), the
# chips' protocol code never includes the plug-in glue, and the GUI's folders
# depend one way: shell/ on the dialogs and pages, those on services/. (The
# GUI's eeprom/, lin/ and testinterface/ share their prefixes with the core's
# folders, so services/ is checked against shell/ and dialogs/ only.)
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
gui/services|shell dialogs
gui/dialogs|shell
gui/eeprom|shell
gui/lin|shell
gui/testinterface|shell
RULES
exit $status
