#!/usr/bin/env bash
# The whole program built for Windows (MinGW-w64 and a static Qt for Windows) and run under
# Wine: its widget tests, its window on a virtual X display, its commands against the
# registry of a Wine prefix.
#   windows-app-tests.sh build SOURCE_DIR BUILD_DIR BUILD_TYPE WERROR LAUNCHER RENDER_ICON [QT_DIR]
#   windows-app-tests.sh gui-tests BUILD_DIR WINE_DIR [gtest arguments]
#   windows-app-tests.sh window BUILD_DIR WINE_DIR SOURCE_DIR [SCREENSHOT.png (by ImageMagick)]
#   windows-app-tests.sh commands BUILD_DIR WINE_DIR SOURCE_DIR
#   windows-app-tests.sh packages BUILD_DIR               the zip and the installer, into BUILD_DIR/packages
#   windows-app-tests.sh portable BUILD_DIR WINE_DIR SOURCE_DIR
#   windows-app-tests.sh installer BUILD_DIR WINE_DIR SOURCE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
# No menu entries on the build machine for the Start menu shortcuts of the installer.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe="
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A Wine prefix of the test's own in $work, removed with its server at exit.
new_prefix() {
    mkdir -p "$1"
    work=$(mktemp -d "$1/windows-app.XXXXXX")
    prefix=$work/prefix
    trap cleanup EXIT
    "$here/prefix.sh" "$1" "$prefix"
}

cleanup() {
    WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$prefix timeout 120 wineserver -w >/dev/null 2>&1 || true
    [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null || true
    # Wine leaves the stopped server's folder behind, named after the prefix folder.
    root=$(cat "$prefix/wineserver" 2>/dev/null || true)
    if [ -n "$root" ] && [ "${root#*/}" = "$root" ]; then
        rm -rf "/tmp/$root/$(printf 'server-%x-%x' $(stat -c '%d %i' "$prefix"))"
    fi
    rm -rf "$work"
}

# A virtual X display for Wine's windows.
start_xvfb() {
    exec 8< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo "pid $!")
    read -r _ xvfb <&8
    read -r number <&8 || fail "Xvfb did not start"
    export DISPLAY=:$number
}

wine_run() {
    WINEPREFIX=$prefix timeout 120 "$wine64" "$@"
}

# The demo's ICQ keys, taken from its user.reg into a regedit file and imported into the
# prefix's HKEY_CURRENT_USER by Wine's regedit, as a user's ICQ would have written them.
import_demo() {
    local reg=$work/demo.reg
    {
        printf 'REGEDIT4\n'
        sed -n -e '/^\[/{s/\\\\/\\/g;s/^\[\(.*\)\] [0-9]*$/\n[HKEY_CURRENT_USER\\\1]/;p;d}' \
            -e '/^"/p' -e '/^@=/p' "$1/demo/user.reg"
    } >"$reg"
    wine_run regedit /S "Z:$reg" || fail "regedit could not import the demo's keys"
    reg_value 'HKCU\Software\Mirabilis\ICQ\Owners' LastOwner | grep -q 0x1b207 ||
        fail "the demo's keys are not in HKEY_CURRENT_USER after regedit"
}

# `reg query`'s line for one value: "    NAME    TYPE    DATA".
reg_value() {
    wine_run reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | grep -i "^ *$2 " || true
}

# The Windows path of a file in the prefix's drive C:.
windows_path() {
    local path=${1#"$prefix/drive_c/"}
    echo "C:\\${path//\//\\}"
}

# The one package of BUILD_DIR/packages that matches a pattern.
package() {
    local found=("$build"/packages/$1)
    [ -f "${found[0]}" ] || fail "no $1 in $build/packages"
    echo "${found[0]}"
}

# The program folder of a portable Tintora: the demo's settings and the shipped presets.
program_folder() {
    home=$work/home
    mkdir -p "$home/Presets"
    cp "$1/demo/tint.ini" "$1/demo/fonts.ini" "$home/"
    cp "$1"/presets/*.ini "$home/Presets/"
}

case $1 in
build)
    src=$2 build=$3
    args=(-DCMAKE_BUILD_TYPE="$4" -DTINTORA_WERROR="$5")
    [ -n "$6" ] && args+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$6" -DCMAKE_C_COMPILER_LAUNCHER="$6")
    "$src/scripts/qt-windows/configure-windows.sh" "$src" "$build" "${8:-}" "$7" "${args[@]}"
    cmake --build "$build/app" -j"$(nproc)" --target tintora shipped_presets help_pages gui_tests
    ;;
gui-tests)
    build=$2
    new_prefix "$3"
    shift 3
    # Windows keeps its fonts in its Fonts folder, where the tests' offscreen platform looks;
    # Wine's prefix only names the build machine's. Tahoma comes from Wine itself.
    cp /usr/share/fonts/truetype/dejavu/*.ttf "$prefix/drive_c/windows/Fonts/"
    # They run offscreen (Wine passes no QT_ variable on: gui_tests picks it itself).
    WINEPREFIX=$prefix "$wine64" "$build/app/tests/gui_tests.exe" --gtest_color=no "$@"
    ;;
window)
    build=$2 src=$4 shot=${5:-}
    new_prefix "$3"
    # Before any Wine process: the prefix's first one picks the display for all of them.
    start_xvfb
    import_demo "$src"
    program_folder "$src"
    WINEPREFIX=$prefix TINTORA_HOME=$home "$wine64" "$build/app/tintora.exe" &
    program=$!
    # The caption names ICQ's last owner in the prefix: Alice.
    window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Tintora \[Alice\]$' | head -n1) ||
        fail "no window \"Tintora [Alice]\" within 120 s; the windows there:
$(xwininfo -root -tree | grep -v 'has no name')"
    geometry=$(xwininfo -id "$window" | tr -d ' ' | grep -E '^(Width|Height):' | tr '\n' ' ')
    echo "The window is up: $geometry"
    if [ -n "$shot" ]; then
        sleep 2
        import -window root -crop "$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2}
            /Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print w"x"h"+"x"+"y}')" \
            "$shot"
    fi
    # Esc closes it with its shutdown steps: the window position goes to tint.ini.
    # Sent to the window itself: there is no window manager to give it the focus.
    xdotool key --window "$window" Escape 2>/dev/null
    timeout 60 tail --pid="$program" -f /dev/null || fail "the program did not end on Esc"
    wait "$program" || fail "the program ended with status $?"
    grep -q '^WindowX=' "$home/tint.ini" || fail "no window position in tint.ini after closing"
    ;;
commands)
    build=$2 src=$4
    new_prefix "$3"
    # Before any Wine process: the prefix's first one picks the display for all of them.
    start_xvfb
    import_demo "$src"
    program_folder "$src"
    tintora() {
        WINEPREFIX=$prefix TINTORA_HOME=$home timeout 120 "$wine64" "$build/app/tintora.exe" "$@" \
            >"$work/out" 2>"$work/err"
    }
    tintora --version || fail "--version ended with status $?"
    grep -qx 'Tintora v[0-9]*\.[0-9]* built [0-9]*' "$work/out" ||
        fail "--version printed \"$(cat "$work/out")\""
    tintora --help || fail "--help ended with status $?"
    grep -q '/setpreset' "$work/out" || fail "--help printed \"$(cat "$work/out")\""

    # With no console and no output to write to, as from a shortcut, the text is shown in
    # a message box; Enter closes it. (Only for standard output: Wine hands a closed
    # standard error's number to a file of its own.)
    (WINEPREFIX=$prefix TINTORA_HOME=$home timeout 120 "$wine64" "$build/app/tintora.exe" \
        --version >&- 2>&-) &
    box=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tintora$' | head -n1) ||
        fail "--version without a console showed no message box"
    xdotool key --window "$box" Return 2>/dev/null
    wait $! || fail "--version without a console ended with status $?"

    tintora /setowner 222222 || fail "/setowner ended with status $?: $(cat "$work/err")"
    reg_value 'HKCU\Software\Mirabilis\ICQ\Owners' LastOwner | grep -q 'REG_DWORD *0x3640e$' ||
        fail "LastOwner is not 222222 after /setowner: $(reg_value 'HKCU\Software\Mirabilis\ICQ\Owners' LastOwner)"

    # Night: black on green, Courier New 10, for the message windows of ICQ2000.
    tintora /setpreset :night.ini || fail "/setpreset ended with status $?: $(cat "$work/err")"
    for key in Message ReceiveMsg SendMsg; do
        path="HKCU\\Software\\Mirabilis\\ICQ\\Owners\\222222\\Windows\\$key"
        reg_value "$path" 'Pen Color' | grep -q 'REG_DWORD *0xff00$' ||
            fail "$key: Pen Color is \"$(reg_value "$path" 'Pen Color')\""
        reg_value "$path" 'Back Color' | grep -q 'REG_DWORD *0x0$' ||
            fail "$key: Back Color is \"$(reg_value "$path" 'Back Color')\""
        reg_value "$path" 'New Font Name' | grep -q 'REG_SZ *Courier New$' ||
            fail "$key: New Font Name is \"$(reg_value "$path" 'New Font Name')\""
    done
    reg_value 'HKCU\Software\Mirabilis\ICQ\Owners\222222\ICQ Chat' 'Pen Color' |
        grep -q 'REG_DWORD *0xff00$' && fail "the chat window's key changed too"

    # A failure says why in one line on standard error, and changes nothing.
    status=0
    tintora /setpreset :nosuch.ini || status=$?
    [ "$status" -eq 1 ] || fail "/setpreset of a missing preset ended with status $status"
    grep -q '^Tintora: There is no preset file .*nosuch.ini\.$' "$work/err" ||
        fail "/setpreset of a missing preset said \"$(cat "$work/err")\""
    status=0
    tintora /setowner abc || status=$?
    [ "$status" -eq 2 ] || fail "/setowner abc ended with status $status"
    grep -qx 'Tintora: /setowner: "abc" is not a UIN.' "$work/err" ||
        fail "/setowner abc said \"$(cat "$work/err")\""
    ;;
packages)
    build=$2
    rm -rf "$build/packages"
    "$here/../../packaging/windows/make-packages.sh" "$build/app" "$build/packages"
    ;;
portable)
    build=$2 src=$4
    new_prefix "$3"
    start_xvfb
    import_demo "$src"
    # Unpacked into a folder of the user's own, which holds the demo's settings as if the
    # window had been used there (the ICQ version chosen, favorites that hold ICQ's fonts).
    folder=$prefix/drive_c/users/Public/Tintora
    mkdir -p "$(dirname "$folder")"
    (cd "$(dirname "$folder")" && unzip -q "$(package 'tintora_*_win64.zip')")
    [ -f "$folder/tintora.exe" ] && [ -f "$folder/Presets/night.ini" ] && [ -f "$folder/Help/index.html" ] ||
        fail "the zip does not hold Tintora\\tintora.exe, Presets\\ and Help\\"
    cp "$src/demo/tint.ini" "$src/demo/fonts.ini" "$folder/"
    # ":" is the presets folder beside the program.
    wine_run "$(windows_path "$folder/tintora.exe")" /setpreset :night.ini ||
        fail "/setpreset in the unpacked folder ended with status $?"
    reg_value 'HKCU\Software\Mirabilis\ICQ\Owners\111111\Windows\Message' 'Pen Color' |
        grep -q 'REG_DWORD *0xff00$' || fail "the unpacked program did not apply its own Night preset"
    [ -z "$(find "$prefix/drive_c/users" -path '*/AppData/Roaming/tintora')" ] ||
        fail "the portable program made a folder in %APPDATA%"
    ;;
installer)
    build=$2 src=$4
    new_prefix "$3"
    start_xvfb
    import_demo "$src"
    setup=$(package 'tintora_*_setup.exe')
    installed="$prefix/drive_c/Program Files/Tintora"
    shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tintora.lnk"
    key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tintora'
    wine_run "Z:$setup" /S || fail "the silent installer ended with status $?"
    for f in bin/tintora.exe share/tintora/Presets/night.ini share/tintora/Help/index.html uninstall.exe; do
        [ -f "$installed/$f" ] || fail "the installer did not install $f"
    done
    [ -f "$shortcut" ] || fail "no Start menu shortcut"
    reg_value "$key" UninstallString | grep -q 'uninstall.exe' ||
        fail "no uninstaller in Add/Remove Programs"
    reg_value "$key" DisplayVersion | grep -q "REG_SZ *$(basename "$setup" | cut -d_ -f2)$" ||
        fail "the uninstall entry has no version"

    exe='C:\Program Files\Tintora\bin\tintora.exe'
    version=$(wine_run "$exe" --version) || fail "the installed --version ended with status $?"
    echo "$version" | grep -q '^Tintora v[0-9.]* built [0-9]*' || fail "the installed --version said \"$version\""
    # The installed program keeps the user's files in %APPDATA%\tintora, made at its first
    # start with the shipped presets.
    data=$(find "$prefix/drive_c/users" -path '*/AppData/Roaming/tintora' | head -n1)
    [ -n "$data" ] && [ -f "$data/Presets/night.ini" ] ||
        fail "the installed program did not make %APPDATA%\\tintora with the shipped presets"
    # The ICQ version and favorites, as the window would have stored them.
    cp "$src/demo/tint.ini" "$src/demo/fonts.ini" "$data/"
    wine_run "$exe" /setowner 222222 || fail "the installed /setowner ended with status $?"
    reg_value 'HKCU\Software\Mirabilis\ICQ\Owners' LastOwner | grep -q 'REG_DWORD *0x3640e$' ||
        fail "LastOwner is not 222222 after the installed /setowner"

    # The uninstaller copies itself away and returns at once: wait for every Wine process.
    wine_run "C:\\Program Files\\Tintora\\uninstall.exe" /S || fail "the uninstaller ended with status $?"
    WINEPREFIX=$prefix timeout 120 wineserver -w
    [ ! -e "$installed" ] || fail "left behind: $(cd "$installed" && find . | tr '\n' ' ')"
    [ ! -e "$shortcut" ] || fail "the Start menu shortcut was left behind"
    [ -z "$(reg_value "$key" DisplayName)" ] || fail "the uninstall entry was left behind"
    [ -f "$data/Presets/night.ini" ] || fail "uninstalling removed the user's own files"
    ;;
*)
    echo "usage: $0 build|gui-tests|window|commands|packages|portable|installer ..." >&2
    exit 2
    ;;
esac
