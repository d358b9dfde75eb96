#!/usr/bin/env bash
# Domain code sees QtCore only; store code no widgets; SQL lives in store code and
# app/db only; app/ stands below every subsystem; only the shell sees the shell.
# Prints each offending line.
set -u
src=${1:?source folder}
bad=0
while IFS= read -r f; do
  if grep -nE '#include *[<"](Qt(Widgets|Sql|Gui|Network)/|Q(Widget|Sql[A-Za-z]*|Application|Dialog|Label|Painter|Printer)\b)' "$f"; then
    echo "^ $f: a domain file may include QtCore only"; bad=1
  fi
  if grep -nE '#include *[<"][a-z]+/(store|service|ui)/' "$f"; then
    echo "^ $f: a domain file may not include store, service or ui code"; bad=1
  fi
done < <(find "$src" -path '*/domain/*' -name '*.[ch]*'; find "$src/app/core" -name '*.[ch]*')
while IFS= read -r f; do
  if grep -nE '#include *[<"](QtWidgets/|Q(Widget|Application|Dialog|Label)\b)|[a-z]+/(ui|service)/' "$f"; then
    echo "^ $f: store code may not include services or windows"; bad=1
  fi
done < <(find "$src" \( -path '*/store/*' -o -path '*/app/db/*' \) -name '*.[ch]*')
# SQL is written in store code (and app/db) only.
sql='#include *[<"](QtSql/|QSql[A-Za-z]*\b)|\bQSql(Query|Database|TableModel|QueryModel|Record|Field)\b|"[^"]*\b(SELECT|INSERT INTO|DELETE FROM|CREATE TABLE|ALTER TABLE)\b|"UPDATE [A-Za-z]+ SET'
while IFS= read -r f; do
  if grep -nE "$sql" "$f"; then
    echo "^ $f: SQL belongs in store code"; bad=1
  fi
done < <(find "$src" \( -path '*/domain/*' -o -path '*/service/*' -o -path '*/ui/*' -o -path '*/cli/*' -o -path '*/shell/*' -o -path '*/app/context/*' \) -name '*.[ch]*')
while IFS= read -r f; do
  if grep -nE '#include *"(register|collections|documents|reports|yearend|shell)/' "$f"; then
    echo "^ $f: app/ stands below every subsystem"; bad=1
  fi
done < <(find "$src/app" -name '*.[ch]*')
while IFS= read -r f; do
  if grep -nE '#include *"shell/' "$f"; then
    echo "^ $f: only the program's entry and the command line use the shell"; bad=1
  fi
done < <(find "$src" -path "$src/shell" -prune -o -path "$src/cli" -prune -o -name '*.[ch]*' -print)
exit $bad
