#!/usr/bin/env bash
# The game holds none of the test seams: no fault injection into the data
# files, no replaced embedded files, no writable puzzle for tests, no drawing
# log and none of the lettering check's variables. The test build beside it
# (tavlio_checked) holds every one, so the check is seen to find them.
set -u
bin=$1
checked=${TAVLIO_CHECKED:-$(dirname "$1")/tavlio_checked}
command -v nm >/dev/null && command -v strings >/dev/null || { echo "nm or strings missing"; exit 77; }
[ -x "$checked" ] || { echo "no tavlio_checked beside $bin"; exit 77; }
# Without optimisation the compiler keeps the empty stand-ins and the dead
# branches that name the hooks, so only an optimised build says what ships.
case "${TAVLIO_BUILD_TYPE-unknown}" in
  Debug|"") echo "an unoptimised build (${TAVLIO_BUILD_TYPE:-no build type}) keeps dead code"; exit 77 ;;
esac

symbols=(set_atomic_write_fault set_temporary_file_refused set_data_read_fault override_embedded
         clear_embedded_overrides puzzle_for_tests drawlog_on drawlog_picture drawlog_copy
         drawlog_begin_text drawlog_box)
variables=(TAVLIO_TEGNLOG TAVLIO_PAUSE TAVLIO_FULD_LISTE TAVLIO_PUSLESPIL TAVLIO_GEMMEFEJL)

fail=0
# holds BINARY: the seams found in it, one a line.
holds() {
  { nm -C "$1" 2>/dev/null | grep -oE "\b($(IFS='|'; echo "${symbols[*]}"))\(" | tr -d '('
    strings -a "$1" | grep -oE "\b($(IFS='|'; echo "${variables[*]}"))\b"; } | sort -u
}
in_game=$(holds "$bin")
in_checked=$(holds "$checked")
for seam in "${symbols[@]}" "${variables[@]}"; do
  if grep -qx "$seam" <<<"$in_game"; then
    echo "FAIL the game holds $seam"; fail=1
  elif ! grep -qx "$seam" <<<"$in_checked"; then
    echo "FAIL the test build lacks $seam: the check cannot see it"; fail=1
  else
    echo "ok $seam"
  fi
done
exit $fail
