#!/usr/bin/env bash
# The order check catches what it is there for: each fault below, planted in a copy
# of src/, makes tests/layering.sh fail; the copy without a fault passes.
set -u
here=$(cd "$(dirname "$0")" && pwd)
src=${1:?source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
check() { # expected-exit description command...
  local want=$1 what=$2; shift 2
  rm -rf "$work/src" && cp -r "$src" "$work/src"
  (cd "$work" && "$@")
  "$here/layering.sh" "$work/src" >/dev/null
  local got=$?
  if [ "$got" -ne "$want" ]; then echo "layering.sh exit $got, expected $want: $what"; status=1; fi
}
check 0 "the tree as it is" true
check 1 "app including lists" sed -i '1a #include "lists/domain/ListRoles.h"' src/app/core/Text.h
check 1 "register including collections" sed -i '1a #include "collections/domain/RoleSituation.h"' src/register/domain/RoleRecord.h
check 1 "lists including its peer yearend" sed -i '1a #include "yearend/store/Backup.h"' src/lists/ui/RolePagePrinter.h
check 1 "a SELECT in a print file" sh -c 'echo "static const char *probe = \"SELECT IDGOS FROM Gospodar\";" >> src/lists/print/RolePageForm.cpp'
check 1 "a QSqlQuery in lists/print" sh -c 'echo "class QSqlQuery; void probe(QSqlQuery &q);" >> src/lists/print/RolePageForm.h'
check 1 "an UPDATE in the workbook engine" sh -c 'echo "static const char *probe = \"UPDATE Gospodar SET ROL=1\";" >> src/app/workbook/CellRef.cpp'
check 1 "a folder the order does not name" sh -c 'mkdir -p src/reports/xlsx && touch src/reports/xlsx/A.h'
check 1 "a service including a window" sed -i '1a #include "collections/ui/TGospodarieF.h"' src/collections/service/PaymentService.h
exit $status
