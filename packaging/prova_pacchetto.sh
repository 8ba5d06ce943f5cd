#!/usr/bin/env bash
# Checks the Debian package as a user's machine gets it: lintian, the menu entries and the
# AppStream metadata validated, the files it ships, and its programs, extracted into a scratch
# root, making and using each user's folder (HOME in a scratch folder, the offscreen platform).
#   packaging/prova_pacchetto.sh [quarzana_VERSION_ARCH.deb]
# Without a package, scripts/package builds it (its output in build-package/package.log).
# Every check prints "ok - ..." or "FAIL - ..." with what it found; the last line counts them.
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

deb=${1:-}
if [ -z "$deb" ]; then
    build=${MEROLAN_PACKAGE_BUILD:-$repo/build-package}
    mkdir -p "$build"
    log="$build/package.log"
    echo "prova_pacchetto: building the package (scripts/package, output in $log)"
    if ! "$repo/scripts/package" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "FAIL - scripts/package failed; its output is in $log" >&2
        exit 1
    fi
    deb=$(tail -n 1 "$log")
fi
[ -f "$deb" ] || { echo "FAIL - no package file \"$deb\"" >&2; exit 1; }
deb=$(realpath "$deb")
echo "prova_pacchetto: checking $deb"

scratch=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/quarzana-pacchetto.XXXXXX")")
# Other users than the one running the tests go through it (the permission cases run as nobody).
chmod 0755 "$scratch"
finish() {
    # The programs this script started that a failed check left running: those whose
    # executable lies in the scratch folder.
    local p
    for p in /proc/[0-9]*; do
        case "$(readlink "$p/exe" 2>/dev/null)" in "$scratch"/*) kill -KILL "${p#/proc/}" ;; esac
    done 2>/dev/null
    wait 2>/dev/null
    chmod -R u+rwX "$scratch" 2>/dev/null
    rm -rf "$scratch"
}
trap finish EXIT

passed=0
failed=0
pass() {
    passed=$((passed + 1))
    echo "ok - $*"
}
fail() {
    failed=$((failed + 1))
    echo "FAIL - $*" >&2
}
# check WHAT COMMAND...: one check; the command prints what is wrong when it fails.
check() {
    local what=$1
    shift
    local out
    if out=$("$@" 2>&1); then
        pass "$what"
    else
        fail "$what"
        [ -n "$out" ] && printf '%s\n' "$out" | sed 's/^/    /' >&2
    fi
}

# ---------------------------------------------------------------------------------------------
# The package file
pkg="$scratch/radice"
mkdir -p "$pkg"
dpkg-deb -x "$deb" "$pkg" || { echo "FAIL - dpkg-deb cannot extract $deb" >&2; exit 1; }
shipped="$pkg/usr/share/quarzana"
version=$(sed -n 's/^project(merolan .*VERSION \([0-9.]*\)).*/\1/p' "$repo/CMakeLists.txt")
arch=$(dpkg --print-architecture)

lintian_clean() {
    # Errors and warnings fail (a warning that stays is overridden with its reason); the
    # informational tags are shown. Lintian's note about running as root is dropped.
    lintian --fail-on error,warning --display-info --pedantic "$deb" 2>&1 |
        grep -v '^running with root privileges is not recommended!$'
    return "${PIPESTATUS[0]}"
}
lint=$(lintian_clean)
lint_rc=$?
[ -n "$lint" ] && printf 'lintian: %s\n' "$lint"
if [ "$lint_rc" -eq 0 ]; then pass "lintian reports no error and no warning"; else
    fail "lintian reports errors or warnings (above)"; fi

control_fields() {
    local bad=0 f
    [ "$(dpkg-deb -f "$deb" Package)" = quarzana ] || { echo "Package is not quarzana"; bad=1; }
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
        { echo "Version $(dpkg-deb -f "$deb" Version), the project's is $version"; bad=1; }
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] ||
        { echo "Architecture $(dpkg-deb -f "$deb" Architecture), the machine's is $arch"; bad=1; }
    local depends
    depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
    for f in libqt6widgets6 libqt6gui6 libqt6printsupport6 libc6 fonts-liberation2 \
        qt6-translations-l10n xdg-utils; do
        grep -qx "$f" <<<"$depends" || { echo "Depends lacks $f"; bad=1; }
    done
    [ "$(dpkg-deb -f "$deb" Recommends)" = cups ] || { echo "Recommends is not cups"; bad=1; }
    return $bad
}
check "control fields: quarzana $version for $arch, the libraries, fonts, translations, opener" \
    control_fields

owned_by_root() {
    dpkg-deb -c "$deb" | awk '$2 != "root/root" { print "not root/root: " $0; bad = 1 }
                             END { exit bad }'
}
check "every file of the package belongs to root" owned_by_root

# The shipped files are the installation folder's (install/ and the README), byte for byte,
# read-only for the users.
shipped_files() {
    local bad=0 rel
    while IFS= read -r rel; do
        if ! cmp -s "$repo/install/$rel" "$shipped/$rel"; then echo "differs or missing: $rel"; bad=1; fi
    done < <(cd "$repo/install" && find . -type f | sed 's|^\./||')
    cmp -s "$repo/README.md" "$shipped/README.md" || { echo "README.md differs or missing"; bad=1; }
    while IFS= read -r rel; do
        [ "$rel" = README.md ] || [ -f "$repo/install/$rel" ] || { echo "not in install/: $rel"; bad=1; }
    done < <(cd "$shipped" && find . -type f | sed 's|^\./||')
    local modes
    modes=$(find "$shipped" \( -type f ! -perm 0644 \) -o \( -type d ! -perm 0755 \))
    [ -z "$modes" ] || { echo "modes other than 0644 (files) and 0755 (folders): $modes"; bad=1; }
    return $bad
}
check "usr/share/quarzana holds install/ and README.md, same bytes, read-only" shipped_files

package_files() {
    local bad=0 f
    for f in usr/bin/merolan usr/bin/verdanil usr/bin/verdanil_cifra; do
        if [ ! -f "$pkg/$f" ] || [ "$(stat -c %a "$pkg/$f")" != 755 ]; then
            echo "no program $f (0755)"
            bad=1
        fi
    done
    for f in usr/share/applications/it.quarzana.merolan.desktop \
        usr/share/applications/it.quarzana.verdanil.desktop \
        usr/share/metainfo/it.quarzana.quarzana.metainfo.xml \
        usr/share/icons/hicolor/scalable/apps/it.quarzana.quarzana.svg \
        usr/share/man/man1/merolan.1.gz usr/share/man/man1/verdanil.1.gz \
        usr/share/man/man1/verdanil_cifra.1.gz usr/share/doc/quarzana/copyright \
        usr/share/doc/quarzana/changelog.gz usr/share/lintian/overrides/quarzana; do
        [ -f "$pkg/$f" ] || { echo "missing $f"; bad=1; }
    done
    local s png
    for s in 16 22 24 32 48 64 128 256; do
        png="$pkg/usr/share/icons/hicolor/${s}x$s/apps/it.quarzana.quarzana.png"
        [[ "$(file -b "$png" 2>/dev/null)" == "PNG image data, $s x $s,"* ]] ||
            { echo "no $s x $s PNG icon"; bad=1; }
    done
    return $bad
}
check "programs, menu entries, metadata, icon at every size, manual pages, copyright, changelog" \
    package_files

check "desktop-file-validate accepts both menu entries" \
    desktop-file-validate "$pkg"/usr/share/applications/it.quarzana.merolan.desktop \
    "$pkg"/usr/share/applications/it.quarzana.verdanil.desktop
desktop_entries() {
    local bad=0 f p
    for f in merolan verdanil; do
        p="$pkg/usr/share/applications/it.quarzana.$f.desktop"
        grep -qx "Exec=$f" "$p" || { echo "$f: Exec is not the program by name"; bad=1; }
        grep -qx "Icon=it.quarzana.quarzana" "$p" || { echo "$f: not the suite's icon"; bad=1; }
        local k
        for k in Name GenericName Comment; do
            grep -q "^$k\[it\]=" "$p" || { echo "$f: no Italian $k"; bad=1; }
        done
    done
    return $bad
}
check "menu entries start the programs by name, with the suite's icon and Italian texts" \
    desktop_entries
check "appstreamcli validate --no-net --pedantic accepts the metadata" \
    appstreamcli validate --no-net --pedantic "$pkg"/usr/share/metainfo/it.quarzana.quarzana.metainfo.xml
check "appstreamcli validate-tree finds the entries and the icon the metadata names" \
    appstreamcli validate-tree --no-net --pedantic "$pkg"

manual_pages() {
    local bad=0 p out
    for p in merolan verdanil verdanil_cifra; do
        out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$pkg/usr/share/man/man1/$p.1.gz" 2>&1 >/dev/null)
        [ -z "$out" ] || { echo "$p.1: $out"; bad=1; }
        out=$(LC_ALL=C.UTF-8 man -l "$pkg/usr/share/man/man1/$p.1.gz" 2>/dev/null)
        grep -q "local/share/quarzana" <<<"$out" || { echo "$p.1 says nothing of the user's folder"; bad=1; }
    done
    return $bad
}
check "the manual pages render without warnings" manual_pages

hardened() {
    # Each tool's output read whole: grep -q stopping early would fail the pipe (pipefail).
    local bad=0 p b header segments dynamic sections symbols
    for p in merolan verdanil verdanil_cifra; do
        b="$pkg/usr/bin/$p"
        header=$(readelf -h "$b") segments=$(readelf -lW "$b") dynamic=$(readelf -d "$b")
        sections=$(readelf -SW "$b") symbols=$(nm -D "$b")
        grep -q 'Type:.*DYN' <<<"$header" || { echo "$p: not PIE"; bad=1; }
        grep -q GNU_RELRO <<<"$segments" || { echo "$p: no relro"; bad=1; }
        grep -q 'FLAGS.*NOW' <<<"$dynamic" || { echo "$p: not bound now"; bad=1; }
        ! grep -Eq 'RPATH|RUNPATH' <<<"$dynamic" || { echo "$p: has an RPATH"; bad=1; }
        ! grep -q '\.symtab' <<<"$sections" || { echo "$p: not stripped"; bad=1; }
        grep -q __stack_chk_fail <<<"$symbols" || { echo "$p: no stack protector"; bad=1; }
        grep -q '_chk@' <<<"$symbols" || { echo "$p: no fortified function"; bad=1; }
    done
    return $bad
}
check "programs stripped, PIE, relro, bound now, fortified, stack-protected, no RPATH" hardened

# ---------------------------------------------------------------------------------------------
# The programs, run from the scratch root as a user starts them from the menu or the PATH.
snapshot() {  # what a tree holds: every entry's kind and mode, every file's bytes
    (cd "$1" && find . -printf '%P %y %m\n' | LC_ALL=C sort &&
        find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r md5sum)
}
snapshot "$pkg" >"$scratch/radice.prima"

logs="$scratch/log"
elsewhere="$scratch/altrove"  # the working directory the programs are started from
mkdir -p "$logs" "$elsewhere"
runtime="$scratch/runtime"
mkdir -m 0700 "$runtime"
last_err=
# How launch starts a program: from which folder, as whom (empty: as the one running the tests),
# with which variables besides HOME and the platform.
run_dir=$elsewhere
run_as=()
run_env=("XDG_RUNTIME_DIR=$runtime")
# launch HOME PROGRAM [VAR=VALUE...]: starts a program of the package in the background, with a
# bare environment; its pid is in $last_pid, its error output in the file $last_err.
launch() {
    local home=$1 prog=$2
    shift 2
    last_err=$(mktemp "$logs/$prog.XXXXXX")
    (cd "$run_dir" && exec "${run_as[@]}" env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 \
        QT_QPA_PLATFORM=offscreen "${run_env[@]}" "$@" "$pkg/usr/bin/$prog" \
        </dev/null >"$last_err.out" 2>"$last_err") &
    last_pid=$!
}
stop() {
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 0
}
# settled PID FOLDER: waits (30 s at most) until the program runs in FOLDER.
settled() {
    local pid=$1 folder=$2 _
    for _ in $(seq 1 300); do
        if [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$folder" ]; then return 0; fi
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the program ended before running in $folder; its error output:"
            cat "$last_err"
            return 1
        fi
        sleep 0.1
    done
    echo "after 30 s the program does not run in $folder (its working directory:" \
        "$(readlink "/proc/$pid/cwd"))"
    return 1
}
# complete FOLDER: FOLDER is a user's folder holding every shipped file with its bytes, and no
# working file of a replacement.
complete() {
    local folder=$1 bad=0 rel
    [ -d "$folder" ] || { echo "no folder $folder"; return 1; }
    [ "$(stat -c %a "$folder")" = 700 ] || { echo "$folder has mode $(stat -c %a "$folder"), not 700"; bad=1; }
    while IFS= read -r rel; do
        cmp -s "$shipped/$rel" "$folder/$rel" || { echo "$folder lacks $rel or holds other bytes"; bad=1; }
    done < <(cd "$shipped" && find . -type f | sed 's|^\./||')
    local left
    left=$(find "$folder" -name '*~'; find "$(dirname "$folder")" -maxdepth 1 -name '*~')
    [ -z "$left" ] || { echo "working files left: $left"; bad=1; }
    return $bad
}
# first_start HOME PROGRAM FOLDER [VAR=VALUE...]: a start that makes FOLDER whole and runs in it.
first_start() {
    local home=$1 prog=$2 folder=$3
    shift 3
    launch "$home" "$prog" "$@"
    local pid=$last_pid rc=0
    settled "$pid" "$folder" && complete "$folder" || rc=1
    stop "$pid"
    return $rc
}

# Where the folder is, for each value of XDG_DATA_HOME: a table of cases.
while IFS='|' read -r name xdg where; do
    home="$scratch/casa-$name"
    mkdir -p "$home"
    vars=()
    [ "$xdg" = "(unset)" ] || vars=("XDG_DATA_HOME=${xdg//@HOME@/$home}")
    folder=${where//@HOME@/$home}
    check "first start of merolan, XDG_DATA_HOME $name: ${where//@HOME@/\~} made from the shipped files, run in it" \
        first_start "$home" merolan "$folder" "${vars[@]}"
done <<'EOF'
unset|(unset)|@HOME@/.local/share/quarzana
empty||@HOME@/.local/share/quarzana
relative|dati|@HOME@/.local/share/quarzana
absolute|@HOME@/xdg|@HOME@/xdg/quarzana
EOF
no_relative_folder() {
    [ ! -e "$elsewhere/dati" ] || { echo "a relative XDG_DATA_HOME made $elsewhere/dati"; return 1; }
}
check "a relative XDG_DATA_HOME makes nothing beside the working directory" no_relative_folder

# A second start keeps what the user changed and brings back what the user removed.
home1="$scratch/casa-unset"
folder1="$home1/.local/share/quarzana"
printf '; cambiato\r\n' >>"$folder1/StaDiff.frf"
cp "$folder1/StaDiff.frf" "$scratch/StaDiff.cambiato"
rm "$folder1/Giorni.imt" "$folder1/sistemi/07_numeri_3_ambo.rid"
second_start() {
    launch "$home1" merolan
    local pid=$last_pid rc=0
    settled "$pid" "$folder1" || rc=1
    cmp -s "$scratch/StaDiff.cambiato" "$folder1/StaDiff.frf" ||
        { echo "the changed StaDiff.frf was replaced"; rc=1; }
    cmp -s "$shipped/Giorni.imt" "$folder1/Giorni.imt" || { echo "Giorni.imt not brought back"; rc=1; }
    cmp -s "$shipped/sistemi/07_numeri_3_ambo.rid" "$folder1/sistemi/07_numeri_3_ambo.rid" ||
        { echo "sistemi/07_numeri_3_ambo.rid not brought back"; rc=1; }
    stop "$pid"
    return $rc
}
check "a second start keeps a changed file and brings back removed ones" second_start

# A newer package's template joins the folder; the user's files stay.
newer="$scratch/radice-nuova"
cp -a "$pkg" "$newer"
printf '[Report]\r\nFormat=1\r\n[End]\r\n' >"$newer/usr/share/quarzana/StaNuovo.frf"
snapshot "$newer" >"$scratch/radice-nuova.prima"
newer_package() {
    local before rc=0
    before=$(snapshot "$folder1")
    local saved=$pkg
    pkg=$newer
    launch "$home1" merolan
    pkg=$saved
    local pid=$last_pid
    settled "$pid" "$folder1" || rc=1
    cmp -s "$newer/usr/share/quarzana/StaNuovo.frf" "$folder1/StaNuovo.frf" ||
        { echo "the newer package's StaNuovo.frf was not added"; rc=1; }
    stop "$pid"
    diff <(printf '%s\n' "$before") <(snapshot "$folder1") | grep '^[<>]' | grep -v StaNuovo.frf &&
        { echo "(above: what else changed in the user's folder)"; rc=1; }
    return $rc
}
check "a newer package's shipped file is added, the folder's own files stay" newer_package

# A second user has a folder of their own; the first user's stays as it is.
home2="$scratch/casa-seconda"
mkdir -p "$home2"
second_user() {
    local before rc=0
    before=$(snapshot "$folder1")
    first_start "$home2" merolan "$home2/.local/share/quarzana" || rc=1
    [ "$(snapshot "$folder1")" = "$before" ] || { echo "the first user's folder changed"; rc=1; }
    return $rc
}
check "a second user gets a folder of their own, the first user's untouched" second_user

# A first start cut short by a kill at any moment is completed by the next one.
for delay in 0 0.02 0.05 0.1 0.3; do
    home="$scratch/casa-interrotta-$delay"
    mkdir -p "$home"
    killed_then_completed() {
        launch "$home" merolan
        sleep "$delay"
        stop "$last_pid"
        first_start "$home" merolan "$home/.local/share/quarzana"
    }
    check "a first start killed after ${delay} s is completed by the next start" killed_then_completed
done

# verdanil makes and uses the same folder as merolan.
home3="$scratch/casa-verdanil"
mkdir -p "$home3"
check "first start of verdanil makes the folder from the shipped files and runs in it" \
    first_start "$home3" verdanil "$home3/.local/share/quarzana"
verdanil_same_folder() {
    local before rc=0
    before=$(snapshot "$folder1")
    launch "$home1" verdanil
    settled "$last_pid" "$folder1" || rc=1
    stop "$last_pid"
    [ "$(snapshot "$folder1")" = "$before" ] || { echo "verdanil's start changed the folder"; rc=1; }
    return $rc
}
check "verdanil runs in merolan's folder of the same user and replaces nothing there" \
    verdanil_same_folder

# verdanil_cifra writes the control file into the user's folder unless told another path.
home4="$scratch/casa-cifra"
mkdir -p "$home4"
folder4="$home4/.local/share/quarzana"
cifra() {  # cifra HOME [VAR=VALUE...] -- ARGS...: verdanil_cifra run in the foreground
    local home=$1
    shift
    local vars=()
    while [ "$1" != -- ]; do vars+=("$1"); shift; done
    shift
    (cd "$elsewhere" && timeout 30 env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "${vars[@]}" \
        "$pkg/usr/bin/verdanil_cifra" "$@")
}
printf '%s\r\n' http://127.0.0.1:8000/estratti.dbf.zip estratti.dbf Prova2024 '' QIM >"$elsewhere/controllo.txt"
cifra_default() {
    local rc=0
    cifra "$home4" -- controllo.txt || { echo "verdanil_cifra TESTO ended with $?"; return 1; }
    complete "$folder4" || rc=1
    [ -f "$folder4/Quarzana.GLL" ] || { echo "no Quarzana.GLL in $folder4"; return 1; }
    ! cmp -s "$elsewhere/controllo.txt" "$folder4/Quarzana.GLL" || { echo "Quarzana.GLL is not enciphered"; rc=1; }
    cifra "$home4" -- chiaro.txt --decifra || { echo "verdanil_cifra TESTO --decifra ended with $?"; rc=1; }
    cmp -s "$elsewhere/controllo.txt" "$elsewhere/chiaro.txt" ||
        { echo "the user's Quarzana.GLL does not decipher to the text"; rc=1; }
    [ ! -e "$elsewhere/Quarzana.GLL" ] || { echo "a Quarzana.GLL was written in the working directory"; rc=1; }
    return $rc
}
check "verdanil_cifra TESTO makes the user's folder and writes Quarzana.GLL there; --decifra reads it" \
    cifra_default
cifra_named() {
    local rc=0
    cifra "$home4" -- controllo.txt altro.GLL || { echo "verdanil_cifra TESTO FILE ended with $?"; return 1; }
    cmp -s "$folder4/Quarzana.GLL" "$elsewhere/altro.GLL" ||
        { echo "altro.GLL is not the same control file"; rc=1; }
    rm -f "$elsewhere/chiaro.txt"
    cifra "$home4" -- chiaro.txt altro.GLL --decifra || { echo "--decifra with FILE ended with $?"; rc=1; }
    cmp -s "$elsewhere/controllo.txt" "$elsewhere/chiaro.txt" || { echo "altro.GLL does not decipher"; rc=1; }
    return $rc
}
check "verdanil_cifra TESTO FILE.GLL writes that file, and --decifra reads it" cifra_named
rm -f "$elsewhere/controllo.txt" "$elsewhere/chiaro.txt" "$elsewhere/altro.GLL"

# A folder that cannot be made or filled: one Italian message naming the folder on the error
# output, and the program does not run in a half-made folder.
# refused HOME PROGRAM FOLDER [VAR=VALUE...]
refused() {
    local home=$1 prog=$2 folder=$3
    shift 3
    launch "$home" "$prog" "$@"
    local pid=$last_pid rc=0 _
    for _ in $(seq 1 300); do
        grep -qF "$folder" "$last_err" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -qF "$folder" "$last_err"; then
        echo "no message naming $folder on the error output; it holds:"
        cat "$last_err"
        rc=1
    elif ! grep -F "$folder" "$last_err" | grep -i cartella >/dev/null; then
        echo "the message is not the Italian one:"
        cat "$last_err"
        rc=1
    fi
    if [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$folder" ]; then
        echo "the program runs in the folder all the same"
        rc=1
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        local status=$?
        [ "$status" -eq 1 ] || { echo "the program ended with status $status, not 1"; rc=1; }
    fi
    stop "$pid"
    return $rc
}
bad="$scratch/casa-guasta"
mkdir -p "$bad/file-al-posto" "$bad/xdg-file"
: >"$bad/file-al-posto/quarzana"
: >"$bad/xdg-file/dati"
for prog in merolan verdanil; do
    check "$prog: a file where the folder should be is refused with a message" \
        refused "$bad" "$prog" "$bad/file-al-posto/quarzana" "XDG_DATA_HOME=$bad/file-al-posto"
    check "$prog: XDG_DATA_HOME naming a file is refused with a message" \
        refused "$bad" "$prog" "$bad/xdg-file/dati/quarzana" "XDG_DATA_HOME=$bad/xdg-file/dati"
done
still_a_file() {
    if [ ! -f "$bad/file-al-posto/quarzana" ] || [ -s "$bad/file-al-posto/quarzana" ]; then
        echo "the file in the folder's place was changed"
        return 1
    fi
}
check "the file in the folder's place is left as it was" still_a_file
cifra_refused() {
    local err rc=0
    err=$(cifra "$bad" "XDG_DATA_HOME=$bad/file-al-posto" -- controllo.txt 2>&1)
    local status=$?
    [ "$status" -eq 1 ] || { echo "verdanil_cifra ended with $status, not 1"; rc=1; }
    grep -qF "$bad/file-al-posto/quarzana" <<<"$err" || { echo "no message naming the folder: $err"; rc=1; }
    return $rc
}
printf '%s\r\n' x x x '' QIM >"$elsewhere/controllo.txt"
check "verdanil_cifra: a folder that cannot be made ends it with status 1 and a message" cifra_refused
rm -f "$elsewhere/controllo.txt"

# No permission: a home the user cannot write, and a folder the user cannot fill. They run as
# nobody when the tests run as root, whom no permission stops.
run_dir=$scratch
run_env=()
if [ "$(id -u)" -eq 0 ]; then run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi
locked="$scratch/casa-chiusa"
mkdir -p "$locked/.local/share" "$scratch/casa-piena/.local/share/quarzana"
chmod 0555 "$locked" "$locked/.local" "$locked/.local/share"
# A folder made already but that the user cannot write, lacking a shipped file.
cp -r "$shipped/." "$scratch/casa-piena/.local/share/quarzana/"
rm "$scratch/casa-piena/.local/share/quarzana/Giorni.imt"
chmod -R a+rX,a-w "$scratch/casa-piena"
for prog in merolan verdanil; do
    check "$prog: a home the user cannot write is refused with a message, no folder made" \
        refused "$locked" "$prog" "$locked/.local/share/quarzana"
    check "$prog: a folder the user cannot fill is refused with a message" \
        refused "$scratch/casa-piena" "$prog" "$scratch/casa-piena/.local/share/quarzana"
done
run_dir=$elsewhere
run_as=()
run_env=("XDG_RUNTIME_DIR=$runtime")
nothing_made() {
    [ ! -e "$locked/.local/share/quarzana" ] || { echo "a folder was made in the locked home"; return 1; }
}
check "no folder is made where the user may not write" nothing_made

# ---------------------------------------------------------------------------------------------
untouched() {
    diff "$scratch/radice.prima" <(snapshot "$pkg") || { echo "(above: what changed)"; return 1; }
    diff "$scratch/radice-nuova.prima" <(snapshot "$newer") || { echo "(above: what changed)"; return 1; }
}
check "nothing was written under the package's root" untouched
clean_start_dir() {
    local left
    left=$(ls -A "$elsewhere")
    [ -z "$left" ] || { echo "the working directory the programs started from holds: $left"; return 1; }
}
check "nothing was written in the working directory the programs started from" clean_start_dir

echo "prova_pacchetto: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
