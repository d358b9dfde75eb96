#!/usr/bin/env bash
# The house's order, checked on every file of src/ (and the benchmarks):
# - the subsystems stand in the order written once in src/CMakeLists.txt ("Order: a < b, c < d");
#   an include may only go down it, never up nor sideways to a peer; every folder of src/ must
#   have its place in that line;
# - inside a subsystem: domain code sees QtCore only and no store, service or window code;
#   store code no services or windows; services no windows;
# - SQL is written in store code and app/db only.
# Prints each offending line; exits 1 when there is one.
set -u
src=${1:?source folder}
bench=${2:-}
bad=0
fail() { echo "^ $1"; bad=1; }

# The order: each subsystem's rank; peers share one.
order=$(sed -n 's/^# Order: *//p' "$src/CMakeLists.txt")
[ -n "$order" ] || { echo "no '# Order:' line in $src/CMakeLists.txt"; exit 1; }
declare -A rank
r=0
IFS='<' read -ra levels <<<"$order"
for level in "${levels[@]}"; do
  IFS=',' read -ra names <<<"$level"
  for n in "${names[@]}"; do
    n=$(echo "$n" | tr -d '[:space:]')
    [ -n "$n" ] && rank[$n]=$r
  done
  r=$((r + 1))
done

# Every folder of src/ is a subsystem with a place in the order.
for d in "$src"/*/; do
  s=$(basename "$d")
  [ -n "${rank[$s]+x}" ] || fail "$src/$s: a folder of src/ that the order in $src/CMakeLists.txt does not name"
done

# Includes go down the order (a file may include its own subsystem).
subsystem_of() { local p=${1#"$src"/}; echo "${p%%/*}"; }
while IFS= read -r f; do
  own=$(subsystem_of "$f")
  [ -n "${rank[$own]+x}" ] || continue
  while IFS=: read -r line target; do
    [ -n "$target" ] || continue
    [ "$target" = "$own" ] && continue
    [ -n "${rank[$target]+x}" ] || continue
    if [ "${rank[$target]}" -ge "${rank[$own]}" ]; then
      echo "$f:$line: includes $target/"
      fail "$f: $own may only include what stands below it ($order)"
    fi
  done < <(grep -nE '^ *# *include *"[a-z]+/' "$f" | sed -E 's/^([0-9]+):.*include *"([a-z]+)\/.*/\1:\2/')
done < <(find "$src" -name '*.[ch]*' -type f)

# Layers inside a subsystem.
while IFS= read -r f; do
  if grep -nE '#include *[<"](Qt(Widgets|Sql|Gui|Network)/|Q(Widget|Sql[A-Za-z]*|Application|Dialog|Label|Painter|Printer)\b)' "$f"; then
    fail "$f: a domain file may include QtCore only"
  fi
  if grep -nE '#include *[<"][a-z]+/(store|service|ui|print)/' "$f"; then
    fail "$f: a domain file may not include store, service, print or window code"
  fi
done < <(find "$src" -path '*/domain/*' -name '*.[ch]*'; find "$src/app/core" -name '*.[ch]*')
while IFS= read -r f; do
  if grep -nE '#include *[<"](QtWidgets/|Q(Widget|Application|Dialog|Label)\b)|[a-z]+/(ui|service)/' "$f"; then
    fail "$f: store code may not include services or windows"
  fi
done < <(find "$src" \( -path '*/store/*' -o -path '*/app/db/*' \) -name '*.[ch]*')
while IFS= read -r f; do
  if grep -nE '#include *[<"](QtWidgets/|Q(Widget|Application|Dialog|Label)\b)|"[a-z]+/ui/' "$f"; then
    fail "$f: a service may not include windows"
  fi
done < <(find "$src" -path '*/service/*' -name '*.[ch]*')

# SQL is written in store code (and app/db) only: every other folder is searched,
# printing code and the workbook engine included.
sql='#include *[<"](QtSql/|QSql[A-Za-z]*\b)|\bQSql(Query|Database|TableModel|QueryModel|Record|Field|Driver)\b|"[^"]*\b(SELECT|INSERT INTO|DELETE FROM|CREATE TABLE|ALTER TABLE|DROP TABLE)\b|"UPDATE [A-Za-z]+ SET'
while IFS= read -r f; do
  if grep -nE "$sql" "$f"; then
    fail "$f: SQL belongs in store code"
  fi
done < <(find "$src" ${bench:+"$bench"} \( -path '*/store/*' -o -path "$src/app/db/*" \) -prune -o -name '*.[ch]*' -type f -print)

exit $bad
