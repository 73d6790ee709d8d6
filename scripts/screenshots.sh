#!/usr/bin/env bash
# Builds zt-gallery and writes every page to build/screenshots/ on the offscreen platform:
#   <page>-<mode>.png                 each page in light and dark
#   themes-<theme>-<mode>.png         the themes page for every theme
#   <page>-<mode>-<locale>.png        the pages with texts (with_texts below) in en and nl
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_BASEDIR=$PWD
cmake --preset debug >/dev/null
cmake --build --preset debug -j2 --target zt-gallery
gallery=build/debug/tools/gallery/zt-gallery
out=build/screenshots
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen

themes=(Default Vuvida RQ Tovani ZelmoTarrowin ZelmoMediaManager Porvelt Vesmar)
with_texts=(yes-no close-confirmation inputs numbers password dropdown form-rows)
# The shell's scenes, each one picture named after its page.
shell_scenes=(shell-one-tab shell-tabs shell-drawer-subpanel shell-drawer-icons shell-slideout
  shell-slideout-modal shell-unknown-app)

shot() { # file, then the gallery's options
  local file=$1
  shift
  "$gallery" "$@" --screenshot "$out/$file.png"
  echo "$out/$file.png"
}

pages=$("$gallery" --list | cut -f1)
for page in $pages; do
  if [[ " ${shell_scenes[*]} " == *" $page "* ]]; then
    shot "$page" --page "$page"
    continue
  fi
  for mode in light dark; do
    if [ "$page" = themes ]; then
      for theme in "${themes[@]}"; do
        shot "themes-$theme-$mode" --page themes --theme "$theme" --mode "$mode"
      done
    elif [[ " ${with_texts[*]} " == *" $page "* ]]; then
      for locale in en nl; do
        shot "$page-$mode-$locale" --page "$page" --mode "$mode" --locale "$locale"
      done
    else
      shot "$page-$mode" --page "$page" --mode "$mode"
    fi
  done
done
